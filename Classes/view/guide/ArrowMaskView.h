#pragma once

#include "base/BaseTouchLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace vela {
class VLClippingNode;
class VLDrawNode;
class VLLabelTTF;
class VLSprite;
namespace extension {
class VLArmature;
}
}  // namespace vela
struct GuideArrowData;
class ArrowSpotWatch;

// The guide's arrow: the screen dimmed but for a round hole over one spot,
// a ring and a pointing hand on it, a hand sliding along a path and a text
// in a frame beside the arrow. With a rectangle that does not block, a
// touch that begins inside it passes on to what lies below (and a release
// there takes the overlay away), one that begins outside is swallowed with
// a pulse on the spot; a blocking rectangle swallows every touch; without
// a rectangle every touch passes. Every touch posts "TouchScreen" first.
// The record's coordinates are of the 1280 x 720 design area, kept at the
// top, middle or bottom edge of a taller screen by its layout. The listener
// hears when the overlay leaves the scene. Main thread only.
//
//     ArrowMaskView* arrow = ArrowMaskView::create();
//     arrow->addViewHidEventListener([](ArrowMaskView* gone) { ... });
//     arrow->setArrowData(record);
//     scene->addChild(arrow, RookieGuide::kOverlayZOrder);
class ArrowMaskView : public BaseTouchLayer {
public:
    static constexpr float kHoleRadius = 56;

    static ArrowMaskView* create() { return vela::vlCreate<ArrowMaskView>(); }
    const char* viewName() const override { return "ArrowMaskView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kMask; }

    using BaseTouchLayer::init;
    bool init() override;
    // Lays the overlay out for the record (owned by the guide's tables); once, after create.
    void setArrowData(GuideArrowData* arrow);
    void addViewHidEventListener(std::function<void(ArrowMaskView*)> listener) { hidListener = std::move(listener); }
    // The rise of the layout's coordinates on this screen.
    static vela::VLPoint getOffset(const std::string& layout);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchCancelled(vela::VLTouch* touch, vela::VLEvent* event) override;

    const GuideArrowData* getArrowData() const { return arrowData; }
    vela::VLSprite* getTextFrame() const { return textFrame; }
    vela::VLLabelTTF* getTextLabel() const { return textLabel; }
    size_t pulseCount() const { return pulses.size(); }

    // Whether the touch begins in a spot that lets touches pass (a rectangle that does not block).
    bool passesThroughSpot(vela::VLTouch* touch) const;

private:
    vela::extension::VLArmature* addArmature(const char* name);
    void playPulse();

    bool touchBeganInHollow = false;
    // Registered while the overlay is up: it takes the moves and the end of a touch in the spot, which this
    // layer does not claim (what lies below does).
    ArrowSpotWatch* spotWatch = nullptr;
    std::function<void(ArrowMaskView*)> hidListener;
    vela::VLClippingNode* clipper = nullptr;
    vela::VLDrawNode* stencil = nullptr;
    vela::VLLabelTTF* textLabel = nullptr;
    vela::VLSprite* textFrame = nullptr;
    vela::VLSprite* arrowSprite = nullptr;
    GuideArrowData* arrowData = nullptr;
    vela::extension::VLArmature* handArmature = nullptr;
    vela::extension::VLArmature* ringArmature = nullptr;
    // The pulses of swallowed taps, each removed when its movement is over.
    std::vector<vela::extension::VLArmature*> pulses;
};
