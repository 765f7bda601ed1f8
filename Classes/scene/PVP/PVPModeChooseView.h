#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "base/BaseTouchSprite.h"
#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <string>

namespace vela {
class VLScene;
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace vela
class BaseTouchLayer;

// The PVP hub, a scene of its own: the arena, the find-opponent mode and
// the elite (Ashvane) season, three tip lines and the way back to the hall.
// The arena and find-opponent buttons open their views from the character
// levels 7 and 9 (a lower level gets the level alert), whether or not the
// guide has opened their modules, which only greys them. Once after an
// elite match changed the elite rank, the rank's emblem rises or falls
// over the whole screen, swallowing touches until its movement ends.
// Every entry builds a new scene. Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kPvpModeChoose);
class PVPModeChooseView : public BaseView<vela::VLLayer> {
public:
    static constexpr const char* kLayout = "ui/pvp_mode_choose.json";
    static constexpr int kArenaLevel = 7;
    static constexpr int kFindOpponentLevel = 9;

    static vela::VLScene* scene();
    static PVPModeChooseView* create() { return vela::vlCreate<PVPModeChooseView>(); }
    const char* viewName() const override { return "PVPModeChooseView"; }

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onTimer(float);

    void playEliteRankEffect();
    void onEliteMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                     const char* movement);
    void activateModule(const std::string& module, bool active);

    // The layer of the emblem while it plays, else null (the running scene's).
    BaseTouchLayer* eliteEffectLayer() const { return effectLayer; }

private:
    void onTouchButtonRankSportsMode();
    void onTouchButtonFindOpponentMode();
    void onTouchButtonAshvaneMode();
    void onReturnHall(vela::VLObject*, VLTouchEventType type);

    vela::ui::Label* label1 = nullptr;
    vela::ui::Label* label2 = nullptr;
    vela::ui::Label* label3 = nullptr;
    vela::ui::Widget* arenaButton = nullptr;
    vela::ui::Widget* findOpponentButton = nullptr;
    vela::ui::Widget* ashvaneButton = nullptr;
    BaseTouchLayer* effectLayer = nullptr;
};
