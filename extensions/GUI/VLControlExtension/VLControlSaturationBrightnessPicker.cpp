/*
 * Maps a position inside a disc to a saturation and a brightness, and back. Touches are tested
 * against the disc in checkSliderPosition, while updateDraggerWithHSV computes a position from
 * given values; both end in updateSliderPosition, which places the dragger and stores the two
 * values. Only the touch path sends value-changed. All positions are in the coordinates of the
 * start position given at init.
 */
#include "GUI/VLControlExtension/VLControlSaturationBrightnessPicker.h"

#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <algorithm>
#include <cmath>

namespace vela::extension {

VLControlSaturationBrightnessPicker::~VLControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
    // These pointers are not retained here; the target's child list keeps the sprites alive, so
    // there is nothing to release.
    background = overlay = shadow = slider = nullptr;
}

bool VLControlSaturationBrightnessPicker::initWithTargetAndPos(VLNode* target, VLPoint pos)
{
    VL_RETURN_FALSE_IF(!target, "VLControlSaturationBrightnessPicker: no target");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    const VLPoint corner(0.0f, 0.0f);
    background = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerBackground.png", target, pos, corner);
    overlay = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerOverlay.png", target, pos, corner);
    shadow = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerShadow.png", target, pos, corner);
    slider = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, VLPoint(0.5f, 0.5f));
    VL_RETURN_FALSE_IF(!background || !overlay || !shadow || !slider,
                       "VLControlSaturationBrightnessPicker: the picker's frames are not loaded");
    startPos = pos;
    boxPos = 35;
    // The value box starts boxPos in from the lower left corner and is half the background wide: a
    // width of 180 gives a box from 35 to 125 on each axis.
    boxSize = static_cast<int>(background->getContentSize().width / 2);
    return true;
}

VLPoint VLControlSaturationBrightnessPicker::discCentre()
{
    const VLSize size = background->boundingBox().size;
    return VLPoint(startPos.x + size.width * 0.5f, startPos.y + size.height * 0.5f);
}

void VLControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (slider) {
        slider->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlSaturationBrightnessPicker::updateWithHSV(HSV hsv)
{
    // Saturation and value are forced to full, so the tint depends on the hue alone and the
    // dragger stays where it is.
    const RGBA rgb = VLControlUtils::RGBfromHSV(HSV{hsv.h, 1.0, 1.0});
    background->setColor(
        vlc3(static_cast<uint8_t>(rgb.r * 255), static_cast<uint8_t>(rgb.g * 255), static_cast<uint8_t>(rgb.b * 255)));
}

void VLControlSaturationBrightnessPicker::updateDraggerWithHSV(HSV hsv)
{
    // Saturation falls from left to right and brightness rises from bottom to top. With a box size
    // of 90, saturation 0.25 and value 0.5 land at 35 + 67.5 = 102.5 across and 35 + 45 = 80 up
    // from the start position.
    updateSliderPosition(VLPoint(static_cast<float>(startPos.x + boxPos + boxSize * (1 - hsv.s)),
                                 static_cast<float>(startPos.y + boxPos + boxSize * hsv.v)));
}

void VLControlSaturationBrightnessPicker::updateSliderPosition(VLPoint location)
{
    const VLPoint centre = discCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const float limit = background->boundingBox().size.width * 0.5f;
    // Touches arrive already inside the disc, so this pull back to the rim acts on positions
    // computed from an HSV colour.
    if (distance > limit) {
        location.x = centre.x + limit * std::cos(angle);
        location.y = centre.y - limit * std::sin(-angle);
    }
    // The dragger is placed before the clamp to the box, so it can stand anywhere in the disc
    // while the values stop at the box's edges.
    slider->setPosition(location);

    // The x range ends one unit before the y range, so a touch never reaches saturation 0.
    const float left = startPos.x + boxPos;
    const float bottom = startPos.y + boxPos;
    location.x = std::max(left, std::min(location.x, left + boxSize - 1));
    location.y = std::max(bottom, std::min(location.y, bottom + boxSize));
    // With a box size of 90 the furthest x is 89 from the left, so the lowest saturation is 1 -
    // 89/90, about 0.011.
    saturation = 1.0f - std::fabs((left - location.x) / boxSize);
    brightness = std::fabs((bottom - location.y) / boxSize);
}

bool VLControlSaturationBrightnessPicker::checkSliderPosition(VLPoint location)
{
    const VLPoint centre = discCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) <= background->boundingBox().size.width * 0.5f) {
        updateSliderPosition(location);
        sendActionsForControlEvents(VLControlEventValueChanged);
        return true;
    }
    return false;
}

bool VLControlSaturationBrightnessPicker::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isEnabled() || !isVisible()) {
        return false;
    }
    return checkSliderPosition(getTouchLocation(touch));
}

void VLControlSaturationBrightnessPicker::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    // A move outside the disc is ignored, leaving the dragger and both values at the last point
    // inside.
    checkSliderPosition(getTouchLocation(touch));
}

}  // namespace vela::extension
