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

    virtual float getSaturation() { return _saturation; }
    virtual float getBrightness() { return _brightness; }
    virtual VLSprite* getBackground() { return _background; }
    virtual VLSprite* getOverlay() { return _overlay; }
    virtual VLSprite* getShadow() { return _shadow; }
    virtual VLSprite* getSlider() { return _slider; }
    virtual VLPoint getStartPos() { return _startPos; }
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

    float _saturation = 0;
    float _brightness = 0;
    VLSprite* _background = nullptr;
    VLSprite* _overlay = nullptr;
    VLSprite* _shadow = nullptr;
    VLSprite* _slider = nullptr;
    VLPoint _startPos;
    int boxPos = 0;
    int boxSize = 0;
};

}  // namespace vela::extension
