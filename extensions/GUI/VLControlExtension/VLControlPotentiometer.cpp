#include "GUI/VLControlExtension/VLControlPotentiometer.h"

#include "misc_nodes/VLProgressTimer.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <algorithm>
#include <cmath>

namespace vela::extension {

VLControlPotentiometer::~VLControlPotentiometer()
{
    vlReleaseNull(_thumbSprite);
    vlReleaseNull(_progressTimer);
}

VLControlPotentiometer* VLControlPotentiometer::create(const char* backgroundFile, const char* progressFile,
                                                       const char* thumbFile)
{
    VLSprite* track = VLSprite::create(backgroundFile);
    VLSprite* progress = VLSprite::create(progressFile);
    VLSprite* thumb = VLSprite::create(thumbFile);
    VL_RETURN_NULL_IF(!track || !progress || !thumb, "VLControlPotentiometer: an image could not be loaded");
    auto* potentiometer = new VLControlPotentiometer();
    return vlAutoreleasedIfInit(potentiometer, potentiometer->initWithTrackSprite_ProgressTimer_ThumbSprite(
                                                   track, VLProgressTimer::create(progress), thumb));
}

bool VLControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(VLSprite* trackSprite,
                                                                           VLProgressTimer* progressTimer,
                                                                           VLSprite* thumbSprite)
{
    VL_RETURN_FALSE_IF(!trackSprite || !progressTimer || !thumbSprite, "VLControlPotentiometer: a part is missing");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    setProgressTimer(progressTimer);
    setThumbSprite(thumbSprite);
    thumbSprite->setPosition(progressTimer->getPosition());
    addChild(thumbSprite, 2);
    addChild(progressTimer, 1);
    addChild(trackSprite);
    setContentSize(trackSprite->getContentSize());
    _minimumValue = 0.0f;
    _maximumValue = 1.0f;
    setValue(_minimumValue);
    return true;
}

void VLControlPotentiometer::setThumbSprite(VLSprite* sprite)
{
    vlSetRetained(_thumbSprite, sprite);
}

void VLControlPotentiometer::setProgressTimer(VLProgressTimer* timer)
{
    vlSetRetained(_progressTimer, timer);
}

void VLControlPotentiometer::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (_thumbSprite) {
        _thumbSprite->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlPotentiometer::setValue(float value)
{
    _value = std::max(_minimumValue, std::min(value, _maximumValue));
    const float percent = (_value - _minimumValue) / (_maximumValue - _minimumValue);
    _progressTimer->setPercentage(percent * 100.0f);
    _thumbSprite->setRotation(percent * 360.0f);
    sendActionsForControlEvents(VLControlEventValueChanged);
}

void VLControlPotentiometer::setMinimumValue(float minimumValue)
{
    _minimumValue = minimumValue;
    if (_minimumValue >= _maximumValue) {
        _maximumValue = _minimumValue + 1.0f;
    }
    setValue(_maximumValue);
}

void VLControlPotentiometer::setMaximumValue(float maximumValue)
{
    _maximumValue = maximumValue;
    if (_maximumValue <= _minimumValue) {
        _minimumValue = _maximumValue - 1.0f;
    }
    setValue(_minimumValue);
}

bool VLControlPotentiometer::isTouchInside(VLTouch* touch)
{
    const float distance = distanceBetweenPointAndPoint(_progressTimer->getPosition(), getTouchLocation(touch));
    return distance < std::min(getContentSize().width / 2, getContentSize().height / 2);
}

bool VLControlPotentiometer::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    previousLocation = getTouchLocation(touch);
    setSelected(true);
    _thumbSprite->setColor(vlGRAY);
    return true;
}

void VLControlPotentiometer::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    potentiometerMoved(getTouchLocation(touch));
}

void VLControlPotentiometer::vlTouchEnded(VLTouch*, VLEvent*)
{
    _thumbSprite->setColor(vlWHITE);
    setSelected(false);
}

void VLControlPotentiometer::potentiometerMoved(VLPoint location)
{
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        _progressTimer->getPosition(), location, _progressTimer->getPosition(), previousLocation);
    // The shorter way round, so crossing the 180 degree line does not jump.
    if (angle > 180) {
        angle -= 360;
    } else if (angle < -180) {
        angle += 360;
    }
    setValue(_value + angle / 360.0f * (_maximumValue - _minimumValue));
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
    const double a = std::atan2(endLineA.x - beginLineA.x, endLineA.y - beginLineA.y);
    const double b = std::atan2(endLineB.x - beginLineB.x, endLineB.y - beginLineB.y);
    return static_cast<float>((a - b) * 180.0 / M_PI);
}

}  // namespace vela::extension
