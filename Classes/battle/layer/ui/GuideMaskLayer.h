#pragma once

#include "Armature/animation/VLArmatureAnimation.h"
#include "base/BaseTouchLayer.h"

namespace vela {
class VLClippingNode;
class VLDrawNode;
}  // namespace vela

// The tutorial's mask over a battle: the screen darkened except a round
// hole at one spot, a ring and a tapping finger over the hole. It is asked
// for every touch before anything else (the lowest priority number): a
// touch inside the hole goes on to the battle below, untouched; one
// outside (the rim counts as outside) is swallowed and answered with a
// second ring at the hole. The story script shows it at the root's top
// z-order, one at a time. Main thread only.
//
//     root->addChild(GuideMaskLayer::create(640, 360, 80), 2147483647);
class GuideMaskLayer : public BaseTouchLayer {
public:
    static constexpr int kTouchPriority = -2147483647 - 1;

    static GuideMaskLayer* create(float x, float y, float radius);
    const char* viewName() const override { return "GuideMaskLayer"; }
    using BaseTouchLayer::init;
    virtual bool init(float x, float y, float radius);

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    // Hides the tap ring at the end of its movement.
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movement);

    bool isInHole(const vela::VLPoint& point) const;
    vela::extension::VLArmature* getTapRing() const { return tapRing; }

private:
    void drawHole(vela::VLDrawNode* node) const;
    // The armature of that name from its export under Animation/, added on top; null when missing.
    vela::extension::VLArmature* addArmature(const char* name);

    float x = 0;
    float y = 0;
    float radius = 0;
    vela::VLClippingNode* clipping = nullptr;  // children
    vela::VLDrawNode* stencil = nullptr;
    vela::extension::VLArmature* finger = nullptr;
    vela::extension::VLArmature* ring = nullptr;
    vela::extension::VLArmature* tapRing = nullptr;
};
