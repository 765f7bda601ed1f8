#pragma once

#include "base/BaseTouchLayer.h"

namespace vela {
class VLSprite;
}

// The two modal layers that stop every touch while the game waits for the
// server: a panel at the centre of the screen with a halo turning once a
// second and a text beside it, on a touch layer at the blockers' depth
// (ViewDepths: ahead of every handler but the touch mask). The mediator
// keeps one of each and shows it while "ShowAsynchronousBlockView" or
// "ShowServerReconnectBlockView" is on (CommonRoutes); each showing starts the rotation and the time-out afresh, and
// leaving the scene stops both. Main thread only.
class SpinnerBlockView : public BaseTouchLayer {
public:
    static constexpr int kPriority = ViewDepths::kBlockers.touchPriority;
    static constexpr float kTimeoutSeconds = 10;

    vela::VLSprite* panel() const { return base; }
    vela::VLSprite* spinner() const { return halo; }

    void onEnter() override;
    void onExit() override;

protected:
    // The panel, its halo and the translated text; false when the layer cannot be made.
    bool initSpinner(const char* textKey);

    vela::VLSprite* base = nullptr;
    vela::VLSprite* halo = nullptr;
};
