/*
 * Builds a page of login prize cards and keeps their look in step with ActivityData. The page's
 * init creates the cards, names them by index and fills them; refreshView finds them again by
 * those names and refills them without rebuilding. A card's setInfo clears the old shine, stores
 * the prize, shows its money or general and finally its claim state. The button sends a claim for
 * the stored prize, and the record notice, observed between onEnter and onExit, leads back to
 * refreshView.
 */
#include "view/activity/LoginSevenDayRewardView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/AnimationManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/ActivityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/proxy/ActivityProxy.h"
#include "pb/general.pb.h"
#include "utils/TextFormat.h"

using namespace vela;

namespace {

constexpr const char* kShine = "Animation/jikatexiao/jikatexiao.ExportJson";
// The day is counted from this id: prize 1003 is day 3.
constexpr int kFirstDay = 1001;
constexpr int kColumns = 3;
constexpr float kLeft = 10;
constexpr float kGap = 10;
constexpr float kRowGap = 5;
// The upper edge of the first row; further rows go down from it.
constexpr float kTop = 475;

// Called for the two general days only, so the second value stands for prize 1007.
int generalOf(int prizeId)
{
    return prizeId == LoginSevenDayRewardViewItem::kFirstGeneralDay ? 4206 : 4314;
}

// init names the cards with this and card() looks them up with it, so both have to keep using it.
std::string cardName(int index)
{
    return "item" + std::to_string(index);
}

}  // namespace

bool LoginSevenDayRewardViewItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "LoginSevenDayRewardViewItem", "ui/login_seven_day_reward_item.json");
    normalBg = root ? layout.find<ui::ImageView>("bg1") : nullptr;
    claimableBg = layout.find<ui::ImageView>("bg2");
    dayImage = layout.find<ui::ImageView>("day_image");
    cellBg = layout.find<ui::ImageView>("cell_bg");
    gainedImage = layout.find<ui::ImageView>("gained_image");
    icon = layout.find<ui::ImageView>("icon");
    border = layout.find<ui::ImageView>("border");
    count = layout.find<ui::LabelAtlas>("count_image");
    info = layout.find<ui::Label>("info_txt");
    gain = layout.find<ui::Button>("gain_btn");
    // The tap is hooked up last, once all the widgets are found. Its handler reads `prize` at the
    // tap, so it follows later setInfo calls.
    return normalBg && claimableBg && dayImage && cellBg && gainedImage && icon && border && count && info && gain &&
           layout.onTap("gain_btn", [this] { CActivityProxy::getInstance()->sendGainActivityPrize(prize, 0, ""); });
}

bool LoginSevenDayRewardViewItem::isGainedShown() const
{
    return gainedImage->isVisible();
}

void LoginSevenDayRewardViewItem::setInfo(int prizeId, int activityType)
{
    // showState makes a new shine when one is due; without this removal each refresh would leave
    // another on the card.
    if (effect) {
        effect->removeFromParent();
        effect = nullptr;
    }
    const ActivityPrize* row = ActivityData::getInstance()->getActivityPrizeTemplate(prizeId);
    if (!row) {
        return;
    }
    prize = prizeId;
    type = activityType;
    // Prize 1002 loads 2.png and 1007 loads 7.png; the first day keeps the layout's picture.
    if (prizeId != kFirstDay) {
        dayImage->loadTexture(
            TextFormat::format("ui/activity/loingsevenday/%d.png", {prizeId - kFirstDay + 1}).c_str());
    }
    // Prizes 1002 and 1007 are generals; the ids between them, 1003 to 1006, show money.
    const bool money = !isGeneralDay(prizeId);
    if (money) {
        showMoney(row->money);
    } else {
        showGeneral(generalOf(prizeId));
    }
    // Has to come after `prize` is stored, as showState looks the state up by it.
    showState(money);
}

void LoginSevenDayRewardViewItem::showMoney(int money)
{
    count->setStringValue(std::to_string(money));
    cellBg->setVisible(true);
    border->setVisible(false);
    icon->loadTexture("ui/common/ico/money.png");
    info->setText(std::to_string(money) + " " + LanguageManager::translate("MONEY"));
}

void LoginSevenDayRewardViewItem::showGeneral(int generalTemplateId)
{
    // A general has neither a count nor a cell background, so what showMoney may have set is taken
    // back.
    count->setStringValue("");
    cellBg->setVisible(false);
    border->setVisible(false);
    // Without the general's template the layout's icon and text stay.
    if (const pb::GeneralTemplateDef2* general = GeneralData2::getInstance()->getGeneralTemplate(generalTemplateId)) {
        icon->loadTexture(("Common/" + general->resource() + "small.png").c_str());
        info->setColor(GoodsData::getQualityColor(general->quality()));
        info->setText(general->name());
    }
}

void LoginSevenDayRewardViewItem::showState(bool money)
{
    ActivityData* data = ActivityData::getInstance();
    const bool completed = data->isActivityCompleted(prize);
    // Returns before the shine is made, so a claimed card has none.
    if (data->isGainedPrize(prize)) {
        normalBg->setVisible(true);
        claimableBg->setVisible(false);
        gain->setTouchEnabled(false);
        gain->setVisible(false);
        gainedImage->setVisible(true);
        EffectManager::grayComponent(normalBg, true);
        return;
    }
    // Undoes the gray of an earlier claimed state, since the same card is refilled on each
    // refresh.
    EffectManager::grayComponent(normalBg, false);
    gain->setTouchEnabled(true);
    gain->setVisible(true);
    gainedImage->setVisible(false);
    normalBg->setVisible(!completed);
    claimableBg->setVisible(completed);
    // Has to follow setTouchEnabled(true) above, as this call sets a waiting card's button to its
    // disabled state.
    EffectManager::enableComponent(gain, completed, false, true);
    // A money card shines while waiting as well as when claimable. If the animation cannot be
    // made, the card simply goes without.
    if (money) {
        effect = AnimationManager::create(kShine, "jikatexiao");
        if (effect) {
            addNode(effect);
            effect->setPosition(cellBg->getPosition());
            effect->play();
        }
    }
}

bool LoginSevenDayRewardView::init(int activityType)
{
    if (!BaseActivityCenterPage::init(activityType)) {
        return false;
    }
    const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(activityType);
    // `i` counts cards and `i + 1` prizes, as the first prize gets no card: seven prizes give six
    // cards, three give two. Adding to `i` instead of subtracting from the unsigned size keeps an
    // empty list from wrapping round to a huge bound.
    for (size_t i = 0; i < static_cast<size_t>(kCards) && i + 1 < prizes.size(); ++i) {
        LoginSevenDayRewardViewItem* item = LoginSevenDayRewardViewItem::create();
        if (!item) {
            return false;
        }
        const VLSize size = item->getSize();
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        item->setName(cardName(static_cast<int>(i)).c_str());
        // For cards of 200 x 220, card 4 is in column 1 of row 1: x = 10 + 210 = 220 and y = 475 -
        // 220 - 225 = 30.
        item->setPosition(
            VLPoint(kLeft + column * (size.width + kGap), kTop - size.height - row * (size.height + kRowGap)));
        addChild(item);
        item->setInfo(prizes[i + 1]->activityId, prizes[i + 1]->activityType);
    }
    return true;
}

void LoginSevenDayRewardView::onEnter()
{
    BaseActivityCenterPage::onEnter();
    observations.push_back(SocialNotices::kUpdateFirstSevenDayPrizeRecord.observe([this] { refreshView(); }));
}

void LoginSevenDayRewardView::onExit()
{
    // Without this, each return to the page would add another entry, and one record change would
    // refresh it several times.
    observations.clear();
    BaseActivityCenterPage::onExit();
}

LoginSevenDayRewardViewItem* LoginSevenDayRewardView::card(int index)
{
    // Null when no card has that index, as happens with fewer than seven prizes.
    return dynamic_cast<LoginSevenDayRewardViewItem*>(getChildByName(cardName(index).c_str()));
}

void LoginSevenDayRewardView::refreshView()
{
    const std::vector<const ActivityPrize*> prizes = ActivityData::getInstance()->getPrizeListByType(getActivityType());
    // Uses the same offset as init, so card `i` keeps showing prize `i + 1`. No cards are made
    // here: a prize that joined the list later is skipped.
    for (size_t i = 0; i < static_cast<size_t>(kCards) && i + 1 < prizes.size(); ++i) {
        if (LoginSevenDayRewardViewItem* item = card(static_cast<int>(i))) {
            item->setInfo(prizes[i + 1]->activityId, prizes[i + 1]->activityType);
        }
    }
}
