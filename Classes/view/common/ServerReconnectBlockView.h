#pragma once

#include "manager/WealthSeams.h"
#include "view/common/SpinnerBlockView.h"

// Shown while the game connection is re-opened: the screen dimmed under the
// panel. Ten seconds without success hide the panel (the dimming stays and
// still blocks) and ask, in an alert box with a retry button, whether to
// retry (the reconnection's attempts restarted, also from a login that hangs)
// or (its close button) to look at the device's network settings (marked on
// the reconnection, whose foreground check then retries). Either way, and
// however the box goes, the panel and its ten seconds come back: the screen
// is never left dimmed with nothing to answer. While it is on screen,
// "WirelessSettingBack" (the player is back from the settings) retries. The
// box lies just above the view (ViewDepths).
class ServerReconnectBlockView : public SpinnerBlockView {
public:
    static constexpr const char* kRetryCaption = "ui/common/text_img/retry.png";

    static ServerReconnectBlockView* create();

    const char* viewName() const override { return "ServerReconnectBlockView"; }
    bool init(int touchPriority) override;
    void onEnter() override;

    void connectTimeout(float);
    // Restarts the reconnection's attempts and shows the panel again with another ten seconds.
    void retry();
    // The time-out box's answer: confirm retries, the close button opens the network settings.
    void onConnectTimeout(ConfirmBoxResultType result);
    // The time-out box left the scene.
    void onConnectTimeoutBoxExit();

private:
    void showPanel();
};
