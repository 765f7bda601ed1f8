/*
 * Tells whether star prizes wait in a chapter by comparing its star count with each prize's need
 * and with the prize ids already gained. The wider question runs the same test over the chapters
 * from 1 to the last.
 */
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/AlertProxy.h"

#include <algorithm>

bool AlertProxy::isShowPveStarBox(int chapter, int)
{
    PVEData* pve = PVEData::getInstance();
    const auto& gained = PlayerInfoData::getInstance()->getCharDef().gainedpvestarprizeids();
    const int stars = pve->getGainedStarCountByChapter(chapter);
    for (const PveStarPrizeConfig* box : pve->getPveStarPrizeConfigsByChapter(chapter)) {
        // A box with need 10 shows at 10 stars or more, until its id is gained.
        if (std::find(gained.begin(), gained.end(), box->prizeId) == gained.end() && stars >= box->needStar) {
            return true;
        }
    }
    return false;
}

bool AlertProxy::isShowChapterPveStar(int exceptChapter)
{
    const int last = PVEData::getInstance()->getMaxChapter();
    for (int chapter = 1; chapter <= last; ++chapter) {
        if (chapter != exceptChapter && isShowPveStarBox(chapter, 0)) {
            return true;
        }
    }
    return false;
}
