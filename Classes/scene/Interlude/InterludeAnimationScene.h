#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "base/BaseTouchLayer.h"
#include "base/BaseTouchSprite.h"

namespace vela {
class VLScene;
}

// The story around a new player's first battle. The opening part plays its
// movement with music and, when it ends or is skipped, starts the first
// story battle once; the second part stops at its pause frame until the
// player taps the screen and, when it ends or is skipped, hands over to the
// tutorial ("COMPLETE_FIRST_FIGHT") and the hall. Each part ends once,
// however often its end is reached. Without the first battle's map the
// opening part goes on to the hall. Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kInterlude);
class InterludeAnimationScene : public BaseTouchLayer {
public:
    static constexpr const char* kStoryFile = "Animation/zhengyan/zhengyan.ExportJson";
    static constexpr const char* kStoryArmature = "zhengyan";
    static constexpr const char* kPromptFile = "Animation/dianjizhengyan/dianjizhengyan.ExportJson";
    static constexpr const char* kPromptArmature = "dianjizhengyan";
    static constexpr const char* kSkipImage = "ui/card_shop_panel/button_skip_animation.png";
    static constexpr const char* kFirstFightKeyword = "COMPLETE_FIRST_FIGHT";
    // The second part waits for a tap from this frame on.
    static constexpr int kPauseFrame = 210;
    // The first story battle's map.
    static constexpr int kFirstChapter = 100;
    static constexpr int kFirstSection = 100;

    // False while the opening part is due; true once the first battle started.
    static bool isFirstTimePlayOver;

    static vela::VLScene* scene();
    static InterludeAnimationScene* create() { return vela::vlCreate<InterludeAnimationScene>(); }
    const char* viewName() const override { return "InterludeAnimationScene"; }

    bool init() override;
    void update(float dt) override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movementId);
    void onTouchButtonSkipHandler(vela::VLObject* sender, VLTouchEventType type);

    vela::extension::VLArmature* storyArmature() const { return story; }
    vela::extension::VLArmature* promptArmature() const { return prompt; }

private:
    using BaseTouchLayer::init;
    // The end of the part on show, by completion or skip: once per scene.
    void endPart();
    void startPveBattle();
    void showTapPrompt();
    // The prompt gone and the screen's tap off.
    void endTapWait();

    vela::extension::VLArmature* story = nullptr;
    vela::extension::VLArmature* prompt = nullptr;
    bool tapped = false;
    bool secondPart = false;
    bool partEnded = false;
};
