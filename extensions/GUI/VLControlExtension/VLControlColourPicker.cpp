/*
 * Shows a panel with a hue picker and a saturation and brightness picker, and keeps the chosen
 * colour as one HSV value between them. A change in either sub-picker arrives through its
 * value-changed event, updates its part of the HSV, becomes the layer's RGB colour and is reported
 * to this control's own listeners. A colour set from code runs the other way, from RGB to HSV and
 * on to both sub-pickers. Both must exist before a colour is set, as the update methods use them
 * unchecked.
 */
#include "GUI/VLControlExtension/VLControlColourPicker.h"

#include "GUI/VLControlExtension/VLControlHuePicker.h"
#include "GUI/VLControlExtension/VLControlSaturationBrightnessPicker.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

namespace vela::extension {

namespace {
constexpr const char* kSheet = "extensions/VLControlColourPickerSpriteSheet.plist";

// Made and initialised with the one reference the colour picker keeps; null when init fails.
template <typename Picker>
Picker* makePicker(VLNode* target, VLPoint pos)
{
    auto* picker = new Picker();
    if (!picker->initWithTargetAndPos(target, pos)) {
        picker->release();
        return nullptr;
    }
    return picker;
}
}  // namespace

VLControlColourPicker::~VLControlColourPicker()
{
    // Detaching comes before vlReleaseNull, which clears the pointers this loop needs. After a
    // failed init some of them are still null.
    for (VLNode* node :
         {static_cast<VLNode*>(background), static_cast<VLNode*>(huePicker), static_cast<VLNode*>(colourPicker)}) {
        if (node) {
            node->removeFromParentAndCleanup(true);
        }
    }
    vlReleaseNull(background);
    vlReleaseNull(huePicker);
    vlReleaseNull(colourPicker);
}

VLControlColourPicker* VLControlColourPicker::create()
{
    auto* picker = new VLControlColourPicker();
    return vlAutoreleasedIfInit(picker, picker->init());
}

bool VLControlColourPicker::init()
{
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    VLSpriteFrameCache* frames = VLSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    VLSpriteFrame* panel = frames->spriteFrameByName("menuColourPanelBackground.png");
    // This lookup doubles as the test that the sheet has loaded; the background made from the same
    // frame is used below without a check of its own.
    VL_RETURN_FALSE_IF(!panel, "VLControlColourPicker: the frames of %s are not loaded", kSheet);
    VLSpriteBatchNode* spriteSheet = VLSpriteBatchNode::createWithTexture(panel->getTexture());
    addChild(spriteSheet);

    hsv = HSV{0, 0, 0};
    setBackground(VLControlUtils::addSpriteToTargetWithPosAndAnchor("menuColourPanelBackground.png", spriteSheet,
                                                                    VLPointZero, VLPoint(0.5f, 0.5f)));
    const VLSize panelSize = background->getContentSize();
    // The background is centred on its position, so half its size leads to the lower left corner.
    // A 200 x 200 panel at (0, 0) has its corner at (-100, -100), which puts the hue picker at
    // (-92, -92).
    const VLPoint corner = background->getPosition() - VLPoint(panelSize.width / 2, panelSize.height / 2);
    // Assigned directly, since makePicker hands over its reference; setHuePicker would add a
    // second one.
    huePicker = makePicker<VLControlHuePicker>(spriteSheet, corner + VLPoint(8, 8));
    colourPicker = makePicker<VLControlSaturationBrightnessPicker>(spriteSheet, corner + VLPoint(28, 28));
    VL_RETURN_FALSE_IF(!huePicker || !colourPicker, "VLControlColourPicker: a sub-picker could not be made");

    huePicker->addTargetWithActionForControlEvents(
        this, vlcontrol_selector(VLControlColourPicker::hueSliderValueChanged), VLControlEventValueChanged);
    colourPicker->addTargetWithActionForControlEvents(
        this, vlcontrol_selector(VLControlColourPicker::colourSliderValueChanged), VLControlEventValueChanged);
    updateHueAndControlPicker();
    addChild(huePicker);
    addChild(colourPicker);
    setContentSize(panelSize);
    return true;
}

void VLControlColourPicker::setcolourPicker(VLControlSaturationBrightnessPicker* picker)
{
    // Only the held reference changes here; subscribing to a picker and adding it as a child
    // happen in init.
    vlSetRetained(colourPicker, picker);
}

void VLControlColourPicker::setHuePicker(VLControlHuePicker* picker)
{
    vlSetRetained(huePicker, picker);
}

void VLControlColourPicker::setBackground(VLSprite* sprite)
{
    vlSetRetained(background, sprite);
}

void VLControlColourPicker::setColor(const vlColor3B& colorValue)
{
    // The layer keeps the given colour itself, not one converted back from HSV.
    VLControl::setColor(colorValue);
    hsv = VLControlUtils::HSVfromRGB(RGBA{colorValue.r / 255.0, colorValue.g / 255.0, colorValue.b / 255.0, 1});
    updateHueAndControlPicker();
}

void VLControlColourPicker::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    // The sub-pickers are null until init has made them.
    if (huePicker) {
        huePicker->setEnabled(enabled);
    }
    if (colourPicker) {
        colourPicker->setEnabled(enabled);
    }
}

void VLControlColourPicker::updateControlPicker()
{
    huePicker->setHue(static_cast<float>(hsv.h));
    colourPicker->updateWithHSV(hsv);
}

void VLControlColourPicker::updateHueAndControlPicker()
{
    updateControlPicker();
    // The dragger is moved only when the colour comes from init or setColor; during a hue change
    // saturation and brightness stay as they are.
    colourPicker->updateDraggerWithHSV(hsv);
}

void VLControlColourPicker::takeColourFromHSV()
{
    const RGBA rgb = VLControlUtils::RGBfromHSV(hsv);
    // Calls the base directly, because this class's setColor would derive the HSV again from the
    // rounded bytes. The cast cuts off fractions: 0.5 * 255 = 127.5 becomes 127.
    VLControl::setColor(
        vlc3(static_cast<uint8_t>(rgb.r * 255), static_cast<uint8_t>(rgb.g * 255), static_cast<uint8_t>(rgb.b * 255)));
}

void VLControlColourPicker::hueSliderValueChanged(VLObject*, unsigned int)
{
    hsv.h = huePicker->getHue();
    // The colour is updated before the event, so listeners already read the new one.
    takeColourFromHSV();
    sendActionsForControlEvents(VLControlEventValueChanged);
    updateControlPicker();
}

void VLControlColourPicker::colourSliderValueChanged(VLObject* sender, unsigned int)
{
    // The cast holds because init registers this handler on the saturation and brightness picker
    // alone.
    auto* picker = static_cast<VLControlSaturationBrightnessPicker*>(sender);
    hsv.s = picker->getSaturation();
    hsv.v = picker->getBrightness();
    takeColourFromHSV();
    sendActionsForControlEvents(VLControlEventValueChanged);
}

bool VLControlColourPicker::vlTouchBegan(VLTouch*, VLEvent*)
{
    // Never claims a touch, which leaves them to the two sub-pickers, controls in their own right.
    return false;
}

}  // namespace vela::extension
