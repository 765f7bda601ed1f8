#pragma once

#include "base/BaseTouchLayer.h"

// What the arena's small pop-ups (its rules, its battle reports) share: a
// dimmed screen with their layout centred on it, closed by the layout's
// "button_close" or by any touch that no widget of the layout takes. They
// post no "ViewShowed" or "ViewHid". Main thread only.
class ArenaPopup : public BaseTouchLayer {
public:
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

protected:
    // False when the base or the layout (or its close button) fails.
    bool initPopup(const char* layoutFile);
};
