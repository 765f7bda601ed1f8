/*
 * Shows one draw box whose owner supplies texts, prices and times, and passes its button taps back
 * through two listeners. A one-second timer runs while the box is on stage, lowers the countdown
 * and lets showCountdown() choose between price and free tip. A stopped countdown bypasses that
 * choice until it is resumed. Notices pause or release the draw buttons, and calls about the lid
 * go on to the cover, which exists only after init().
 */
#include "view/mall/CardBoxView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/GuideKeyword.h"
#include "model/proxy/ModelReactions.h"
#include "view/mall/CardBoxCoverView.h"
#include "view/mall/MallNotices.h"

#include <cstdio>

using namespace vela;

namespace {

// Two keys keep the countdown tick and the delayed button release apart, so each can be scheduled
// and cancelled by itself.
constexpr const char* kTick = "CardBoxCountdown";
constexpr const char* kResume = "CardBoxResume";
const VLPoint kCoverPosition(18, 22);

// Searches inside a named parent because names such as price and cost occur under both price_one
// and price_ten.
ui::Label* labelIn(ViewLayout& layout, const char* within, const char* name)
{
    ui::Widget* parent = layout.find<ui::Widget>(within);
    return parent ? layout.findIn<ui::Label>(parent, name) : nullptr;
}

void setLabel(ViewLayout& layout, const char* within, const char* name, const std::string& text)
{
    if (ui::Label* label = labelIn(layout, within, name)) {
        label->setText(text);
    }
}

}  // namespace

bool CardBoxView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    ui::Widget* root = layout.load("CardBoxView", "ui/draw_card_box.json") ? layout.root() : nullptr;
    if (!root) {
        return false;
    }
    addWidget(root);
    setContentSize(root->getSize());
    boxCover = CardBoxCoverView::create();
    if (!boxCover) {
        return false;
    }
    boxCover->setPosition(kCoverPosition);
    boxCover->setTouchPriority(getTouchPriority());
    // Added after the layout, so the lid lies over the draw buttons.
    addChild(boxCover);
    buttonOne = layout.find<ui::Button>("button_one");
    buttonTen = layout.find<ui::Button>("button_ten");
    countdownBase = layout.find<ui::Widget>("countdown_base");
    priceOne = layout.find<ui::Widget>("price_one");
    remainTimesBase = layout.find<ui::Widget>("remain_times_base");
    tipsOne = layout.find<ui::Label>("tips_1");
    tipsAdvance = layout.find<ui::Label>("single_advance_draw_tips");
    tipsTen = layout.find<ui::Label>("tips_2");
    countdownLabel = countdownBase ? layout.findIn<ui::Label>(countdownBase, "countdown") : nullptr;
    // setLabel() skips a missing label silently, so the labels it serves are tested once here and
    // an incomplete layout fails init() instead.
    if (!buttonOne || !buttonTen || !priceOne || !remainTimesBase || !tipsOne || !tipsAdvance || !tipsTen ||
        !countdownLabel || !labelIn(layout, "price_one", "cost") || !labelIn(layout, "price_ten", "cost") ||
        !labelIn(layout, "countdown_base", "free_countdown_text") || !labelIn(layout, "price_one", "price") ||
        !labelIn(layout, "price_ten", "price") || !labelIn(layout, "price_one", "price_unit") ||
        !labelIn(layout, "price_ten", "price_unit") || !labelIn(layout, "remain_times_base", "remain_times")) {
        return false;
    }
    setLabel(layout, "price_one", "cost", LanguageManager::translate("COST_TEXT"));
    setLabel(layout, "price_ten", "cost", LanguageManager::translate("COST_TEXT"));
    setLabel(layout, "countdown_base", "free_countdown_text",
             LanguageManager::translate("FREE_DRAW_CARD_COUNTDOWN_TEXT"));
    // Both start disabled; setTipsOneAdvanceText() and setTipsOneAdvanceRemainTimes() each enable
    // one and disable the other. A box whose owner calls neither shows neither.
    tipsAdvance->setEnabled(false);
    remainTimesBase->setEnabled(false);
    layout.onTap("button_one", [this] {
        if (onOne) {
            onOne(this);
        }
        ModelReactions::current().checkMainLineGuideCondition("TOUCH_DRAW_ONE_TIME_BUTTON", "");
        char keyword[48];
        // The fixed part has 27 characters, so even an 11-character tag and the terminator fit in
        // 48.
        std::snprintf(keyword, sizeof keyword, "TOUCH_DRAW_ONE_TIME_BUTTON_%d", getTag());
        postGuideKeyword(keyword);
    });
    layout.onTap("button_ten", [this] {
        if (onTen) {
            onTen(this);
        }
    });
    tipsOne->setText(LanguageManager::translate("FREE_DRAW_CARD_TIPS"));
    return true;
}

void CardBoxView::onEnter()
{
    TouchGroup::onEnter();
    observations.push_back(MallNotices::kTouchGainDrawCardPrizeButton.observe([this] { enableButtons(true); }));
    observations.push_back(MallNotices::kDelayEnableButton.observe([this] { delayEnableButton(); }));
    schedule([this](float) { updateCountdown(); }, 1.0f, kTick);
}

void CardBoxView::onExit()
{
    // The callbacks hold this box, and onEnter() adds a new pair each time, so the old
    // subscriptions must be dropped on leaving.
    observations.clear();
    unschedule(kTick);
    unschedule(kResume);
    TouchGroup::onExit();
}

void CardBoxView::addTouchEventListener(Listener one, Listener ten)
{
    onOne = std::move(one);
    onTen = std::move(ten);
}

void CardBoxView::setTag(int tag)
{
    TouchGroup::setTag(tag);
    boxCover->setTag(tag);  // in the cover's guide keyword
}

void CardBoxView::setTouchPriority(int priority)
{
    TouchGroup::setTouchPriority(priority);
    boxCover->setTouchPriority(priority);
}

void CardBoxView::setImages(const char* title, const char* description, const char* picture)
{
    boxCover->setTitleImage(title);
    boxCover->setDescriptionImage(description);
    boxCover->setImage(picture);
}

void CardBoxView::setRemainTimesInfo(const std::string& text)
{
    boxCover->setRemainTimesInfo(text);
}

void CardBoxView::setTipsOneText(const std::string& text)
{
    tipsOne->setText(text);
}

void CardBoxView::setTipsTenText(const std::string& text)
{
    tipsTen->setText(text);
}

void CardBoxView::setTipsOneAdvanceText(const std::string& text)
{
    remainTimesBase->setEnabled(false);
    tipsAdvance->setEnabled(true);
    tipsAdvance->setText(text);
}

void CardBoxView::setTipsOneAdvanceRemainTimes(int left)
{
    tipsAdvance->setEnabled(false);
    remainTimesBase->setEnabled(true);
    setLabel(layout, "remain_times_base", "remain_times", std::to_string(left));
}

void CardBoxView::setPrice(int one, int ten)
{
    setLabel(layout, "price_one", "price", std::to_string(one));
    setLabel(layout, "price_ten", "price", std::to_string(ten));
}

void CardBoxView::setPriceUnitText(const std::string& one, const std::string& ten)
{
    setLabel(layout, "price_one", "price_unit", one);
    setLabel(layout, "price_ten", "price_unit", ten);
}

void CardBoxView::showCountdown()
{
    // Price and countdown go together, as the draw costs something while time is left; at 0 the
    // free tip takes their place.
    priceOne->setVisible(countdown > 0);
    countdownBase->setVisible(countdown > 0);
    tipsOne->setVisible(countdown <= 0);
}

void CardBoxView::setCountdownTime(int64_t seconds)
{
    countdown = seconds;
    showCountdown();
}

void CardBoxView::updateCountdown()
{
    // Without this return, the call at the end would overwrite the visibility set by
    // stopCountdown().
    if (stopped) {
        return;
    }
    if (countdown > 0) {
        // Lowered before it is printed: 3661 becomes 3660 and shows 01:01:00, and 90000 shows
        // 24:59:59. The last second prints 00:00:00 and then hides the countdown.
        --countdown;
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(countdown / 3600),
                      static_cast<long long>(countdown / 60 % 60), static_cast<long long>(countdown % 60));
        countdownLabel->setText(text);
    }
    showCountdown();
}

// Resuming shows the countdown whatever its value, so a caller follows with setCountdownTime(),
// which settles the display by the seconds left.
void CardBoxView::stopCountdown(bool stop)
{
    stopped = stop;
    tipsOne->setVisible(stop);
    priceOne->setVisible(stop);
    countdownBase->setVisible(!stop);
}

void CardBoxView::enableButtons(bool enabled)
{
    buttonOne->setTouchEnabled(enabled);
    buttonTen->setTouchEnabled(enabled);
}

void CardBoxView::delayEnableButton()
{
    // The pause ends by the timer or by the notice that the prize was collected, whichever comes
    // first.
    enableButtons(false);
    scheduleOnce([this](float) { enableButtons(true); }, kButtonPause, kResume);
}

void CardBoxView::activateCardBox(bool active)
{
    // Locks the cover's button alone; the draw buttons stay out of reach as long as the closed lid
    // takes their touches.
    boxCover->activateButton(active);
}

void CardBoxView::showFreeReminder(bool shown)
{
    boxCover->showFreeReminder(shown);
}

void CardBoxView::openCover(bool open)
{
    boxCover->openCover(open);
}
