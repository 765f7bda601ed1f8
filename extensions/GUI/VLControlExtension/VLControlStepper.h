#pragma once

#include "GUI/VLControlExtension/VLControl.h"

namespace vela {
class VLLabelTTF;
class VLSprite;
}  // namespace vela

namespace vela::extension {

typedef enum {
    kVLControlStepperPartMinus,
    kVLControlStepperPartPlus,
    kVLControlStepperPartNone,
} VLControlStepperPart;

// A minus and a plus part that step a double value. A release inside steps
// once; holding a part repeats steps from the node's scheduler (after 0.45 s,
// then every 0.15 s, slowly for the first four, then on every call). Values
// beyond the range clamp, or wrap to the other end. Main thread only.
class VLControlStepper : public VLControl {
public:
    VLControlStepper() = default;
    ~VLControlStepper() override;

    // Null when a sprite is missing or the init fails.
    static VLControlStepper* create(VLSprite* minusSprite, VLSprite* plusSprite);
    virtual bool initWithMinusSpriteAndPlusSprite(VLSprite* minusSprite, VLSprite* plusSprite);

    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double minimumValue);
    virtual void setMaximumValue(double maximumValue);
    virtual void setValue(double value);
    virtual double getValue() { return value; }
    virtual void setStepValue(double step) { stepValue = step; }
    // Sends value-changed when asked, also for an unchanged value.
    virtual void setValueWithSendingEvent(double value, bool send);
    virtual bool isContinuous() { return continuous; }
    virtual VLSprite* getMinusSprite() { return minusSprite; }
    virtual void setMinusSprite(VLSprite* sprite);
    virtual VLSprite* getPlusSprite() { return plusSprite; }
    virtual void setPlusSprite(VLSprite* sprite);
    virtual VLLabelTTF* getMinusLabel() { return minusLabel; }
    virtual void setMinusLabel(VLLabelTTF* label);
    virtual VLLabelTTF* getPlusLabel() { return plusLabel; }
    virtual void setPlusLabel(VLLabelTTF* label);

    // One autorepeat call.
    void update(float dt) override;
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;

    VLControlStepperPart getTouchedPart() const { return touchedPart; }

protected:
    void updateLayoutUsingTouchLocation(VLPoint location);
    void startAutorepeat();
    void stopAutorepeat();

private:
    void whitenParts();

    VLSprite* minusSprite = nullptr;
    VLSprite* plusSprite = nullptr;
    VLLabelTTF* minusLabel = nullptr;
    VLLabelTTF* plusLabel = nullptr;
    double value = 0;
    bool continuous = false;
    bool autorepeat = false;
    bool wraps = false;
    double minimumValue = 0;
    double maximumValue = 0;
    double stepValue = 0;
    bool touchInsideFlag = false;
    VLControlStepperPart touchedPart = kVLControlStepperPartNone;
    int autorepeatCount = 0;
};

}  // namespace vela::extension
