#pragma once

#include "base/BaseRemindFlagDelegate.h"
#include "view/activity/ActivityCenterPages.h"

#include <memory>

// One VIP gift: its money as a picture, the character level it needs, a
// VIP badge on the first, third and fifth gift, and one of three looks:
// waiting, claimable (its own background and a red dot; a tap claims it)
// or claimed (grey). Main thread only.
class SendVipViewItem : public vela::ui::Widget {
public:
    static SendVipViewItem* create() { return vela::vlCreate<SendVipViewItem>(); }
    bool init() override;
    void setInfo(int prizeId, int activityType);
    bool isClaimable() const { return remind && remind->isRemindFlagVisible(); }
    int prizeId() const { return prize; }

private:
    void onGainPrizeHandler();

    ViewLayout layout;
    std::unique_ptr<BaseRemindFlagDelegate> remind;
    vela::ui::ImageView* normalBg = nullptr;
    vela::ui::ImageView* claimableBg = nullptr;
    vela::ui::ImageView* vipImage = nullptr;
    vela::ui::ImageView* numImage = nullptr;
    vela::ui::Label* levelText = nullptr;
    int type = 0;
    int prize = 0;
};

// The VIP gifts page (type 13): a card per prize of the type in two
// columns, the first row at the top; built once, refreshed in place.
class SendVipView : public BaseActivityCenterPage {
public:
    static constexpr int kType = 13;

    static SendVipView* create() { return vela::vlCreate<SendVipView>(kType); }
    using BaseActivityCenterPage::init;
    bool init(int activityType) override;
    void refreshView() override;
    void showView() override { refreshView(); }
    SendVipViewItem* card(int index);
};
