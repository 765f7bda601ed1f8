/*
 * Fills and empties the display of one matched opponent. After init has loaded the layout and
 * checked its parts, updateInfo and resetItem switch the same widgets between the filled and the
 * empty look. The head picture is the one widget made in code: it hangs under the frame, and
 * headPicture points to it only while it is there.
 */
#include "view/elite/AshvaneRoleItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/ViewManager.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/BattleModeProxy2.h"
#include "pb/match.pb.h"

using namespace vela;

namespace {

constexpr float kHeadMargin = 10;

// A sex other than 1 or 2 gives an empty path.
const char* headOf(int sex)
{
    return sex == 1 ? "ui/common/avatar/boy_ico2.png" : sex == 2 ? "ui/common/avatar/girl_ico2.png" : "";
}

}  // namespace

bool AshvaneRoleItem::init()
{
    if (!Widget::init() || !layout.loadInto(this, "AshvaneRoleItem", "ui/ashvane_role_list_item.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    // The later casts and calls use these parts without a null test, so a layout lacking one must
    // fail here.
    for (const char* name : {"name_txt", "in_area_txr1", "empty_image", "cell_bg", "rank_image"}) {
        if (!part(name)) {
            return false;
        }
    }
    resetItem();
    return true;
}

ui::Widget* AshvaneRoleItem::part(const char* name) const
{
    return layout.find<ui::Widget>(name);
}

void AshvaneRoleItem::updateInfo(const pb::MatchPlayerDef* player)
{
    // A null player leaves the present look as it is.
    if (!player) {
        return;
    }
    auto* rank = static_cast<ui::ImageView*>(part("rank_image"));
    rank->setVisible(true);
    rank->loadTexture(("ui/ashvane_mode_view/small_rank" +
                       std::to_string(CBattleModeProxy2::byScoreGetEliteRankType(player->elitescore())) + ".png")
                          .c_str());
    static_cast<ui::Label*>(part("name_txt"))->setText(player->player().charname());
    const auto zone = ZoneManager::getInstance()->getZone(player->zoneid());
    static_cast<ui::Label*>(part("in_area_txr1"))->setText(zone ? zone->getZoneName() : "");
    part("empty_image")->setVisible(false);
    // Updates may follow each other without a reset, so the old picture goes first or two would
    // stack in the frame.
    if (headPicture) {
        headPicture->removeFromParent();
    }
    ui::Widget* frame = part("cell_bg");
    headPicture = ui::ImageView::create();
    headPicture->loadTexture(headOf(player->player().sex()));
    frame->addChild(headPicture);
    const VLSize size = frame->getSize();
    ViewManager::autoFit(headPicture, VLSize(size.width - kHeadMargin, size.height - kHeadMargin));
}

void AshvaneRoleItem::resetItem()
{
    if (headPicture) {
        headPicture->removeFromParent();
        headPicture = nullptr;
    }
    static_cast<ui::Label*>(part("name_txt"))->setText("");
    static_cast<ui::Label*>(part("in_area_txr1"))->setText("");
    part("empty_image")->setVisible(true);
    part("rank_image")->setVisible(false);
}
