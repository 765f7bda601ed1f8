#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

namespace vela::ui {
class Button;
class ScrollView;
}  // namespace vela::ui
class CBossRushModeView;

// The boss rush's map: ten city buttons and ten box buttons ("city%d",
// "box%d", tagged 1 to 10) in their states by the current war map m and
// the box award that waits: cities before m beaten, city m the next fight,
// those after it hidden; box m-1 waits to be opened while its award is
// pending; an arrow points at the next thing to do (red: the next fight,
// green: the box to open). Touches do nothing while the ready panel is
// open. Main thread only.
class CBossRushMapView : public vela::ui::Widget {
public:
    static constexpr int kCities = 10;
    static constexpr const char* kBoxUnlock = "ui/boss_rush_view/box_unlock.png";
    static constexpr const char* kBoxOpen = "ui/boss_rush_view/box_open.png";
    static constexpr const char* kBoxLock = "ui/boss_rush_view/box_lock.png";

    static CBossRushMapView* create(CBossRushModeView* modeView);
    ~CBossRushMapView() override;
    using Widget::init;
    virtual bool init(CBossRushModeView* modeView);
    void onEnter() override;
    void onExit() override;

    void updateBoxStatus(vela::ui::Button* box);
    void updateCityStatus(vela::ui::Button* city);
    // Every box and city, the arrow, and the map back at its left end.
    void resetStatus();
    void updateArrow();
    void updateScroll();
    void onGainAwardSucceed();

    vela::ui::Button* box(int n) const;
    vela::ui::Button* city(int n) const;
    vela::extension::VLArmature* redArrow() const { return red; }
    vela::extension::VLArmature* greenArrow() const { return green; }
    bool isBusy() const { return busy; }

private:
    void onBoxHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onCityHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void openReadyPanel();
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* name);
    void onShowPrize(float);
    // Puts `shown` over box n with the movement (made on first need); `other` is taken off and forgotten.
    void pointAt(int n, vela::extension::VLArmature*& shown, const char* movement, vela::extension::VLArmature*& other);
    void dropArrow(vela::extension::VLArmature*& arrow);
    vela::ui::ScrollView* scrollView();

    CBossRushModeView* modeView = nullptr;
    ViewLayout layout;
    vela::extension::VLArmature* green = nullptr;
    vela::extension::VLArmature* red = nullptr;
    bool busy = false;
    std::vector<vela::VLNotificationSubscription> observations;
};
