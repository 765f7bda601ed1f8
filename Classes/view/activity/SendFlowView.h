#pragma once

#include "manager/WealthSeams.h"
#include "view/activity/ActivityCenterPages.h"

namespace vela::ui {
class Button;
class TextField;
}  // namespace vela::ui

// The phone-data gift page (type 18): while the server allows the gift the
// player types a mobile number and claims it, the number going to the
// server with the claim; otherwise the prompt says it was claimed, how many
// days are left or that it is over. The number field shows only while the
// gift can be claimed. Main thread only.
class SendFlowView : public BaseActivityCenterType1Page {
public:
    static constexpr int kType = 18;
    static constexpr int kPrize = 10000;
    // A number has 11 digits at least; the field takes no more than the longest international one.
    static constexpr size_t kShortestNumber = 11;
    static constexpr size_t kLongestNumber = 15;

    static SendFlowView* create(const std::string& layoutFile)
    {
        return vela::vlCreate<SendFlowView>(layoutFile, kType);
    }
    using BaseActivityCenterType1Page::init;
    bool init(const std::string& layoutFile, int activityType) override;
    void refreshView() override;
    void showView() override;
    // Today is within the gift's dates (its end day is not).
    static bool isActivityValidity();
    // Digits only, from the shortest number's length to the longest's.
    static bool isPhoneNumber(const std::string& text);
    // The whole days from today's date to the end day; 0 when that is not later.
    static int daysLeft();
    vela::ui::TextField* numberField() const { return input; }
    vela::ui::Button* gainButton() const { return gain; }

private:
    void onTouchText();
    void gainFlowHandler();
    void onGainActivityHandler(ConfirmBoxResultType result);
    void setClaimable(bool claimable);

    vela::ui::TextField* input = nullptr;
    vela::ui::Button* gain = nullptr;
};
