/*
 * Turns the sweep of a finger around a centre point into a clamped value. A press only records
 * where the finger is; each move measures the angle from that previous point, adds the matching
 * share of the range through setValue, and stores the new point for the next move. The timer's
 * position serves as the centre for both the hit test and the angles. setValue uses the timer and
 * the thumb without a check, so both must be set before it or a range setter is called.
 */
#include "GUI/VLControlExtension/VLControlPotentiometer.h"

#include "misc_nodes/VLProgressTimer.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <algorithm>
#include <cmath>

namespace vela::extension {

VLControlPotentiometer::~VLControlPotentiometer()
{
    vlReleaseNull(thumbSprite);
    vlReleaseNull(progressTimer);
}

VLControlPotentiometer* VLControlPotentiometer::create(const char* backgroundFile, const char* progressFile,
                                                       const char* thumbFile)
{
    VLSprite* track = VLSprite::create(backgroundFile);
    VLSprite* progress = VLSprite::create(progressFile);
    VLSprite* thumb = VLSprite::create(thumbFile);
    // The images are checked before the control is allocated, so a failed load leaves nothing to
    // free.
    VL_RETURN_NULL_IF(!track || !progress || !thumb, "VLControlPotentiometer: an image could not be loaded");
    auto* potentiometer = new VLControlPotentiometer();
    return vlAutoreleasedIfInit(potentiometer, potentiometer->initWithTrackSprite_ProgressTimer_ThumbSprite(
                                                   track, VLProgressTimer::create(progress), thumb));
}

bool VLControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(VLSprite* trackSprite,
                                                                           VLProgressTimer* timer, VLSprite* thumb)
{
    VL_RETURN_FALSE_IF(!trackSprite || !timer || !thumb, "VLControlPotentiometer: a part is missing");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    setProgressTimer(timer);
    setThumbSprite(thumb);
    // The thumb shares the timer's position because it turns about the same point from which
    // angles are measured.
    thumb->setPosition(timer->getPosition());
    addChild(thumb, 2);
    addChild(timer, 1);
    addChild(trackSprite);
    setContentSize(trackSprite->getContentSize());
    minimumValue = 0.0f;
    maximumValue = 1.0f;
    // This comes after the parts and the range are set: setValue uses both sprites, and with both
    // bounds still 0 it would divide by zero.
    setValue(minimumValue);
    return true;
}

void VLControlPotentiometer::setThumbSprite(VLSprite* sprite)
{
    vlSetRetained(thumbSprite, sprite);
}

void VLControlPotentiometer::setProgressTimer(VLProgressTimer* timer)
{
    vlSetRetained(progressTimer, timer);
}

void VLControlPotentiometer::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (thumbSprite) {
        thumbSprite->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlPotentiometer::setValue(float wanted)
{
    value = std::max(minimumValue, std::min(wanted, maximumValue));
    // The share of the range drives both displays. With a range of 10 to 30, a value of 15 gives
    // 0.25, so the timer shows 25 percent and the thumb turns 90 degrees.
    const float percent = (value - minimumValue) / (maximumValue - minimumValue);
    progressTimer->setPercentage(percent * 100.0f);
    thumbSprite->setRotation(percent * 360.0f);
    sendActionsForControlEvents(VLControlEventValueChanged);
}

void VLControlPotentiometer::setMinimumValue(float minimum)
{
    minimumValue = minimum;
    if (minimumValue >= maximumValue) {
        // The range must not be empty, since setValue divides by its width. A minimum of 5 against
        // a maximum of 1 makes the maximum 6.
        maximumValue = minimumValue + 1.0f;
    }
    setValue(maximumValue);
}

void VLControlPotentiometer::setMaximumValue(float maximum)
{
    maximumValue = maximum;
    if (maximumValue <= minimumValue) {
        // The same rule from the other side: a maximum of -2 against a minimum of 0 makes the
        // minimum -3.
        minimumValue = maximumValue - 1.0f;
    }
    setValue(minimumValue);
}

bool VLControlPotentiometer::isTouchInside(VLTouch* touch)
{
    const float distance = distanceBetweenPointAndPoint(progressTimer->getPosition(), getTouchLocation(touch));
    // The area is a circle, not the bounding box: a 120 by 100 track takes touches nearer than 50
    // to the centre.
    return distance < std::min(getContentSize().width / 2, getContentSize().height / 2);
}

bool VLControlPotentiometer::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    // The first move is measured from here, so the press itself does not change the value.
    previousLocation = getTouchLocation(touch);
    potentiometerBegan(previousLocation);
    return true;
}

void VLControlPotentiometer::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    potentiometerMoved(getTouchLocation(touch));
}

void VLControlPotentiometer::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    potentiometerEnded(getTouchLocation(touch));
}

void VLControlPotentiometer::potentiometerBegan(VLPoint)
{
    setSelected(true);
    thumbSprite->setColor(vlGRAY);
}

void VLControlPotentiometer::potentiometerEnded(VLPoint)
{
    thumbSprite->setColor(vlWHITE);
    setSelected(false);
}

// Adds the angle swept since the last point, as a fraction of a full turn, to the value. Going
// from 170 to -170 degrees gives a raw difference of -340, which becomes 20, so a range of 0 to 1
// rises by about 0.056.
void VLControlPotentiometer::potentiometerMoved(VLPoint location)
{
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        progressTimer->getPosition(), location, progressTimer->getPosition(), previousLocation);
    // The shorter way round, so crossing the 180 degree line does not jump.
    if (angle > 180) {
        angle -= 360;
    } else if (angle < -180) {
        angle += 360;
    }
    setValue(value + angle / 360.0f * (maximumValue - minimumValue));
    // The point advances even when setValue has clamped, so turning back from an end of the range
    // takes effect at once.
    previousLocation = location;
}

float VLControlPotentiometer::distanceBetweenPointAndPoint(VLPoint point1, VLPoint point2)
{
    const float dx = point1.x - point2.x;
    const float dy = point1.y - point2.y;
    return std::sqrt(dx * dx + dy * dy);
}

float VLControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(VLPoint beginLineA,
                                                                                                 VLPoint endLineA,
                                                                                                 VLPoint beginLineB,
                                                                                                 VLPoint endLineB)
{
    // x is passed before y, so 0 degrees points up and angles grow clockwise. With line B up and
    // line A to the right the result is 90. The difference of two such angles can go beyond 180
    // either way, which potentiometerMoved folds back.
    const double a = std::atan2(endLineA.x - beginLineA.x, endLineA.y - beginLineA.y);
    const double b = std::atan2(endLineB.x - beginLineB.x, endLineB.y - beginLineB.y);
    return static_cast<float>((a - b) * 180.0 / M_PI);
}

}  // namespace vela::extension
