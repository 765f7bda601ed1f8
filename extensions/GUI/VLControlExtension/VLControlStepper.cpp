/*
 * Turns touches on a minus and a plus part into changes of one number kept between a minimum and a
 * maximum. A touch picks the part under the finger and starts a scheduled repeat; each repeat that
 * steps, and a release inside, ends in setValueWithSendingEvent(), which is the one place after
 * init that writes the value. The picked part is shared between the touch handlers, which set it,
 * and update(), which reads it. The value setters use both labels, so they need a control whose
 * init succeeded.
 */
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

// The label is centred on the part and becomes its child, so it moves with it. The part's child
// list holds it; a caller that stores the pointer takes its own reference through the label
// setters.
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
    // The schedule goes first because update() reaches the labels that are released below.
    unscheduleAllSelectors();
    vlReleaseNull(minusSprite);
    vlReleaseNull(plusSprite);
    vlReleaseNull(minusLabel);
    vlReleaseNull(plusLabel);
}

VLControlStepper* VLControlStepper::create(VLSprite* minusSprite, VLSprite* plusSprite)
{
    auto* stepper = new VLControlStepper();
    return vlAutoreleasedIfInit(stepper, stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite));
}

bool VLControlStepper::initWithMinusSpriteAndPlusSprite(VLSprite* minus, VLSprite* plus)
{
    VL_RETURN_FALSE_IF(!minus || !plus, "VLControlStepper: a sprite is missing");
    if (!VLControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    // These fields are assigned directly because the range setters run setValue(), which colours
    // labels that do not exist yet at this point. No event goes out during init.
    autorepeat = true;
    continuous = true;
    minimumValue = 0;
    maximumValue = 100;
    value = 0;
    stepValue = 1;
    wraps = false;
    ignoreAnchorPointForPosition(false);

    const VLSize minusSize = minus->getContentSize();
    const VLSize plusSize = plus->getContentSize();
    setMinusSprite(minus);
    minus->setPosition(VLPoint(minusSize.width / 2, minusSize.height / 2));
    addChild(minus);
    // Minus starts in the disabled colour because the value starts at the minimum, 0.
    setMinusLabel(partLabel("-", kDisabledLabelColor, minus));

    setPlusSprite(plus);
    // Both parts share the minus part's vertical centre, so parts of different height stay
    // aligned.
    plus->setPosition(VLPoint(minusSize.width + plusSize.width / 2, minusSize.height / 2));
    addChild(plus);
    setPlusLabel(partLabel("+", kEnabledLabelColor, plus));

    // The union gives the height when the parts differ: heights 40 and 60 centred at y 20 span 0
    // to 40 and -10 to 50, so the box is 60 high.
    const VLRect box = VLControlUtils::VLRectUnion(minus->boundingBox(), plus->boundingBox());
    setContentSize(VLSize(minusSize.width + plusSize.width, box.size.height));
    return true;
}

void VLControlStepper::setMinusSprite(VLSprite* sprite)
{
    // Swaps the held reference and leaves the child list alone: a replacement part is neither
    // added to the control nor positioned here.
    vlSetRetained(minusSprite, sprite);
}

void VLControlStepper::setPlusSprite(VLSprite* sprite)
{
    vlSetRetained(plusSprite, sprite);
}

void VLControlStepper::setMinusLabel(VLLabelTTF* label)
{
    vlSetRetained(minusLabel, label);
}

void VLControlStepper::setPlusLabel(VLLabelTTF* label)
{
    vlSetRetained(plusLabel, label);
}

void VLControlStepper::setWraps(bool wrapping)
{
    wraps = wrapping;
    // While wrapping, both directions stay possible, and setValueWithSendingEvent() leaves the
    // labels alone, so both are enabled here. Turning wrapping off lets the setValue() below
    // colour them by the value again.
    if (wraps) {
        minusLabel->setColor(kEnabledLabelColor);
        plusLabel->setColor(kEnabledLabelColor);
    }
    setValue(value);
}

void VLControlStepper::setMinimumValue(double minimum)
{
    minimumValue = minimum;
    // Setting the same value again pulls it into the new range and refreshes the labels. It also
    // sends a value-changed event, even if the value stays.
    setValue(value);
}

void VLControlStepper::setMaximumValue(double maximum)
{
    maximumValue = maximum;
    setValue(value);
}

void VLControlStepper::setValue(double wanted)
{
    setValueWithSendingEvent(wanted, true);
}

void VLControlStepper::setValueWithSendingEvent(double wanted, bool send)
{
    // Wrapping jumps to the other end and drops the overshoot: in 0 to 100 with step 30, 90 + 30 =
    // 120 becomes 0, not 20. Without wrapping it becomes 100.
    if (wanted < minimumValue) {
        wanted = wraps ? maximumValue : minimumValue;
    } else if (wanted > maximumValue) {
        wanted = wraps ? minimumValue : maximumValue;
    }
    value = wanted;
    if (!wraps) {
        minusLabel->setColor(wanted == minimumValue ? kDisabledLabelColor : kEnabledLabelColor);
        plusLabel->setColor(wanted == maximumValue ? kDisabledLabelColor : kEnabledLabelColor);
    }
    if (send) {
        sendActionsForControlEvents(VLControlEventValueChanged);
    }
}

void VLControlStepper::startAutorepeat()
{
    // The first update() raises this to 0, which passes the every-third test, so the first call
    // already steps. Starting from 0 would delay the first step to the third call.
    autorepeatCount = -1;
    schedule(VL_SCHEDULE_SELECTOR(VLControlStepper::update), kAutorepeatInterval, kRepeatWithoutEnd, kAutorepeatDelay);
}

void VLControlStepper::stopAutorepeat()
{
    unschedule(VL_SCHEDULE_SELECTOR(VLControlStepper::update));
}

void VLControlStepper::update(float)
{
    // With the delay of 0.45 s and the interval of 0.15 s, counts 0, 3, 6, 9 and 12 step at about
    // 0.45, 0.9, 1.35, 1.8 and 2.25 s, and from there each call steps.
    ++autorepeatCount;
    if (autorepeatCount < kAutorepeatIncreaseAfter && autorepeatCount % 3 != 0) {
        return;
    }
    if (touchedPart == kVLControlStepperPartMinus) {
        setValueWithSendingEvent(value - stepValue, continuous);
    } else if (touchedPart == kVLControlStepperPartPlus) {
        setValueWithSendingEvent(value + stepValue, continuous);
    }
}

void VLControlStepper::whitenParts()
{
    minusSprite->setColor(vlWHITE);
    plusSprite->setColor(vlWHITE);
}

void VLControlStepper::updateLayoutUsingTouchLocation(VLPoint location)
{
    const float minusWidth = minusSprite->getContentSize().width;
    // A part whose limit is reached is not picked, so it is not greyed and the repeat has nothing
    // to step. The boundary x itself belongs to the plus part.
    if (location.x < minusWidth && value > minimumValue) {
        touchedPart = kVLControlStepperPartMinus;
        minusSprite->setColor(vlGRAY);
        plusSprite->setColor(vlWHITE);
    } else if (location.x >= minusWidth && value < maximumValue) {
        touchedPart = kVLControlStepperPartPlus;
        minusSprite->setColor(vlWHITE);
        plusSprite->setColor(vlGRAY);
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
        // The repeat restarts when the finger comes back in, with its slow phase from the
        // beginning. Sliding from one part to the other inside the control keeps the running
        // count.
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
    // The repeat stops before the last step, so no scheduled step follows the release.
    if (autorepeat) {
        stopAutorepeat();
    }
    if (isTouchInside(touch)) {
        // The finger's place decides here, not the picked part, so a tap at a limit still reaches
        // setValue() and sends an event: minus at 0 asks for -1 and is clamped to 0.
        const bool onMinus = getTouchLocation(touch).x < minusSprite->getContentSize().width;
        setValue(value + (onMinus ? -stepValue : stepValue));
    }
}

}  // namespace vela::extension
