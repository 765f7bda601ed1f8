#pragma once

#include "base/BaseTouchLayer.h"
#include "manager/WealthSeams.h"

namespace vela {
class VLSprite;
}

// The two modal layers that stop every touch while the game waits for the
// server: a panel at the centre of the screen with a halo turning once a
// second and a text beside it, on a touch layer at the lowest priority
// (ahead of every other handler). The mediator keeps one of each and shows
// it while "ShowAsynchronousBlockView" or "ShowServerReconnectBlockView"
// is on; each showing starts the rotation and the time-out afresh, and
// leaving the scene stops both. Main thread only.
class SpinnerBlockView : public BaseTouchLayer {
public:
    static constexpr int kPriority = -2147483647 - 1;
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

// Shown while a request is outstanding; it removes itself after ten seconds
// (the request is not repeated). One hide removes it, whatever number of
// requests is outstanding.
class AsynchronousBlockView : public SpinnerBlockView {
public:
    static AsynchronousBlockView* create();

    const char* viewName() const override { return "AsynchronousBlockView"; }
    bool init(int touchPriority) override;
    void onEnter() override;

    void onTimeoutHander(float);
};

// Shown while the game connection is re-opened: the screen dimmed under the
// panel. Ten seconds without success hide the panel (the dimming stays and
// still blocks) and ask, in an alert box with a retry button, whether to
// retry or (its close button) to look at the device's network settings.
// Either way, and however the box goes, the panel and its ten seconds come
// back: the screen is never left dimmed with nothing to answer.
class ServerReconnectBlockView : public SpinnerBlockView {
public:
    static constexpr const char* kRetryCaption = "ui/common/text_img/retry.png";

    static ServerReconnectBlockView* create();

    const char* viewName() const override { return "ServerReconnectBlockView"; }
    bool init(int touchPriority) override;
    void onEnter() override;

    void connectTimeout(float);
    // Shows the panel again with another ten seconds.
    void retry();
    // The time-out box's answer: confirm retries, the close button opens the network settings.
    void onConnectTimeout(vela::VLObject* userObject, ConfirmBoxResultType result);
    // The time-out box left the scene.
    void onConnectTimeoutBoxExit(vela::VLObject* userObject, ConfirmBoxResultType result);
};
