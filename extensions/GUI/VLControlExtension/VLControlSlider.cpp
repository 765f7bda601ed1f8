#include "GUI/VLControlExtension/VLControlSlider.h"

#include "GUI/VLControlExtension/VLControlUtils.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouch.h"

#include <algorithm>

namespace vela::extension {

VLControlSlider::~VLControlSlider()
{
    vlReleaseNull(_thumbSprite);
    vlReleaseNull(_progressSprite);
    vlReleaseNull(_backgroundSprite);
}

VLControlSlider* VLControlSlider::create(const char* bgFile, const char* progressFile, const char* thumbFile)
{
    return create(VLSprite::create(bgFile), VLSprite::create(progressFile), VLSprite::create(thumbFile));
}

VLControlSlider* VLControlSlider::create(VLSprite* backgroundSprite, VLSprite* progressSprite, VLSprite* thumbSprite)
{
    auto* slider = new VLControlSlider();
    return vlAutoreleasedIfInit(slider, slider->initWithSprites(backgroundSprite, progressSprite, thumbSprite));
}

bool VLControlSlider::initWithSprites(VLSprite* backgroundSprite, VLSprite* progressSprite, VLSprite* thumbSprite)
{
    VL_RETURN_FALSE_IF(!backgroundSprite || !progressSprite || !thumbSprite, "VLControlSlider: a sprite is missing");
    if (!VLControl::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    setBackgroundSprite(backgroundSprite);
    setProgressSprite(progressSprite);
    setThumbSprite(thumbSprite);

    const VLRect box = VLControlUtils::VLRectUnion(backgroundSprite->boundingBox(), thumbSprite->boundingBox());
    setContentSize(box.size);
    backgroundSprite->setAnchorPoint(VLPoint(0.5f, 0.5f));
    backgroundSprite->setPosition(VLPoint(box.size.width / 2, box.size.height / 2));
    addChild(backgroundSprite);
    progressSprite->setAnchorPoint(VLPoint(0.0f, 0.5f));
    progressSprite->setPosition(VLPoint(0.0f, box.size.height / 2));
    addChild(progressSprite);
    thumbSprite->setPosition(VLPoint(0.0f, box.size.height / 2));
    addChild(thumbSprite);

    // The allowed range starts as the whole range, so that touches reach every value.
    _minimumValue = minimumAllowedValue = 0.0f;
    _maximumValue = maximumAllowedValue = 1.0f;
    setValue(_minimumValue);
    return true;
}

void VLControlSlider::setThumbSprite(VLSprite* sprite)
{
    vlSetRetained(_thumbSprite, sprite);
}

void VLControlSlider::setProgressSprite(VLSprite* sprite)
{
    vlSetRetained(_progressSprite, sprite);
}

void VLControlSlider::setBackgroundSprite(VLSprite* sprite)
{
    vlSetRetained(_backgroundSprite, sprite);
}

void VLControlSlider::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (_thumbSprite) {
        _thumbSprite->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlSlider::setValue(float value)
{
    _value = std::max(_minimumValue, std::min(value, _maximumValue));
    needsLayout();
    sendActionsForControlEvents(VLControlEventValueChanged);
}

void VLControlSlider::setMinimumValue(float value)
{
    _minimumValue = value;
    minimumAllowedValue = value;
    if (_minimumValue >= _maximumValue) {
        _maximumValue = _minimumValue + 1.0f;
    }
    setValue(_value);
}

void VLControlSlider::setMaximumValue(float value)
{
    _maximumValue = value;
    maximumAllowedValue = value;
    if (_maximumValue <= _minimumValue) {
        _minimumValue = _maximumValue - 1.0f;
    }
    setValue(_value);
}

bool VLControlSlider::isTouchInside(VLTouch* touch)
{
    const VLPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    VLRect box = boundingBox();
    box.size.width += _thumbSprite->getContentSize().width;
    box.origin.x -= _thumbSprite->getContentSize().width / 2;
    return box.containsPoint(location);
}

VLPoint VLControlSlider::locationFromTouch(VLTouch* touch)
{
    VLPoint location = convertToNodeSpace(touch->getLocation());
    location.x = std::max(0.0f, std::min(location.x, _backgroundSprite->getContentSize().width));
    return location;
}

float VLControlSlider::valueForLocation(VLPoint location)
{
    const float percent = location.x / _backgroundSprite->getContentSize().width;
    const float value = _minimumValue + percent * (_maximumValue - _minimumValue);
    return std::max(std::min(value, maximumAllowedValue), minimumAllowedValue);
}

bool VLControlSlider::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    setSelected(true);
    _thumbSprite->setColor(vlGRAY);
    setValue(valueForLocation(locationFromTouch(touch)));
    return true;
}

void VLControlSlider::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    setValue(valueForLocation(locationFromTouch(touch)));
}

void VLControlSlider::vlTouchEnded(VLTouch*, VLEvent*)
{
    if (isSelected()) {
        setValue(valueForLocation(_thumbSprite->getPosition()));
    }
    _thumbSprite->setColor(vlWHITE);
    setSelected(false);
}

void VLControlSlider::needsLayout()
{
    if (!_thumbSprite || !_backgroundSprite || !_progressSprite) {
        return;
    }
    const float percent = (_value - _minimumValue) / (_maximumValue - _minimumValue);
    VLPoint position = _thumbSprite->getPosition();
    position.x = percent * _backgroundSprite->getContentSize().width;
    _thumbSprite->setPosition(position);
    // The progress image is cut at the thumb, not scaled.
    VLRect rect = _progressSprite->getTextureRect();
    rect.size.width = position.x;
    _progressSprite->setTextureRect(rect, _progressSprite->isTextureRectRotated(), rect.size);
}

}  // namespace vela::extension
