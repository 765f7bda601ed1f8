#include "GUI/VLControlExtension/VLControlSaturationBrightnessPicker.h"

#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <algorithm>
#include <cmath>

namespace vela::extension {

VLControlSaturationBrightnessPicker::~VLControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
    _background = _overlay = _shadow = _slider = nullptr;
}

bool VLControlSaturationBrightnessPicker::initWithTargetAndPos(VLNode* target, VLPoint pos)
{
    VL_RETURN_FALSE_IF(!target, "VLControlSaturationBrightnessPicker: no target");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    const VLPoint corner(0.0f, 0.0f);
    _background = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerBackground.png", target, pos, corner);
    _overlay = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerOverlay.png", target, pos, corner);
    _shadow = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerShadow.png", target, pos, corner);
    _slider = VLControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, VLPoint(0.5f, 0.5f));
    VL_RETURN_FALSE_IF(!_background || !_overlay || !_shadow || !_slider,
                       "VLControlSaturationBrightnessPicker: the picker's frames are not loaded");
    _startPos = pos;
    boxPos = 35;
    boxSize = static_cast<int>(_background->getContentSize().width / 2);
    return true;
}

VLPoint VLControlSaturationBrightnessPicker::discCentre()
{
    const VLSize size = _background->boundingBox().size;
    return VLPoint(_startPos.x + size.width * 0.5f, _startPos.y + size.height * 0.5f);
}

void VLControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (_slider) {
        _slider->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlSaturationBrightnessPicker::updateWithHSV(HSV hsv)
{
    const RGBA rgb = VLControlUtils::RGBfromHSV(HSV{hsv.h, 1.0, 1.0});
    _background->setColor(
        vlc3(static_cast<uint8_t>(rgb.r * 255), static_cast<uint8_t>(rgb.g * 255), static_cast<uint8_t>(rgb.b * 255)));
}

void VLControlSaturationBrightnessPicker::updateDraggerWithHSV(HSV hsv)
{
    updateSliderPosition(VLPoint(static_cast<float>(_startPos.x + boxPos + boxSize * (1 - hsv.s)),
                                 static_cast<float>(_startPos.y + boxPos + boxSize * hsv.v)));
}

void VLControlSaturationBrightnessPicker::updateSliderPosition(VLPoint location)
{
    const VLPoint centre = discCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const float limit = _background->boundingBox().size.width * 0.5f;
    if (distance > limit) {
        location.x = centre.x + limit * std::cos(angle);
        location.y = centre.y - limit * std::sin(-angle);
    }
    _slider->setPosition(location);

    // The x range ends one unit before the y range, so a touch never reaches saturation 0.
    const float left = _startPos.x + boxPos;
    const float bottom = _startPos.y + boxPos;
    location.x = std::max(left, std::min(location.x, left + boxSize - 1));
    location.y = std::max(bottom, std::min(location.y, bottom + boxSize));
    _saturation = 1.0f - std::fabs((left - location.x) / boxSize);
    _brightness = std::fabs((bottom - location.y) / boxSize);
}

bool VLControlSaturationBrightnessPicker::checkSliderPosition(VLPoint location)
{
    const VLPoint centre = discCentre();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) <= _background->boundingBox().size.width * 0.5f) {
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
    checkSliderPosition(getTouchLocation(touch));
}

}  // namespace vela::extension
