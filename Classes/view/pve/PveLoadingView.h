#pragma once

#include "base/BaseTouchLayer.h"

namespace vela {
class VLLabelTTF;
class VLScene;
namespace extension {
class VLArmature;
}
}  // namespace vela
class CharacterAvatarCore;

// The loading screen of the battles the client builds itself (story, robot,
// general, boss-rush, live and street-rush): a picture between two black
// bands, the player's avatar, a bus that drives in, waits while the
// battle's resources load ("Loading(57%)..." and a tip that changes every
// minute), then drives off with the avatar on board, after which the
// battle's controller starts the battle; when the battle's scene is taken
// off again the view goes on to the hall. It swallows every touch, and has
// no time-out of its own. Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kPveLoading);
class CPveLoadingView : public BaseTouchLayer {
public:
    static constexpr float kBandHeight = 280;
    static constexpr float kBusY = 175;
    static constexpr float kBusStopX = 900;
    static constexpr float kDriveSeconds = 1.5f;
    static constexpr float kArrivalDelay = 1.0f;
    static constexpr float kTipSeconds = 60;

    static vela::VLScene* scene();
    static CPveLoadingView* create() { return vela::vlCreate<CPveLoadingView>(); }
    const char* viewName() const override { return "CPveLoadingView"; }

    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateProgressHandler(int percent);
    void gotoSite(float);
    void switchTip(float);
    void gotoLeave(float);

    int getProgress() const { return progress; }
    vela::extension::VLArmature* bus() const { return busArmature; }
    CharacterAvatarCore* avatar() const { return ownAvatar; }
    vela::VLLabelTTF* progressLabel() const { return progressText; }
    vela::VLLabelTTF* tipLabel() const { return tipText; }

private:
    void gotoSiteComplate();
    void gotoLeaveComplate();

    int progress = 0;
    bool leaving = false;
    // Entered once: a second entry is the way back from the battle that went
    // over it (whether it came up at the bus's leaving or at the load's end).
    bool entered = false;
    vela::extension::VLArmature* busArmature = nullptr;
    CharacterAvatarCore* ownAvatar = nullptr;
    vela::VLLabelTTF* progressText = nullptr;
    vela::VLLabelTTF* tipText = nullptr;
};
