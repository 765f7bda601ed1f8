/*
 * Runs a gift page whose claim carries a typed number. refreshView turns the stored state of
 * kPrize into a prompt and, through setClaimable, into a usable or blocked field and button. A tap
 * on the button goes through gainFlowHandler to a confirm box, whose answer reaches
 * onGainActivityHandler, the one place that sends the claim. The completed flag opens the claim;
 * in refreshView the dates only choose the wording while that flag is not set.
 */
#include "view/activity/SendFlowView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/ActivityData.h"
#include "model/data/LocalDates.h"
#include "model/proxy/ActivityProxy.h"
#include "tips/TipsManager.h"

#include <algorithm>
#include <cctype>

using namespace vela;

bool SendFlowView::init(const std::string& layoutFile, int activityType)
{
    if (!BaseActivityCenterType1Page::init(layoutFile, activityType)) {
        return false;
    }
    ui::ImageView* plate = layout.find<ui::ImageView>("flow_bg");
    input = layout.find<ui::TextField>("input_txt");
    gain = layout.find<ui::Button>("gain_btn");
    if (!plate || !input || !gain || !layout.find<ui::ImageView>("input_bg") ||
        !layout.onTap("input_bg", [this] { onTouchText(); }) ||
        !layout.onTap("gain_btn", [this] { gainFlowHandler(); })) {
        return false;
    }
    // Below the header in the page's list, which takes the touches of its area.
    plate->retain();
    // The reference taken just before keeps the plate alive here: leaving its parent could
    // otherwise free it before the list holds it. It is given back once the list has it.
    plate->removeFromParent();
    list()->pushBackCustomItem(plate);
    plate->release();
    input->setMaxLengthEnabled(true);
    input->setMaxLength(static_cast<int>(kLongestNumber));
    return true;
}

void SendFlowView::refreshView()
{
    ActivityData* data = ActivityData::getInstance();
    const bool completed = data->isActivityCompleted(kPrize);
    const bool gained = data->isGainedPrize(kPrize);
    // Completed alone is not enough: a gift already claimed stays completed, so gained has to
    // close the field and button again.
    setClaimable(completed && !gained);
    if (completed) {
        setPrompetText(
            LanguageManager::translate(gained ? "ALREADY_GAIN_SEND_FLOW_REWARD" : "CAN_GAIN_SEND_FLOW_REWARD"));
    } else if (!isActivityValidity()) {
        // False covers three cases that share this prompt: no dates known, the beginning still
        // ahead, or the end reached.
        setPrompetText(LanguageManager::translate("GAINED_SEND_FLOW_REWARD2"));
    } else {
        setPrompetText(LanguageManager::translate("SEND_FLOW_COUNT_DOWN", daysLeft()));
    }
}

void SendFlowView::showView()
{
    refreshView();
}

void SendFlowView::setClaimable(bool claimable)
{
    // Look and touch are switched together: graying is applied for the opposite of claimable,
    // while the field and the button take touches only when it is true.
    EffectManager::grayComponent(gain, !claimable);
    input->setVisible(claimable);
    input->setTouchEnabled(claimable);
    gain->setTouchEnabled(claimable);
}

bool SendFlowView::isActivityValidity()
{
    int64_t begin = 0;
    int64_t end = 0;
    const int64_t now = ActivityData::now();
    // The end is exclusive: with dates 100 to 200, the times 100 and 199 count and 200 does not.
    // If no dates can be read, the comparison is skipped.
    return ActivityData::getInstance()->liuliangDates(begin, end) && begin <= now && now < end;
}

int SendFlowView::daysLeft()
{
    int64_t begin = 0;
    int64_t end = 0;
    if (!ActivityData::getInstance()->liuliangDates(begin, end)) {
        return 0;
    }
    // Calendar dates, so that a change of summer time shifts nothing.
    return LocalDates::daysBetween(ActivityData::now(), end);
}

bool SendFlowView::isPhoneNumber(const std::string& text)
{
    // The length is checked first, then each character, so a leading plus sign or a space fails.
    // Taking unsigned char matters because isdigit is undefined for negative values.
    return text.size() >= kShortestNumber && text.size() <= kLongestNumber &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

void SendFlowView::onTouchText()
{
    // Tells the player why nothing can be typed. Within the dates and with the gift completed no
    // alert appears, claimed or not.
    if (!isActivityValidity()) {
        TipsManager::showAlert(LanguageManager::translate("GAINED_SEND_FLOW_REWARD1"));
    } else if (!ActivityData::getInstance()->isActivityCompleted(kPrize)) {
        TipsManager::showAlert(LanguageManager::translate("SEND_FLOW_CAN_NOT_GAIN_REWARD"));
    }
}

void SendFlowView::gainFlowHandler()
{
    const std::string number = input->getStringValue();
    if (!isPhoneNumber(number)) {
        TipsManager::showAlert(LanguageManager::translate("PLEASE_INPUT_PHONE_NUMBER"));
        return;
    }
    // The box repeats the number for the player to check; nothing is sent until its callback
    // reports a confirmation.
    TipsManager::showAlertBox(
        LanguageManager::translate("INPUT_PHONE_NUMBER_PROMPT", number), this,
        [this](ConfirmBoxResultType result) { onGainActivityHandler(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void SendFlowView::onGainActivityHandler(ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM) {
        return;
    }
    // The field may have changed while the box was open.
    const std::string number = input->getStringValue();
    if (!isPhoneNumber(number)) {
        TipsManager::showAlert(LanguageManager::translate("PLEASE_INPUT_PHONE_NUMBER"));
        return;
    }
    // The page does not change its look here; that follows the stored state the next time
    // refreshView runs.
    CActivityProxy::getInstance()->sendGainActivityPrize(kPrize, 0, number);
}
