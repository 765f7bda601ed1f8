/*
 * Maps a horizontal touch position to a value and draws that value as a thumb position and a cut
 * progress image. Press and move both pass through locationFromTouch and valueForLocation into
 * setValue, which clamps, lays out and then sends the event. The background's width is the scale
 * for both directions, from touch to value and from value to thumb. The three sprites and a
 * non-empty range must be in place before the first setValue.
 */
#include "GUI/VLControlExtension/VLControlSlider.h"

#include "GUI/VLControlExtension/VLControlUtils.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouch.h"

#include <algorithm>

namespace vela::extension {

VLControlSlider::~VLControlSlider()
{
    vlReleaseNull(thumbSprite);
    vlReleaseNull(progressSprite);
    vlReleaseNull(backgroundSprite);
}

VLControlSlider* VLControlSlider::create(const char* bgFile, const char* progressFile, const char* thumbFile)
{
    // A file that fails to load gives a null sprite, which initWithSprites rejects.
    return create(VLSprite::create(bgFile), VLSprite::create(progressFile), VLSprite::create(thumbFile));
}

VLControlSlider* VLControlSlider::create(VLSprite* backgroundSprite, VLSprite* progressSprite, VLSprite* thumbSprite)
{
    auto* slider = new VLControlSlider();
    return vlAutoreleasedIfInit(slider, slider->initWithSprites(backgroundSprite, progressSprite, thumbSprite));
}

bool VLControlSlider::initWithSprites(VLSprite* background, VLSprite* progress, VLSprite* thumb)
{
    VL_RETURN_FALSE_IF(!background || !progress || !thumb, "VLControlSlider: a sprite is missing");
    if (!VLControl::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);

    // The union makes the control as tall as the taller image: a 200 by 10 background and a 20 by
    // 30 thumb centred on the same point give 200 by 30. It uses the positions the sprites arrive
    // with, before they are placed below.
    const VLRect box = VLControlUtils::VLRectUnion(background->boundingBox(), thumb->boundingBox());
    setContentSize(box.size);
    background->setAnchorPoint(VLPoint(0.5f, 0.5f));
    background->setPosition(VLPoint(box.size.width / 2, box.size.height / 2));
    addChild(background);
    // Anchored at its left edge, the progress image keeps its start in place while needsLayout
    // changes its width.
    progress->setAnchorPoint(VLPoint(0.0f, 0.5f));
    progress->setPosition(VLPoint(0.0f, box.size.height / 2));
    addChild(progress);
    thumb->setPosition(VLPoint(0.0f, box.size.height / 2));
    addChild(thumb);

    // The allowed range starts as the whole range, so that touches reach every value.
    minimumValue = minimumAllowedValue = 0.0f;
    maximumValue = maximumAllowedValue = 1.0f;
    setValue(minimumValue);
    return true;
}

// Swaps only the retained reference. Adding the sprite as a child is a separate step, as in
// initWithSprites.
void VLControlSlider::setThumbSprite(VLSprite* sprite)
{
    vlSetRetained(thumbSprite, sprite);
}

void VLControlSlider::setProgressSprite(VLSprite* sprite)
{
    vlSetRetained(progressSprite, sprite);
}

void VLControlSlider::setBackgroundSprite(VLSprite* sprite)
{
    vlSetRetained(backgroundSprite, sprite);
}

void VLControlSlider::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (thumbSprite) {
        thumbSprite->setOpacity(enabled ? 255 : 128);
    }
}

void VLControlSlider::setValue(float wanted)
{
    value = std::max(minimumValue, std::min(wanted, maximumValue));
    // The layout comes before the event, so listeners find the thumb already at the new value.
    needsLayout();
    sendActionsForControlEvents(VLControlEventValueChanged);
}

void VLControlSlider::setMinimumValue(float minimum)
{
    minimumValue = minimum;
    minimumAllowedValue = minimum;
    if (minimumValue >= maximumValue) {
        maximumValue = minimumValue + 1.0f;
    }
    // Setting the current value again clamps it into the new range and moves the thumb, whose
    // place depends on the range even when the value stays. A value of 2 with a new minimum of 5
    // becomes 5.
    setValue(value);
}

void VLControlSlider::setMaximumValue(float maximum)
{
    maximumValue = maximum;
    maximumAllowedValue = maximum;
    if (maximumValue <= minimumValue) {
        // Keeps the range non-empty for the division in needsLayout: a maximum of 4 against a
        // minimum of 6 makes the minimum 3.
        minimumValue = maximumValue - 1.0f;
    }
    setValue(value);
}

bool VLControlSlider::isTouchInside(VLTouch* touch)
{
    // boundingBox is in the parent's space, so the touch is converted to that space too; the
    // slider must have a parent here.
    const VLPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    VLRect box = boundingBox();
    // The thumb's centre can stand at either end, so half of it sticks out there. A thumb 20 wide
    // adds 10 on each side.
    box.size.width += thumbSprite->getContentSize().width;
    box.origin.x -= thumbSprite->getContentSize().width / 2;
    return box.containsPoint(location);
}

VLPoint VLControlSlider::locationFromTouch(VLTouch* touch)
{
    VLPoint location = convertToNodeSpace(touch->getLocation());
    location.x = std::max(0.0f, std::min(location.x, backgroundSprite->getContentSize().width));
    return location;
}

// Scales x to the range, then limits it to the allowed values. With a background 200 wide and a
// range of 0 to 10, x = 50 gives 2.5; a minimum allowed value of 4 raises that to 4.
float VLControlSlider::valueForLocation(VLPoint location)
{
    const float percent = location.x / backgroundSprite->getContentSize().width;
    const float at = minimumValue + percent * (maximumValue - minimumValue);
    return std::max(std::min(at, maximumAllowedValue), minimumAllowedValue);
}

bool VLControlSlider::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    sliderBegan(locationFromTouch(touch));
    return true;
}

void VLControlSlider::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    sliderMoved(locationFromTouch(touch));
}

void VLControlSlider::vlTouchEnded(VLTouch*, VLEvent*)
{
    sliderEnded(VLPointZero);
}

void VLControlSlider::sliderBegan(VLPoint location)
{
    setSelected(true);
    thumbSprite->setColor(vlGRAY);
    setValue(valueForLocation(location));
}

void VLControlSlider::sliderMoved(VLPoint location)
{
    setValue(valueForLocation(location));
}

// The release settles the value where the thumb stands, not where the finger left.
void VLControlSlider::sliderEnded(VLPoint)
{
    // The thumb's position gives back the current value, now held to the allowed range: if code
    // set 0.9 during the touch and the maximum allowed is 0.5, the release brings it to 0.5.
    if (isSelected()) {
        setValue(valueForLocation(thumbSprite->getPosition()));
    }
    thumbSprite->setColor(vlWHITE);
    setSelected(false);
}

void VLControlSlider::needsLayout()
{
    // A layout asked for before init has set the sprites does nothing.
    if (!thumbSprite || !backgroundSprite || !progressSprite) {
        return;
    }
    const float percent = (value - minimumValue) / (maximumValue - minimumValue);
    VLPoint position = thumbSprite->getPosition();
    position.x = percent * backgroundSprite->getContentSize().width;
    thumbSprite->setPosition(position);
    // The progress image is cut at the thumb, not scaled.
    VLRect rect = progressSprite->getTextureRect();
    // The cut is measured on the background's scale, so the progress image should be as wide as
    // the background. Half the range on a width of 200 shows the first 100 units.
    rect.size.width = position.x;
    progressSprite->setTextureRect(rect, progressSprite->isTextureRectRotated(), rect.size);
}

}  // namespace vela::extension
