#pragma once

#include "view/activity/ActivityCenterPages.h"

#include "support/VLNotificationSubscription.h"

#include <vector>

class AnimationManager;
namespace vela::ui {
class Button;
class LabelAtlas;
}  // namespace vela::ui

// One login day's prize: its day picture, the money (with a shine while it
// is not claimed) or the general of the day, and a claim button by its
// state: waiting (grey, untouchable), claimable, claimed (stamp, no
// button). Main thread only.
class LoginSevenDayRewardViewItem : public vela::ui::Widget {
public:
    static constexpr int kFirstGeneralDay = 1002;
    static constexpr int kLastGeneralDay = 1007;

    static LoginSevenDayRewardViewItem* create() { return vela::vlCreate<LoginSevenDayRewardViewItem>(); }
    bool init() override;
    void setInfo(int prizeId, int activityType);
    int prizeId() const { return prize; }
    vela::ui::Button* gainButton() const { return gain; }
    bool isGainedShown() const;
    AnimationManager* highlight() const { return effect; }

private:
    bool isGeneralDay(int prizeId) const { return prizeId == kFirstGeneralDay || prizeId == kLastGeneralDay; }
    void showMoney(int money);
    void showGeneral(int generalTemplateId);
    void showState(bool money);

    ViewLayout layout;
    vela::ui::ImageView* normalBg = nullptr;
    vela::ui::ImageView* claimableBg = nullptr;
    vela::ui::ImageView* dayImage = nullptr;
    vela::ui::ImageView* cellBg = nullptr;
    vela::ui::ImageView* gainedImage = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* border = nullptr;
    vela::ui::LabelAtlas* count = nullptr;
    vela::ui::Label* info = nullptr;
    vela::ui::Button* gain = nullptr;
    AnimationManager* effect = nullptr;
    int prize = 0;
    int type = 0;
};

// The login days' page (type 1): a card for each prize after the first
// (at most six) in rows of three, refreshed in place when the seven-day
// record changes while it is shown.
class LoginSevenDayRewardView : public BaseActivityCenterPage {
public:
    static constexpr int kType = 1;
    static constexpr int kCards = 6;

    static LoginSevenDayRewardView* create() { return vela::vlCreate<LoginSevenDayRewardView>(kType); }
    void onEnter() override;
    void onExit() override;
    using BaseActivityCenterPage::init;
    bool init(int activityType) override;
    void refreshView() override;
    void showView() override { refreshView(); }
    LoginSevenDayRewardViewItem* card(int index);

private:
    std::vector<vela::VLNotificationSubscription> observations;
};
