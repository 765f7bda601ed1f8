#pragma once

#include "GUI/VLControlExtension/VLControl.h"
#include "GUI/VLControlExtension/VLControlUtils.h"

namespace vela {
class VLSprite;
}

namespace vela::extension {

// A disc in which saturation and brightness are picked: a tinted background,
// an overlay, a shadow and a dragger, all children of the target node given
// at init. The square box inside the disc maps to the two values.
// Main thread only.
class VLControlSaturationBrightnessPicker : public VLControl {
public:
    VLControlSaturationBrightnessPicker() = default;
    ~VLControlSaturationBrightnessPicker() override;

    // False when the frames are missing.
    virtual bool initWithTargetAndPos(VLNode* target, VLPoint pos);

    virtual float getSaturation() { return saturation; }
    virtual float getBrightness() { return brightness; }
    virtual VLSprite* getBackground() { return background; }
    virtual VLSprite* getOverlay() { return overlay; }
    virtual VLSprite* getShadow() { return shadow; }
    virtual VLSprite* getSlider() { return slider; }
    virtual VLPoint getStartPos() { return startPos; }
    // Tints the background with the pure hue.
    virtual void updateWithHSV(HSV hsv);
    // Places the dragger for the saturation and value.
    virtual void updateDraggerWithHSV(HSV hsv);

    void setEnabled(bool enabled) override;
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;

protected:
    void updateSliderPosition(VLPoint location);
    bool checkSliderPosition(VLPoint location);

private:
    VLPoint discCentre();

    float saturation = 0;
    float brightness = 0;
    VLSprite* background = nullptr;
    VLSprite* overlay = nullptr;
    VLSprite* shadow = nullptr;
    VLSprite* slider = nullptr;
    VLPoint startPos;
    int boxPos = 0;
    int boxSize = 0;
};

}  // namespace vela::extension
