/*
 * Converts between a point on a ring and a hue in degrees, in both directions. A touch that passes
 * checkSliderPosition becomes an angle around ringCentre, then goes through setHue to
 * setHuePercentage, which keeps hue and huePercentage in step and places the dragger;
 * value-changed follows. Setting the hue from code takes the same route but sends nothing. Placing
 * the dragger reads the background's size, so initWithTargetAndPos must have succeeded first.
 */
#include "GUI/VLControlExtension/VLControlHuePicker.h"

#include "GUI/VLControlExtension/VLControlUtils.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <cmath>

namespace vela::extension {

VLControlHuePicker::~VLControlHuePicker()
{
    removeAllChildrenWithCleanup(true);
    vlReleaseNull(background);
    vlReleaseNull(slider);
}

bool VLControlHuePicker::initWithTargetAndPos(VLNode* target, VLPoint pos)
{
    VL_RETURN_FALSE_IF(!target, "VLControlHuePicker: no target");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    setBackground(
        VLControlUtils::addSpriteToTargetWithPosAndAnchor("huePickerBackground.png", target, pos, VLPoint(0.0f, 0.0f)));
    setSlider(VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, VLPoint(0.5f, 0.5f)));
    VL_RETURN_FALSE_IF(!background || !slider, "VLControlHuePicker: the picker's frames are not loaded");
    slider->setPosition(VLPoint(pos.x, pos.y + background->boundingBox().size.height * 0.5f));
    startPos = pos;
    hue = 0.0f;
    huePercentage = 0.0f;
    return true;
}

void VLControlHuePicker::setBackground(VLSprite* sprite)
{
    vlSetRetained(background, sprite);
}

void VLControlHuePicker::setSlider(VLSprite* sprite)
{
    vlSetRetained(slider, sprite);
}

void VLControlHuePicker::setHue(float hueValue)
{
    hue = hueValue;
    setHuePercentage(hue / 360.0f);
}

VLPoint VLControlHuePicker::ringCentre()
{
    const VLSize size = background->boundingBox().size;
    return VLPoint(startPos.x + size.width * 0.5f, startPos.y + size.height * 0.5f);
}

void VLControlHuePicker::setHuePercentage(float hueValueInPercent)
{
    huePercentage = hueValueInPercent;
    hue = huePercentage * 360.0f;
    // Half a turn is subtracted because hue 0 lies at the left of the ring. At 0.25 the angle is
    // 90 - 180 = -90 degrees, straight below the centre.
    const float radius = background->boundingBox().size.width * 0.5f - 15;
    const float angle = (huePercentage * 360.0f - 180.0f) * 0.017453292f;
    const VLPoint centre = ringCentre();
    slider->setPosition(VLPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)));
}

void VLControlHuePicker::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (slider) {
        slider->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlHuePicker::updateSliderPosition(VLPoint location)
{
    const VLPoint centre = ringCentre();
    // atan2 gives -180 to 180 degrees; adding 180 makes that a hue from 0 to 360 and matches the
    // shift in setHuePercentage. A touch straight above the centre gives 90 + 180 = 270.
    const float angle = std::atan2(location.y - centre.y, location.x - centre.x) * 57.29578f + 180.0f;
    setHue(angle);
    sendActionsForControlEvents(VLControlEventValueChanged);
}

bool VLControlHuePicker::checkSliderPosition(VLPoint location)
{
    const float distance = std::sqrt(std::pow(location.x + 10, 2) + std::pow(location.y, 2));
    if (distance > 59 && distance < 80) {
        updateSliderPosition(location);
        return true;
    }
    return false;
}

bool VLControlHuePicker::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isEnabled() || !isVisible()) {
        return false;
    }
    return checkSliderPosition(getTouchLocation(touch));
}

void VLControlHuePicker::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    // The result is dropped: a move off the band keeps the last hue, and the drag resumes once the
    // finger is back on it.
    checkSliderPosition(getTouchLocation(touch));
}

}  // namespace vela::extension
