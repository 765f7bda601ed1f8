#pragma once

#include "GUI/VLControlExtension/VLControl.h"
#include "actions/VLActionTween.h"
#include "sprite_nodes/VLSprite.h"

namespace vela {
class VLLabelTTF;
class VLTexture2D;
}  // namespace vela

namespace vela::extension {

// The sliding strip of a switch (on image, off image, labels) rendered into
// a texture at each layout and drawn through the mask's alpha by a program
// of its own; the thumb is its child. The slider x position runs from the
// off position (negative) to the on position (0).
class VLControlSwitchSprite : public VLSprite, public VLActionTweenDelegate {
public:
    VLControlSwitchSprite() = default;
    ~VLControlSwitchSprite() override;

    // False when the mask's texture cannot start a sprite or the program does not link.
    bool initWithMaskSprite(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite, VLSprite* thumbSprite,
                            VLLabelTTF* onLabel, VLLabelTTF* offLabel);
    void draw() override;
    void needsLayout();
    // Clamped to [off position, on position].
    void setSliderXPosition(float sliderXPosition);
    float getSliderXPosition() { return sliderXPosition; }
    // Any key moves the strip.
    void updateTweenAction(float value, const char* key) override;

    // The parts of the strip; the sprite and label setters retain the new
    // node and release the old one, and take effect at the next layout.
    virtual float getOnPosition() { return onPosition; }
    virtual void setOnPosition(float position) { onPosition = position; }
    virtual float getOffPosition() { return offPosition; }
    virtual void setOffPosition(float position) { offPosition = position; }
    virtual VLTexture2D* getMaskTexture() { return maskTexture; }
    virtual void setMaskTexture(VLTexture2D* texture);
    virtual int getTextureLocation() { return textureLocation; }
    virtual void setTextureLocation(int location) { textureLocation = location; }
    virtual int getMaskLocation() { return maskLocation; }
    virtual void setMaskLocation(int location) { maskLocation = location; }
    virtual VLSprite* getOnSprite() { return onSprite; }
    virtual void setOnSprite(VLSprite* sprite);
    virtual VLSprite* getOffSprite() { return offSprite; }
    virtual void setOffSprite(VLSprite* sprite);
    virtual VLSprite* getThumbSprite() { return thumbSprite; }
    virtual void setThumbSprite(VLSprite* sprite);
    virtual VLLabelTTF* getOnLabel() { return onLabel; }
    virtual void setOnLabel(VLLabelTTF* label);
    virtual VLLabelTTF* getOffLabel() { return offLabel; }
    virtual void setOffLabel(VLLabelTTF* label);

private:
    float sliderXPosition = 0;
    float onPosition = 0;
    float offPosition = 0;
    VLTexture2D* maskTexture = nullptr;
    int textureLocation = -1;
    int maskLocation = -1;
    VLSprite* onSprite = nullptr;
    VLSprite* offSprite = nullptr;
    VLSprite* thumbSprite = nullptr;
    VLLabelTTF* onLabel = nullptr;
    VLLabelTTF* offLabel = nullptr;
};

// An on/off switch. A tap toggles it; after a drag, a release at or right of
// the middle turns it on and left of it off. Every release sends one
// value-changed event. Main thread only.
class VLControlSwitch : public VLControl {
public:
    VLControlSwitch() = default;
    ~VLControlSwitch() override;

    // Null when a sprite is missing or the init fails.
    static VLControlSwitch* create(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite,
                                   VLSprite* thumbSprite);
    static VLControlSwitch* create(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite, VLSprite* thumbSprite,
                                   VLLabelTTF* onLabel, VLLabelTTF* offLabel);
    bool initWithMaskSprite(VLSprite* maskSprite, VLSprite* onSprite, VLSprite* offSprite, VLSprite* thumbSprite,
                            VLLabelTTF* onLabel = nullptr, VLLabelTTF* offLabel = nullptr);

    void setOn(bool isOn);
    // Animated: the strip slides over 0.2 s. Always sends value-changed.
    void setOn(bool isOn, bool animated);
    bool isOn() { return on; }
    bool hasMoved() { return moved; }
    // Only the flag and the opacity; the state stays.
    void setEnabled(bool enabled) override;
    VLControlSwitchSprite* getSwitchSprite() { return switchSprite; }

    VLPoint locationFromTouch(VLTouch* touch);
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

private:
    void finishTouch(VLTouch* touch);

    VLControlSwitchSprite* switchSprite = nullptr;
    float initialTouchXPosition = 0;
    bool moved = false;
    bool on = false;
};

}  // namespace vela::extension
