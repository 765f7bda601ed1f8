#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewLayout.h"

namespace vela::ui {
class ImageView;
class LabelAtlas;
}  // namespace vela::ui

// One floor of the climbing tower: its number, its guard's avatar, a mark
// when it is passed; the floor to fight next is drawn full size, the others
// smaller. A floor the tables lack shows blank and has no tips. Touched, it
// opens the floor's tips. Its origin is the layout's centre. Main thread only.
class ClimbingTowerPanelItem : public vela::ui::Widget {
public:
    static constexpr float kSmallScale = 0.8f;

    static ClimbingTowerPanelItem* create() { return vela::vlCreate<ClimbingTowerPanelItem>(); }
    bool init() override;

    // Shows the floor against the character's current floor; 0 is kept for a floor the tables lack.
    void setSection(int section);
    // Turns the picture by the panel's step.
    void addRotation(float degrees);
    int section() const { return shown; }
    vela::ui::Widget* picture() const { return turning; }
    vela::ui::Widget* completeMark() const { return complete; }
    vela::ui::ImageView* avatar() const { return face; }

private:
    void onShowTipsHandler();

    ViewLayout layout;
    vela::ui::Widget* turning = nullptr;
    vela::ui::ImageView* complete = nullptr;
    vela::ui::ImageView* font = nullptr;
    vela::ui::LabelAtlas* number = nullptr;
    vela::ui::ImageView* face = nullptr;
    int shown = 0;
};

// The tips of a floor: its guards' icons, its difficulty, the gold,
// experience and goods it gives. Modal: it takes every touch, and one that
// begins and ends outside its frame closes it. Main thread only.
class ClimbingTowerPanelItemTips : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kGrids = 5;
    static constexpr float kIconSide = 60;

    static ClimbingTowerPanelItemTips* create() { return vela::vlCreate<ClimbingTowerPanelItemTips>(); }
    const char* viewName() const override { return "ClimbingTowerPanelItemTips"; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    bool init() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Nothing for a floor the tables lack.
    void setMapInfo(int chapter, int section);
    void loadGeneralIcon(int generalId, int index);

private:
    bool outside(vela::VLTouch* touch) const;

    vela::VLRect frame;
    bool beganOutside = false;
};
