#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "cocoa/VLGeometry.h"

namespace vela {
class VLLayerColor;
}

// A modal pop-up base: a widget touch group over a dimmed screen that claims
// every touch and leaves its parent when a touch that one of its widgets
// took starts and ends outside its content rectangle (world coordinates).
// Derived panels give their full-screen background a touchable widget so
// that such a touch is taken. Main thread only.
class InnerLayer : public vela::ui::TouchGroup {
public:
    static constexpr float kDesignHeight = 720;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setInnerRect(const vela::VLRect& rect) { innerRect = rect; }
    const vela::VLRect& getInnerRect() const { return innerRect; }
    // Centres the 720-high design area on a taller screen; set the rectangle first.
    void setLayerPositionInCenter();
    // How far that moves the layer up on a screen of the height.
    static float centringOffset(float visibleHeight);

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    vela::VLLayerColor* dimLayer() const { return dim; }

private:
    vela::VLRect innerRect;
    bool beganOutside = false;
    vela::VLLayerColor* dim = nullptr;  // a child
};
