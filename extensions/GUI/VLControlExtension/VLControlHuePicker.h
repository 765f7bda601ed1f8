#pragma once

#include "GUI/VLControlExtension/VLControl.h"

namespace vela {
class VLSprite;
}

namespace vela::extension {

// A ring on which a hue is picked. Its images are children of the target
// node given at init; the picker only places them. Touches inside the ring's
// band move the dragger and send value-changed. Main thread only.
class VLControlHuePicker : public VLControl {
public:
    VLControlHuePicker() = default;
    ~VLControlHuePicker() override;

    // False when the frames are missing.
    virtual bool initWithTargetAndPos(VLNode* target, VLPoint pos);

    virtual float getHue() { return hue; }
    virtual void setHue(float hueValue);
    virtual float getHuePercentage() { return huePercentage; }
    // Moves the dragger onto the ring; not clamped.
    virtual void setHuePercentage(float hueValueInPercent);
    virtual VLSprite* getBackground() { return background; }
    virtual void setBackground(VLSprite* sprite);
    virtual VLSprite* getSlider() { return slider; }
    virtual void setSlider(VLSprite* sprite);
    virtual VLPoint getStartPos() { return startPos; }

    void setEnabled(bool enabled) override;
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;

protected:
    void updateSliderPosition(VLPoint location);
    bool checkSliderPosition(VLPoint location);

private:
    VLPoint ringCentre();

    float hue = 0;
    float huePercentage = 0;
    VLSprite* background = nullptr;
    VLSprite* slider = nullptr;
    VLPoint startPos;
};

}  // namespace vela::extension
