/*
 * Keeps one flag for each kind of input and brings the director's touch, keypad and accelerometer
 * services in line with it when a flag changes. Touch mode and priority take effect at
 * registration, so changing either while touches are on registers the object anew.
 */
#include "Components/VLInputDelegate.h"

#include "VLDirector.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "platform/linux/VLAccelerometer.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

namespace vela::extension {

VLInputDelegate::~VLInputDelegate()
{
    if (!_accelerometerEnabled) {
        return;
    }
    // No director is made while the program shuts down.
    VLDirector* director = VLDirector::existingDirector();
    VLAccelerometer* accelerometer = director != nullptr ? director->getAccelerometer() : nullptr;
    // Another object may have become the delegate since then; its registration must stay.
    if (accelerometer != nullptr && accelerometer->getDelegate() == this) {
        accelerometer->setDelegate(nullptr);
    }
}

void VLInputDelegate::setTouchEnabled(bool enabled)
{
    // A repeated call would otherwise register the same object again.
    if (enabled == _touchEnabled) {
        return;
    }
    // Recorded even when there is no dispatcher to register with.
    _touchEnabled = enabled;
    VLTouchDispatcher* dispatcher = VLDirector::sharedDirector()->getTouchDispatcher();
    if (!dispatcher) {
        return;
    }
    if (!enabled) {
        dispatcher->removeDelegate(this);
    } else if (_touchMode == kVLTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, _touchPriority, true);
    }
}

void VLInputDelegate::setAccelerometerEnabled(bool enabled)
{
    if (enabled == _accelerometerEnabled) {
        return;
    }
    _accelerometerEnabled = enabled;
    if (VLAccelerometer* accelerometer = VLDirector::sharedDirector()->getAccelerometer()) {
        accelerometer->setDelegate(enabled ? this : nullptr);
    }
}

void VLInputDelegate::setKeypadEnabled(bool enabled)
{
    if (enabled == _keypadEnabled) {
        return;
    }
    _keypadEnabled = enabled;
    VLKeypadDispatcher* dispatcher = VLDirector::sharedDirector()->getKeypadDispatcher();
    if (!dispatcher) {
        return;
    }
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void VLInputDelegate::setTouchMode(vlTouchesMode mode)
{
    if (mode != _touchMode) {
        _touchMode = mode;
        reregisterTouches();
    }
}

void VLInputDelegate::setTouchPriority(int priority)
{
    if (priority != _touchPriority) {
        _touchPriority = priority;
        reregisterTouches();
    }
}

void VLInputDelegate::reregisterTouches()
{
    if (_touchEnabled) {
        // Off, then on: setTouchEnabled ignores a call that repeats the current state, and mode
        // and priority are read when it registers.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

}  // namespace vela::extension
