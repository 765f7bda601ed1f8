#pragma once

#include "GUI/VLControlExtension/VLControl.h"

namespace vela {
class VLSprite;
}

namespace vela::extension {

// A horizontal slider of float values: a background, a progress image cut
// at the thumb and the thumb. A touch anywhere on it (widened by the thumb)
// sets the value; every set value sends a value-changed event. The allowed
// range limits only values taken from touches. Main thread only.
class VLControlSlider : public VLControl {
public:
    VLControlSlider() = default;
    ~VLControlSlider() override;

    // Null when a sprite is missing or the init fails.
    static VLControlSlider* create(const char* bgFile, const char* progressFile, const char* thumbFile);
    static VLControlSlider* create(VLSprite* backgroundSprite, VLSprite* progressSprite, VLSprite* thumbSprite);

    virtual bool initWithSprites(VLSprite* backgroundSprite, VLSprite* progressSprite, VLSprite* thumbSprite);

    virtual float getValue() { return value; }
    // Clamped to [minimum, maximum].
    virtual void setValue(float value);
    virtual float getMinimumValue() { return minimumValue; }
    // Also the minimum allowed value; a minimum at or above the maximum moves the maximum to minimum + 1.
    virtual void setMinimumValue(float value);
    virtual float getMaximumValue() { return maximumValue; }
    virtual void setMaximumValue(float value);
    virtual float getMinimumAllowedValue() { return minimumAllowedValue; }
    virtual void setMinimumAllowedValue(float allowed) { minimumAllowedValue = allowed; }
    virtual float getMaximumAllowedValue() { return maximumAllowedValue; }
    virtual void setMaximumAllowedValue(float allowed) { maximumAllowedValue = allowed; }
    virtual VLSprite* getThumbSprite() { return thumbSprite; }
    virtual void setThumbSprite(VLSprite* sprite);
    virtual VLSprite* getProgressSprite() { return progressSprite; }
    virtual void setProgressSprite(VLSprite* sprite);
    virtual VLSprite* getBackgroundSprite() { return backgroundSprite; }
    virtual void setBackgroundSprite(VLSprite* sprite);

    void setEnabled(bool enabled) override;
    void needsLayout() override;
    bool isTouchInside(VLTouch* touch) override;
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;

    // The touch in the slider's space, x clamped to the background's width.
    VLPoint locationFromTouch(VLTouch* touch);

protected:
    // The three steps of a touch, each given the touch in the slider's space.
    void sliderBegan(VLPoint location);
    void sliderMoved(VLPoint location);
    void sliderEnded(VLPoint location);
    float valueForLocation(VLPoint location);

private:
    float value = 0;
    float minimumValue = 0;
    float maximumValue = 0;
    float minimumAllowedValue = 0;
    float maximumAllowedValue = 0;
    VLSprite* thumbSprite = nullptr;
    VLSprite* progressSprite = nullptr;
    VLSprite* backgroundSprite = nullptr;
};

}  // namespace vela::extension
