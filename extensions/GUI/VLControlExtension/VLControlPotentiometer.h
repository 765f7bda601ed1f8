#pragma once

#include "GUI/VLControlExtension/VLControl.h"

namespace vela {
class VLProgressTimer;
class VLSprite;
}  // namespace vela

namespace vela::extension {

// A round knob: the value follows the angle the touch sweeps around the
// centre (a full clockwise turn runs through the whole range), shown by a
// progress timer and a turning thumb. Main thread only.
class VLControlPotentiometer : public VLControl {
public:
    VLControlPotentiometer() = default;
    ~VLControlPotentiometer() override;

    // Null when an image cannot be loaded or the init fails.
    static VLControlPotentiometer* create(const char* backgroundFile, const char* progressFile, const char* thumbFile);
    bool initWithTrackSprite_ProgressTimer_ThumbSprite(VLSprite* trackSprite, VLProgressTimer* progressTimer,
                                                       VLSprite* thumbSprite);

    // Clamped to [minimum, maximum]; always sends value-changed.
    void setValue(float value);
    float getValue() { return value; }
    // Moves the value to the (new) maximum.
    void setMinimumValue(float minimumValue);
    float getMinimumValue() { return minimumValue; }
    // Moves the value to the (new) minimum.
    void setMaximumValue(float maximumValue);
    float getMaximumValue() { return maximumValue; }

    virtual VLSprite* getThumbSprite() { return thumbSprite; }
    virtual void setThumbSprite(VLSprite* sprite);
    virtual VLProgressTimer* getProgressTimer() { return progressTimer; }
    virtual void setProgressTimer(VLProgressTimer* timer);
    virtual VLPoint getPreviousLocation() { return previousLocation; }
    virtual void setPreviousLocation(VLPoint location) { previousLocation = location; }

    void setEnabled(bool enabled) override;
    // Within half the smaller side of the centre.
    bool isTouchInside(VLTouch* touch) override;
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;

    float distanceBetweenPointAndPoint(VLPoint point1, VLPoint point2);
    // Clockwise degrees from the line B to the line A.
    float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(VLPoint beginLineA, VLPoint endLineA,
                                                                             VLPoint beginLineB, VLPoint endLineB);

private:
    void potentiometerBegan(VLPoint location);
    void potentiometerMoved(VLPoint location);
    void potentiometerEnded(VLPoint location);

    VLSprite* thumbSprite = nullptr;
    VLProgressTimer* progressTimer = nullptr;
    VLPoint previousLocation;
    float value = 0;
    float minimumValue = 0;
    float maximumValue = 0;
};

}  // namespace vela::extension
