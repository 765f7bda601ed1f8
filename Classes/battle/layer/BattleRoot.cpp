/*
 * Answers mode and level questions from the root's virtual getters, asked afresh on each call;
 * with no PVE level, chapter and section both read 0, and isCorpseLevel passes those zeros on.
 */
#include "battle/layer/BattleRoot.h"

#include "model/data/PVEData.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"

int BattleRoot::pveChapter() const
{
    const pb::PveMap* map = getPveMapInfo();
    return map ? map->chapter() : 0;
}

int BattleRoot::pveSection() const
{
    const pb::PveMap* map = getPveMapInfo();
    return map ? map->section() : 0;
}

bool BattleRoot::isRankSports() const
{
    return getBattleMode() == pb::RANK_SPORTS;
}

bool BattleRoot::isCorpseLevel() const
{
    return PVEData::isCorpseLevel(pveChapter(), pveSection());
}
