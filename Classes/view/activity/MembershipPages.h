#pragma once

#include "view/activity/ActivityCenterPages.h"

class ActivityCenterGoodsItem;

// A page that sells a membership through the store and hands out its
// prize: the header, the purchase panel of the layout (its buy button
// starts the store's purchase) and a reward row of the type's first prize.
// The purchase itself takes effect when the server pushes the membership;
// the centre then refreshes the page. Main thread only.
class MembershipPage : public BaseActivityCenterType1Page {
public:
    ~MembershipPage() override;
    void showView() override;
    // The purchase panel while the page holds it.
    vela::ui::ImageView* purchasePanel() const { return panel; }
    // The reward row, null until made.
    ActivityCenterGoodsItem* rewardRow() const { return row; }

protected:
    // The bases, then the purchase panel of that name taken out of the layout as the list's second item.
    bool initPage(const std::string& layoutFile, int activityType, const char* panelName);
    virtual void buyMemberHandler() = 0;
    // The type's first prize into the reward row; false when the type has none.
    bool showFirstPrize();
    // Takes the purchase panel off the list for good (it is the list's last item then).
    void dropPurchasePanel();
    void makeRewardRow();

private:
    vela::ui::ImageView* panel = nullptr;  // retained while held
    ActivityCenterGoodsItem* row = nullptr;
};

// The month card (type 15): its purchase panel always shown, its prompt the
// card's days left, its reward row the day's prize.
class MonthCardView : public MembershipPage {
public:
    static constexpr int kType = 15;

    static MonthCardView* create(const std::string& layoutFile)
    {
        return vela::vlCreate<MonthCardView>(layoutFile, kType);
    }
    using MembershipPage::init;
    bool init(const std::string& layoutFile, int activityType) override;
    void refreshView() override;
    // Starts the store's purchase of the card; a debug build (a build option, off by default) buys nothing.
    static void buyCard();

protected:
    void buyMemberHandler() override;
};

// The life-long membership (type 16): its purchase panel until the player
// is a member, then for good the reward row of the member's daily prize.
class LifelongMemberView : public MembershipPage {
public:
    static constexpr int kType = 16;

    static LifelongMemberView* create(const std::string& layoutFile)
    {
        return vela::vlCreate<LifelongMemberView>(layoutFile, kType);
    }
    using MembershipPage::init;
    bool init(const std::string& layoutFile, int activityType) override;
    void refreshView() override;

protected:
    void buyMemberHandler() override;
};
