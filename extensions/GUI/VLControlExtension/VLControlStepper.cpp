#include "GUI/VLControlExtension/VLControlStepper.h"

#include "GUI/VLControlExtension/VLControlUtils.h"
#include "label_nodes/VLLabelTTF.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

namespace vela::extension {

namespace {
constexpr vlColor3B kEnabledLabelColor = {55, 55, 55};
constexpr vlColor3B kDisabledLabelColor = {147, 147, 147};
constexpr float kAutorepeatDelay = 0.45f;
constexpr float kAutorepeatInterval = 0.15f;
// Calls before the repeat runs at full speed; until then every third call steps.
constexpr int kAutorepeatIncreaseAfter = 12;
constexpr unsigned int kRepeatWithoutEnd = 0xfffffffe;

VLLabelTTF* partLabel(const char* text, vlColor3B color, VLSprite* part)
{
    VLLabelTTF* label = VLLabelTTF::create(text, "CourierNewPSMT", 40);
    label->setColor(color);
    label->setPosition(VLPoint(part->getContentSize().width / 2, part->getContentSize().height / 2));
    part->addChild(label);
    return label;
}
}  // namespace

VLControlStepper::~VLControlStepper()
{
    unscheduleAllSelectors();
    vlReleaseNull(_minusSprite);
    vlReleaseNull(_plusSprite);
    vlReleaseNull(minusLabel);
    vlReleaseNull(plusLabel);
}

VLControlStepper* VLControlStepper::create(VLSprite* minusSprite, VLSprite* plusSprite)
{
    auto* stepper = new VLControlStepper();
    return vlAutoreleasedIfInit(stepper, stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite));
}

bool VLControlStepper::initWithMinusSpriteAndPlusSprite(VLSprite* minusSprite, VLSprite* plusSprite)
{
    VL_RETURN_FALSE_IF(!minusSprite || !plusSprite, "VLControlStepper: a sprite is missing");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    autorepeat = true;
    continuous = true;
    _minimumValue = 0;
    _maximumValue = 100;
    _value = 0;
    _stepValue = 1;
    _wraps = false;
    ignoreAnchorPointForPosition(false);

    const VLSize minusSize = minusSprite->getContentSize();
    const VLSize plusSize = plusSprite->getContentSize();
    setMinusSprite(minusSprite);
    minusSprite->setPosition(VLPoint(minusSize.width / 2, minusSize.height / 2));
    addChild(minusSprite);
    setMinusLabel(partLabel("-", kDisabledLabelColor, minusSprite));

    setPlusSprite(plusSprite);
    plusSprite->setPosition(VLPoint(minusSize.width + plusSize.width / 2, minusSize.height / 2));
    addChild(plusSprite);
    setPlusLabel(partLabel("+", kEnabledLabelColor, plusSprite));

    const VLRect box = VLControlUtils::VLRectUnion(minusSprite->boundingBox(), plusSprite->boundingBox());
    setContentSize(VLSize(minusSize.width + plusSize.width, box.size.height));
    return true;
}

void VLControlStepper::setMinusSprite(VLSprite* sprite)
{
    vlSetRetained(_minusSprite, sprite);
}

void VLControlStepper::setPlusSprite(VLSprite* sprite)
{
    vlSetRetained(_plusSprite, sprite);
}

void VLControlStepper::setMinusLabel(VLLabelTTF* label)
{
    vlSetRetained(minusLabel, label);
}

void VLControlStepper::setPlusLabel(VLLabelTTF* label)
{
    vlSetRetained(plusLabel, label);
}

void VLControlStepper::setWraps(bool wraps)
{
    _wraps = wraps;
    if (_wraps) {
        minusLabel->setColor(kEnabledLabelColor);
        plusLabel->setColor(kEnabledLabelColor);
    }
    setValue(_value);
}

void VLControlStepper::setMinimumValue(double minimumValue)
{
    _minimumValue = minimumValue;
    setValue(_value);
}

void VLControlStepper::setMaximumValue(double maximumValue)
{
    _maximumValue = maximumValue;
    setValue(_value);
}

void VLControlStepper::setValue(double value)
{
    setValueWithSendingEvent(value, true);
}

void VLControlStepper::setValueWithSendingEvent(double value, bool send)
{
    if (value < _minimumValue) {
        value = _wraps ? _maximumValue : _minimumValue;
    } else if (value > _maximumValue) {
        value = _wraps ? _minimumValue : _maximumValue;
    }
    _value = value;
    if (!_wraps) {
        minusLabel->setColor(value == _minimumValue ? kDisabledLabelColor : kEnabledLabelColor);
        plusLabel->setColor(value == _maximumValue ? kDisabledLabelColor : kEnabledLabelColor);
    }
    if (send) {
        sendActionsForControlEvents(VLControlEventValueChanged);
    }
}

void VLControlStepper::startAutorepeat()
{
    autorepeatCount = -1;
    schedule(VL_SCHEDULE_SELECTOR(VLControlStepper::update), kAutorepeatInterval, kRepeatWithoutEnd, kAutorepeatDelay);
}

void VLControlStepper::stopAutorepeat()
{
    unschedule(VL_SCHEDULE_SELECTOR(VLControlStepper::update));
}

void VLControlStepper::update(float)
{
    ++autorepeatCount;
    if (autorepeatCount < kAutorepeatIncreaseAfter && autorepeatCount % 3 != 0) {
        return;
    }
    if (touchedPart == kVLControlStepperPartMinus) {
        setValueWithSendingEvent(_value - _stepValue, continuous);
    } else if (touchedPart == kVLControlStepperPartPlus) {
        setValueWithSendingEvent(_value + _stepValue, continuous);
    }
}

void VLControlStepper::whitenParts()
{
    _minusSprite->setColor(vlWHITE);
    _plusSprite->setColor(vlWHITE);
}

void VLControlStepper::updateLayoutUsingTouchLocation(VLPoint location)
{
    const float minusWidth = _minusSprite->getContentSize().width;
    if (location.x < minusWidth && _value > _minimumValue) {
        touchedPart = kVLControlStepperPartMinus;
        _minusSprite->setColor(vlGRAY);
        _plusSprite->setColor(vlWHITE);
    } else if (location.x >= minusWidth && _value < _maximumValue) {
        touchedPart = kVLControlStepperPartPlus;
        _minusSprite->setColor(vlWHITE);
        _plusSprite->setColor(vlGRAY);
    } else {
        touchedPart = kVLControlStepperPartNone;
        whitenParts();
    }
}

bool VLControlStepper::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    touchInsideFlag = true;
    if (autorepeat) {
        startAutorepeat();
    }
    return true;
}

void VLControlStepper::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    if (isTouchInside(touch)) {
        updateLayoutUsingTouchLocation(getTouchLocation(touch));
        if (!touchInsideFlag) {
            touchInsideFlag = true;
            if (autorepeat) {
                startAutorepeat();
            }
        }
        return;
    }
    touchInsideFlag = false;
    touchedPart = kVLControlStepperPartNone;
    whitenParts();
    if (autorepeat) {
        stopAutorepeat();
    }
}

void VLControlStepper::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    whitenParts();
    if (autorepeat) {
        stopAutorepeat();
    }
    if (isTouchInside(touch)) {
        const bool onMinus = getTouchLocation(touch).x < _minusSprite->getContentSize().width;
        setValue(_value + (onMinus ? -_stepValue : _stepValue));
    }
}

}  // namespace vela::extension
