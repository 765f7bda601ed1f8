#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {
class VLMenuItemImage;
class VLScene;
}  // namespace vela

// The first scene when the battle debug switch is on, in place of the logo:
// one button that starts a story battle from the debug settings
// ("battle/debug.xml") and, while it runs, stops it again. The battle is
// the controller's (CBattleNet): it shows itself over this scene and, when
// released (by the button, or at once after its result in debug mode),
// brings this scene back. A cross through the middle of the visible area
// marks the centre. Main thread only.
//
//     director->runWithScene(DebugBattle::scene());
class DebugBattle : public vela::VLLayer {
public:
    static constexpr const char* kButtonNormal = "ui/common/button/button_t01_normal.png";
    static constexpr const char* kButtonPress = "ui/common/button/button_t01_press.png";
    static constexpr int kTouchPriority = 10;

    // Null, with the message box "Language package parse failed!", when
    // the extended language package does not load.
    static vela::VLScene* scene();
    static DebugBattle* create();

    // Reads every template table and the debug settings.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void menuCallback(vela::VLObject* sender);
    // False, with a log line, when the battle cannot be built or started.
    bool createBattle();
    void closeBattle();
    bool isBattleRunning() const;
    void draw() override;

    bool vlTouchBegan(vela::VLTouch*, vela::VLEvent*) override { return true; }

    vela::VLMenuItemImage* getButton() const { return button; }

private:
    vela::VLMenuItemImage* button = nullptr;  // a child's child
};
