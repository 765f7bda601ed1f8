#pragma once

#include "base/BaseTouchLayer.h"
#include "view/activity/ActivityRoutes.h"

#include "cocoa/VLGeometry.h"

// The gift of one VIP level ("ui/vip<level>_activity_panel.json"): what it
// holds and what reaching the level costs, and while the player's VIP level
// is below the panel's a button to the VIP privileges; otherwise whether the
// gift waits in the prize centre or was taken. As a pop-up it grows in half
// a second after entering over a dimmed backdrop and flies off to the upper
// right on its close button; embedded, it has no close button and goes on
// "RookieGuideAutoRemoveView". Leaving the scene lets a paused guide go on.
// The status is taken once, when it is built.
// Main thread only.
class CVIPContentActivityPanel : public BaseTouchLayer {
public:
    static constexpr float kShowDelay = 0.5f;

    static CVIPContentActivityPanel* create(unsigned vipLevel, bool popup)
    {
        return vela::vlCreate<CVIPContentActivityPanel>(vipLevel, popup);
    }
    const char* viewName() const override { return ActivityRoutes::kCVIPContentActivityPanel.name; }
    using BaseTouchLayer::init;
    virtual bool init(unsigned vipLevel, bool popup);
    void onEnter() override;
    void onExit() override;

    // Whether the player's VIP level reaches the panel's.
    bool isVipLevel() const;
    // Whether the level's gift mail (levels 1 to 3) waits in the prize centre.
    bool isHasPrizeMail() const;

private:
    void showTexts();
    void onDelayShow();
    void onCloseHandler();

    bool popup = false;
    unsigned level = 0;
    vela::VLSize contentSize;
    bool closing = false;
};
