#pragma once

#include "view/activity/ActivityCenterPages.h"

#include "cocoa/VLArray.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

class VipColorLabelGroup;
namespace vela::ui {
class LoadingBar;
}

// Writes numbered lines ("1.  text") 30 points apart down a container,
// reusing its label groups when written again after clearText.
class VipTextScrollView : public vela::VLObject {
public:
    static VipTextScrollView* create(vela::ui::ImageView* container);
    ~VipTextScrollView() override;
    void clearText();
    void addText(const std::string& text);
    int lineCount() const { return count; }
    VipColorLabelGroup* line(int index) const;

private:
    vela::VLArray* pool = nullptr;
    vela::ui::ImageView* container = nullptr;
    int count = 0;
};

// A VIP level's privileges (levels 1 to 15, stepped by the arrows), what the
// player must still recharge for the next level with a bar, and the
// recharge button to the mall. It returns to the player's own level when
// the player's VIP level or fortune changes.
class VipPrivilegeInfoView : public vela::ui::Widget {
public:
    static constexpr int kTopLevel = 15;

    static VipPrivilegeInfoView* create() { return vela::vlCreate<VipPrivilegeInfoView>(); }
    ~VipPrivilegeInfoView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void showViewByVipLevel(int level);
    // What the level grants, a line each, from its configuration (none without one): its gift, the
    // allowances above 0, and a campaign reset from level 5.
    static std::vector<std::string> privilegeLines(int vipLevel);
    void updateMoneyInfo();
    int shownLevel() const { return level; }
    VipTextScrollView* lines() const { return text; }

private:
    // "pre_btn" and "next_btn" step a level down or up within 1 to 15; "recharge_btn" leaves for the mall's
    // recharge tab.
    void onTouchLeftButtonHandler();
    void onTouchRightButtonHandler();
    void onTouchChargeButtonHandler();

    ViewLayout layout;
    VipTextScrollView* text = nullptr;
    vela::ui::ImageView* levelImage = nullptr;
    vela::ui::Label* hint = nullptr;
    vela::ui::LoadingBar* progress = nullptr;
    int level = 1;
    std::vector<vela::VLNotificationSubscription> observations;
};

// The VIP privileges page (type 10001): the header and the info view.
class VipPrivilegeView : public BaseActivityCenterType1Page {
public:
    static constexpr int kType = 10001;

    static VipPrivilegeView* create(const std::string& layoutFile)
    {
        return vela::vlCreate<VipPrivilegeView>(layoutFile, kType);
    }
    using BaseActivityCenterType1Page::init;
    bool init(const std::string& layoutFile, int activityType) override;
    void refreshView() override;
    void showView() override;
    VipPrivilegeInfoView* infoView() const { return info; }

private:
    VipPrivilegeInfoView* info = nullptr;
};
