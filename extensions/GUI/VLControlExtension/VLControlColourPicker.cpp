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
    for (VLNode* node :
         {static_cast<VLNode*>(_background), static_cast<VLNode*>(_huePicker), static_cast<VLNode*>(_colourPicker)}) {
        if (node) {
            node->removeFromParentAndCleanup(true);
        }
    }
    vlReleaseNull(_background);
    vlReleaseNull(_huePicker);
    vlReleaseNull(_colourPicker);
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
    VL_RETURN_FALSE_IF(!panel, "VLControlColourPicker: the frames of %s are not loaded", kSheet);
    VLSpriteBatchNode* spriteSheet = VLSpriteBatchNode::createWithTexture(panel->getTexture());
    addChild(spriteSheet);

    _hsv = HSV{0, 0, 0};
    setBackground(VLControlUtils::addSpriteToTargetWithPosAndAnchor("menuColourPanelBackground.png", spriteSheet,
                                                                    VLPointZero, VLPoint(0.5f, 0.5f)));
    const VLSize panelSize = _background->getContentSize();
    const VLPoint corner = _background->getPosition() - VLPoint(panelSize.width / 2, panelSize.height / 2);
    _huePicker = makePicker<VLControlHuePicker>(spriteSheet, corner + VLPoint(8, 8));
    _colourPicker = makePicker<VLControlSaturationBrightnessPicker>(spriteSheet, corner + VLPoint(28, 28));
    VL_RETURN_FALSE_IF(!_huePicker || !_colourPicker, "VLControlColourPicker: a sub-picker could not be made");

    _huePicker->addTargetWithActionForControlEvents(
        this, vlcontrol_selector(VLControlColourPicker::hueSliderValueChanged), VLControlEventValueChanged);
    _colourPicker->addTargetWithActionForControlEvents(
        this, vlcontrol_selector(VLControlColourPicker::colourSliderValueChanged), VLControlEventValueChanged);
    updateHueAndControlPicker();
    addChild(_huePicker);
    addChild(_colourPicker);
    setContentSize(panelSize);
    return true;
}

void VLControlColourPicker::setcolourPicker(VLControlSaturationBrightnessPicker* picker)
{
    vlSetRetained(_colourPicker, picker);
}

void VLControlColourPicker::setHuePicker(VLControlHuePicker* picker)
{
    vlSetRetained(_huePicker, picker);
}

void VLControlColourPicker::setBackground(VLSprite* sprite)
{
    vlSetRetained(_background, sprite);
}

void VLControlColourPicker::setColor(const vlColor3B& colorValue)
{
    VLControl::setColor(colorValue);
    _hsv = VLControlUtils::HSVfromRGB(RGBA{colorValue.r / 255.0, colorValue.g / 255.0, colorValue.b / 255.0, 1});
    updateHueAndControlPicker();
}

void VLControlColourPicker::setEnabled(bool enabled)
{
    VLControl::setEnabled(enabled);
    if (_huePicker) {
        _huePicker->setEnabled(enabled);
    }
    if (_colourPicker) {
        _colourPicker->setEnabled(enabled);
    }
}

void VLControlColourPicker::updateControlPicker()
{
    _huePicker->setHue(static_cast<float>(_hsv.h));
    _colourPicker->updateWithHSV(_hsv);
}

void VLControlColourPicker::updateHueAndControlPicker()
{
    updateControlPicker();
    _colourPicker->updateDraggerWithHSV(_hsv);
}

void VLControlColourPicker::takeColourFromHSV()
{
    const RGBA rgb = VLControlUtils::RGBfromHSV(_hsv);
    VLControl::setColor(
        vlc3(static_cast<uint8_t>(rgb.r * 255), static_cast<uint8_t>(rgb.g * 255), static_cast<uint8_t>(rgb.b * 255)));
}

void VLControlColourPicker::hueSliderValueChanged(VLObject*, unsigned int)
{
    _hsv.h = _huePicker->getHue();
    takeColourFromHSV();
    sendActionsForControlEvents(VLControlEventValueChanged);
    updateControlPicker();
}

void VLControlColourPicker::colourSliderValueChanged(VLObject* sender, unsigned int)
{
    auto* picker = static_cast<VLControlSaturationBrightnessPicker*>(sender);
    _hsv.s = picker->getSaturation();
    _hsv.v = picker->getBrightness();
    takeColourFromHSV();
    sendActionsForControlEvents(VLControlEventValueChanged);
}

bool VLControlColourPicker::vlTouchBegan(VLTouch*, VLEvent*)
{
    return false;
}

}  // namespace vela::extension
