#pragma once

#include "base/BaseTouchLayer.h"

#include <array>

namespace pb {
class PveMap;
}
namespace vela::ui {
class Button;
class TouchGroup;
}  // namespace vela::ui
class CPveSectionItemPlan;

// A section's difficulty chooser over the chapter map: its three difficulty
// panels slide in as a staircase; a tap that starts and ends on a panel
// takes its difficulty to the formation panel, one on a panel's sweep button
// opens the sweep panel of that difficulty, and the return button or a tap
// beside the panels slides them out and removes the plan. No touch is served
// before the panels stand. Only the highest passed difficulty offers a sweep.
// Main thread only.
//
//     if (CPveSectionPlan* plan = CPveSectionPlan::create(chapter, section)) {
//         map->addChild(plan, 3);
//     }
class CPveSectionPlan : public BaseTouchLayer {
public:
    static constexpr int kPanels = 3;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kStagger = 0.1f;
    static constexpr float kTopY = 450;
    static constexpr float kGap = 18;

    static CPveSectionPlan* create(int chapter, int section);
    const char* viewName() const override { return "CPveSectionPlan"; }
    using BaseTouchLayer::init;
    bool init(int chapter, int section);
    void onEnter() override;

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch*, vela::VLEvent*) override {}
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchCancelled(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Marks the difficulty a section number names: below 100 the first, from 200 the third, else the second.
    void showGuideAnim(int section);
    void onClickReturn();

    CPveSectionItemPlan* panel(int difficulty) const { return panels[difficulty - 1]; }
    vela::ui::Button* returnButton() const { return back; }
    bool isEntryFinished() const { return entryFinished; }
    // The panels' resting places.
    float planX(int difficulty) const;
    float planY(int difficulty) const;

private:
    void startPveGame(CPveSectionItemPlan* shown);
    void startBattlefieldRaids(int difficulty);
    void movePanel(int difficulty, float x, float delay, std::function<void()> then);
    int panelAt(const vela::VLPoint& point, bool& onSweep) const;

    int chapter = 0;
    int section = 0;
    bool entryFinished = false;
    bool leaving = false;
    int pressed = 0;
    bool pressedSweep = false;
    bool closeRequested = false;
    std::array<CPveSectionItemPlan*, kPanels> panels{};  // held by the group
    vela::ui::TouchGroup* group = nullptr;
    vela::ui::Button* back = nullptr;
};
