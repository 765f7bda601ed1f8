#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <string>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// The pop-up of a battle achievement's level reached: the "chengjiu"
// armature plays near the top of the screen and, at its frame event
// "showpanel", the panel with the level's title and text appears; when the
// movement's first loop ends the armature goes, and the panel with the
// layer 3 s later. Several may be up at once. It takes no touches. Main
// thread only.
//
//     AchievementLayer::showAnimation("Conqueror", "Take ten cities in one battle");
class AchievementLayer : public vela::VLLayer {
public:
    // Null when the armature does not load.
    static AchievementLayer* create() { return vela::vlCreate<AchievementLayer>(); }
    // A new pop-up with the texts on the running scene (z-order 0); null
    // when there is no scene or the pop-up cannot be made.
    static AchievementLayer* showAnimation(const std::string& title, const std::string& text);

    bool init() override;
    void setViewtext(const std::string& title, const std::string& text);

    vela::ui::ImageView* getPanel() const { return panel; }
    vela::ui::Label* getTitle() const { return title; }
    vela::ui::Label* getText() const { return text; }
    // While it plays; null once its loop has ended.
    vela::extension::VLArmature* getArmature() const { return armature; }

private:
    void onMovementEventHandler(vela::extension::VLArmature* played, vela::extension::MovementEventType type,
                                const char* movement);
    void onFrameEventHandler(vela::extension::VLBone* bone, const char* event, int originFrame, int currentFrame);
    void callback(float);

    vela::extension::VLArmature* armature = nullptr;  // a child while it plays
    vela::ui::ImageView* panel = nullptr;             // a child
    vela::ui::Label* title = nullptr;                 // the panel's
    vela::ui::Label* text = nullptr;                  // the panel's
};
