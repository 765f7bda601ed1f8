/*
 * Fills an activity page with a noon and a night row for claiming action power, and a prompt
 * naming the next window. refreshView makes the rows on first use and then passes both through
 * setInfo, which reads their state from ActivityData, so repeated calls update the rows and add
 * none. A row's button only sends the claim; the row changes at the next setInfo. The clock
 * decides the prompt's wording alone, not whether a button is enabled.
 */
#include "view/activity/GiffGaffPowerView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/ActivityData.h"
#include "model/data/LocalDates.h"
#include "model/proxy/ActivityProxy.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"

#include <climits>

using namespace vela;

namespace {

constexpr float kPowerCellScale = 0.6f;
// Above the row's own widgets.
constexpr int kPowerAboveLayout = 100;
constexpr float kPowerTipRise = 35;
// Text for the prompt only. The hours compared are the 14 and 20 in refreshView, so a moved window
// needs a change in both places.
constexpr const char* kNoonWindow = "12:00-14:00";
constexpr const char* kNightWindow = "18:00-20:00";

}  // namespace

bool GiffGaffPowerViewItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "GiffGaffPowerViewItem", "ui/activity_goods_item1.json");
    ui::ImageView* plate = root ? layout.find<ui::ImageView>("rank_bg") : nullptr;
    title = plate ? layout.findIn<ui::Label>(plate, "info_txt") : nullptr;
    gainedImage = layout.find<ui::ImageView>("gained_image");
    gain = layout.find<ui::Button>("gain_bgn");
    lightBg = layout.find<ui::ImageView>("light_bg");
    greyBg = layout.find<ui::ImageView>("grey_bg");
    // The tap handler reads `prize` when tapped, so the button claims whichever prize setInfo
    // stored last. Since a missing widget fails init, setInfo uses the pointers unchecked.
    if (!title || !gainedImage || !gain || !lightBg || !greyBg ||
        !layout.onTap("gain_bgn", [this] { CActivityProxy::getInstance()->sendGainActivityPrize(prize, 0, ""); })) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    cell = ui::ImageView::create();
    cell->loadTexture("ui/common/grid/goods_cell.png");
    const VLSize size = cell->getContentSize();
    cell->setTouchEnabled(true);
    cell->setScale(kPowerCellScale);
    // Uses the unscaled size: a cell of 100 x 100 has its centre at (50, 45).
    cell->setPosition(VLPoint(size.width / 2, size.height / 2 - 5));
    ui::ImageView* icon = ui::ImageView::create();
    icon->loadTexture("ui/common/ico/action_power_ico.png");
    cell->addChild(icon);
    root->addChild(cell, kPowerAboveLayout);
    TouchRelay::listen(cell, this, [this](VLObject*, ui::TouchEventType event) { onTouchCell(event); });
    amount = ui::LabelAtlas::create();
    amount->setAnchorPoint(VLPoint(1, 0.5f));
    amount->setProperty("", "Common/number.png", 15, 20, "0");
    const VLPoint at = cell->getPosition();
    // The anchor is the number's right end, so longer numbers grow to the left from the scaled
    // cell's right edge. For a 100 x 100 cell centred at (50, 45) that is x = 50 + 30 = 80 and y =
    // 45 - 30 + 10.5 = 25.5.
    amount->setPosition(
        VLPoint(at.x + size.width * kPowerCellScale / 2, at.y - size.height * kPowerCellScale / 2 + 10.5f));
    amount->setScale(0.7f);
    // The cell sits inside the layout root, so this order keeps the number drawn above it.
    addChild(amount, INT_MAX);
    return true;
}

void GiffGaffPowerViewItem::setInfo(int prizeId, int activityType)
{
    prize = prizeId;
    type = activityType;
    ActivityData* data = ActivityData::getInstance();
    const bool completed = data->isActivityCompleted(prizeId);
    const bool gained = data->isGainedPrize(prizeId);
    gainedImage->setVisible(gained);
    greyBg->setVisible(gained);
    lightBg->setVisible(!gained);
    gain->setEnabled(!gained);
    // Skipped for a claimed prize, so that setEnabled(false) above has the last word.
    if (!gained) {
        EffectManager::enableComponent(gain, completed, false, true);
    }
    // The cell's name doubles as the text of the tip, which onTouchCell reads back; renaming the
    // cell would change the tip.
    cell->setName(TextFormat::format("%s X %d", {LanguageManager::translate("POWER"), kPower}).c_str());
    amount->setStringValue(std::to_string(kPower));
    // Any id other than kNoon gets the night title.
    title->setText(LanguageManager::translate(prizeId == GiffGaffPowerView::kNoon ? "FREE_NOON_ACTION_POWER"
                                                                                  : "FREE_NIGHT_ACTION_POWER"));
}

// A cancelled press has to hide the tip as well, or it would stay on screen when no ENDED event
// comes.
void GiffGaffPowerViewItem::onTouchCell(ui::TouchEventType event)
{
    if (event == ui::TOUCH_EVENT_BEGAN) {
        const VLPoint start = cell->getTouchStartPos();
        TipsManager::showTips(std::string(cell->getName()), VLPoint(start.x, start.y + kPowerTipRise));
    } else if (event == ui::TOUCH_EVENT_ENDED || event == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
    }
}

void GiffGaffPowerView::refreshView()
{
    if (!noon) {
        noon = GiffGaffPowerViewItem::create();
        night = GiffGaffPowerViewItem::create();
        if (!noon || !night) {
            // Both rows or neither: clearing the pair lets the next refresh try again and keeps
            // the test of `noon` enough for both.
            noon = night = nullptr;
            return;
        }
        list()->pushBackCustomItem(noon);
        list()->pushBackCustomItem(night);
    }
    noon->setInfo(kNoon, kType);
    night->setInfo(kNight, kType);
    ActivityData* data = ActivityData::getInstance();
    const bool noonGained = data->isGainedPrize(kNoon);
    const bool nightGained = data->isGainedPrize(kNight);
    // Night comes first: once it is taken, the next window is tomorrow's noon, whether or not
    // today's noon prize was claimed.
    if (nightGained) {
        setPrompetText(LanguageManager::translate("ACTIVITY_TOMORRW_GAIN_FREE_POWER_TIME", kNoonWindow));
    } else if (noonGained) {
        setPrompetText(LanguageManager::translate("ACTIVITY_NEXT_GAIN_FREE_POWER_TIME", kNightWindow));
    } else if (int hour = 0; LocalDates::hourOf(ActivityData::now(), hour)) {
        // Reached only with neither prize taken: hour 13 names noon, 14 to 19 the night window,
        // and 20 onwards tomorrow's noon. If the hour cannot be read, the prompt keeps its former
        // text.
        setPrompetText(hour < 14   ? LanguageManager::translate("ACTIVITY_NEXT_GAIN_FREE_POWER_TIME", kNoonWindow)
                       : hour < 20 ? LanguageManager::translate("ACTIVITY_NEXT_GAIN_FREE_POWER_TIME", kNightWindow)
                                   : LanguageManager::translate("ACTIVITY_TOMORRW_GAIN_FREE_POWER_TIME", kNoonWindow));
    }
}

void GiffGaffPowerView::showView()
{
    refreshView();
    // refreshView itself makes no jump, so a refresh alone does not send the list back to the top.
    list()->jumpToTop();
}
