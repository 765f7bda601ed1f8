/*
 * Fills a row in two steps, entry then place, and marks selection by scaling only the layout root.
 */
#include "view/arena/RankRow.h"

using namespace vela;

namespace {

constexpr float kSelectedScale = 1.03f;

}  // namespace

void RankRow::updateRankInfo(const pb::RankPlayerDef* shown, int place)
{
    if (!shown) {
        return;
    }
    updateInfo(shown, shown->ranktype());
    setRankID(place);
}

void RankRow::setSelectItem(bool selected)
{
    ui::Widget* root = layout.root();
    if (!root) {
        return;
    }
    const VLSize size = getSize();
    const float grown = kSelectedScale - 1;
    root->setScale(selected ? kSelectedScale : 1.0f);
    // At 1.03 a row of 500 by 100 shifts by -7.5 and -1.5, half its growth.
    root->setPosition(selected ? VLPoint(-size.width * grown / 2, -size.height * grown / 2) : VLPoint(0, 0));
}
