#pragma once

#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "view/activity/ActivityRoutes.h"

#include <memory>
#include <string>
#include <vector>

class BaseActivityCenterPage;
namespace vela::ui {
class ImageView;
class Label;
class ListView;
}  // namespace vela::ui

// A tab of the activity centre: the type's name, its hot or new badge from
// the type table, and a red dot while one of its prizes can be claimed.
class ActivityCenterTab : public vela::ui::Widget {
public:
    static ActivityCenterTab* create(int activityType) { return vela::vlCreate<ActivityCenterTab>(activityType); }
    using Widget::init;
    virtual bool init(int activityType);
    void setSelectStatus(bool selected);
    bool isSelected() const;
    int getActivityType() const { return type; }
    void setTabName(const std::string& name);
    // The red dot again.
    void updateTab();
    bool hasRedDot() const { return remind && remind->isRemindFlagVisible(); }
    std::string tabName() const;

private:
    ViewLayout layout;
    std::unique_ptr<BaseRemindFlagDelegate> remind;
    vela::ui::Label* names[2] = {};
    vela::ui::ImageView* hot = nullptr;
    vela::ui::ImageView* fresh = nullptr;
    vela::ui::ImageView* selectedBg = nullptr;
    vela::ui::ImageView* plainBg = nullptr;
    int type = 0;
};

// The activity centre: a tab for every activity type open now (by the
// type table's order) and always a last one for the VIP privileges; the
// chosen tab's page on the right, built on its first choice and kept. The
// mediator keeps the centre between showings and chooses a tab on each.
// After a claim, a daily reset or new activity data it refreshes its page
// and red dots, and brings its tabs in line with the open types. Main thread only.
class ActivityCenter : public BaseTouchLayer {
public:
    static constexpr int kVipType = 10001;

    static ActivityCenter* create() { return vela::vlCreate<ActivityCenter>(); }
    const char* viewName() const override { return ActivityRoutes::kActivityCenter.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    ~ActivityCenter() override;
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    void selectFirstTab();
    void selectTabByActivityType(int activityType);
    void onSelectTab(ActivityCenterTab* tab);
    void onChangeTabView(int activityType);
    // Adds the tabs of the types that opened (at the top), drops those of the types that closed.
    void refreshTab();
    void updateCurrentPage();

    std::vector<ActivityCenterTab*> tabs() const;
    ActivityCenterTab* selectedTab() const { return selected; }
    BaseActivityCenterPage* currentPage() const { return current; }
    float scrollTarget() const { return scrollPercent; }

private:
    // The page of the type, or null for a type without one.
    static BaseActivityCenterPage* makePage(int activityType);
    void addTab(int activityType, int index);
    void updateTabs();
    void onGainRewardSuccess(int activityType);
    void skipTab();

    vela::ui::ListView* tabList = nullptr;
    vela::ui::ImageView* pageHost = nullptr;
    ActivityCenterTab* selected = nullptr;
    BaseActivityCenterPage* current = nullptr;
    // Every page built so far, retained.
    std::vector<BaseActivityCenterPage*> pages;
    float scrollPercent = 0;
};
