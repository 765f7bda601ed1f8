/*
 * Lays out one card per prize of the activity type and keeps the cards for the page's life. init
 * creates and names them by list index; refreshView looks them up by the same names and calls
 * setInfo on each again. setInfo reads ActivityData and turns the completed and gained flags into
 * a look, and the red dot it sets also decides whether a tap sends a claim. Both loops go by
 * index, so the list must keep its order between them.
 */
#include "view/activity/SendVipView.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/data/ActivityData.h"
#include "model/proxy/ActivityProxy.h"
#include "utils/TextFormat.h"
#include "utils/VLColorUtil.h"

using namespace vela;

namespace {

constexpr float kColumnGap = 30;
constexpr float kVipRowGap = 10;
constexpr float kVipTop = 480;

// The VIP level of the badge a gift carries; 0 for none.
int badgeOf(int prizeId)
{
    switch (prizeId) {
    case 13001:
        return 1;
    case 13003:
        return 2;
    case 13005:
        return 3;
    default:
        return 0;
    }
}

std::string giftCardName(int index)
{
    // init and card() share this name, so index 0 is "item0" in both; a change in just one of them
    // would leave refreshView without cards.
    return "item" + std::to_string(index);
}

}  // namespace

bool SendVipViewItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "SendVipViewItem", "ui/send_vip_view_item.json");
    // A failed load leaves normalBg null, which is enough to fail the check below, so root can be
    // used freely after it.
    normalBg = root ? layout.find<ui::ImageView>("bg1") : nullptr;
    claimableBg = layout.find<ui::ImageView>("bg2");
    vipImage = layout.find<ui::ImageView>("vip_image");
    numImage = layout.find<ui::ImageView>("num_image");
    levelText = layout.find<ui::Label>("level_txt");
    if (!normalBg || !claimableBg || !vipImage || !numImage || !levelText) {
        return false;
    }
    const VLSize size = root->getSize();
    // The dot's place is 8 in from the right and top edges: (192, 92) on a card of 200 by 100.
    remind = std::make_unique<BaseRemindFlagDelegate>(root, VLPoint(size.width - 8, size.height - 8));
    root->setTouchEnabled(true);
    TouchRelay::onTap(root, this, [this] { onGainPrizeHandler(); });
    return true;
}

void SendVipViewItem::setInfo(int prizeId, int activityType)
{
    prize = prizeId;
    type = activityType;
    ActivityData* data = ActivityData::getInstance();
    // A prize without a row keeps the picture it had; the level, badge and state below are still
    // set.
    if (const ActivityPrize* row = data->getActivityPrizeTemplate(prizeId)) {
        // The money amount is the picture's file name, so a prize of 50 needs 50.png.
        numImage->loadTexture(TextFormat::format("ui/activity/sendvip/%d.png", {row->money}).c_str());
    }
    levelText->setText(
        LanguageManager::translate("SEND_VIP_NEED_LEVEL", ActivityData::byActivityIdGetNeedCharLevel(prizeId)));
    const int badge = badgeOf(prizeId);
    vipImage->setVisible(badge > 0);
    if (badge > 0) {
        vipImage->loadTexture(TextFormat::format("ui/activity/sendvip/vip%d.png", {badge}).c_str());
    }
    const bool completed = data->isActivityCompleted(prizeId);
    const bool gained = data->isGainedPrize(prizeId);
    // Cards are refreshed in place, so the look is first reset. Without this, a card that was
    // claimable would keep its normal background hidden after the claim.
    normalBg->setVisible(true);
    claimableBg->setVisible(true);
    VLColorUtil::removeGray(normalBg, false);
    remind->showRemindFlag(false);
    // Gained is tested before completed because a claimed gift can be both, and must then look
    // claimed.
    if (gained) {
        VLColorUtil::addGray(normalBg, false);
        claimableBg->setVisible(false);
    } else if (completed) {
        remind->showRemindFlag(true);
        normalBg->setVisible(false);
    } else {
        claimableBg->setVisible(false);
    }
}

void SendVipViewItem::onGainPrizeHandler()
{
    // A tap on a waiting or claimed card does nothing, as setInfo shows the red dot only for a
    // gift that is completed and not yet gained.
    if (isClaimable()) {
        CActivityProxy::getInstance()->sendGainActivityPrize(prize, 0, "");
    }
}

bool SendVipView::init(int activityType)
{
    if (!BaseActivityCenterPage::init(activityType)) {
        return false;
    }
    const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(activityType);
    for (size_t i = 0; i < prizes.size(); ++i) {
        SendVipViewItem* item = SendVipViewItem::create();
        if (!item) {
            return false;
        }
        const VLSize size = item->getSize();
        // Fills row by row: i = 3 gives column 1, row 1.
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        item->setName(giftCardName(static_cast<int>(i)).c_str());
        // For cards of 200 by 100 the columns stand at x = -100 and 130, the first row at y = 480
        // - 150 = 330 and the next at 220.
        item->setPosition(VLPoint(-size.width / 2 + column * (size.width + kColumnGap),
                                  kVipTop - 1.5f * size.height - row * (size.height + kVipRowGap)));
        addChild(item);
        item->setInfo(prizes[i]->activityId, prizes[i]->activityType);
    }
    return true;
}

SendVipViewItem* SendVipView::card(int index)
{
    // Null when no child has that name or the child is not a card, so callers must check.
    return dynamic_cast<SendVipViewItem*>(getChildByName(giftCardName(index).c_str()));
}

void SendVipView::refreshView()
{
    const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(getActivityType());
    for (size_t i = 0; i < prizes.size(); ++i) {
        if (SendVipViewItem* item = card(static_cast<int>(i))) {
            item->setInfo(prizes[i]->activityId, prizes[i]->activityType);
        }
    }
}
