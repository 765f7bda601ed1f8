/*
 * Turns raw readings to the interface orientation and passes them synchronously to a single
 * delegate. All VLAccelerometer objects share one dispatcher, so setting the delegate or interval
 * through one changes it for the others.
 */
#include "platform/linux/VLAccelerometer.h"

namespace vela {

namespace {

// The one delegate and the record handed to it, shared by every front end.
struct AccelerometerDispatcher {
    VLAccelerometerDelegate* delegate = nullptr;
    VLAcceleration acceleration{};
    float interval = 0.0f;
};

AccelerometerDispatcher& sharedDispatcher()
{
    static AccelerometerDispatcher dispatcher;
    return dispatcher;
}

}  // namespace

void VLAccelerometer::setDelegate(VLAccelerometerDelegate* delegate)
{
    sharedDispatcher().delegate = delegate;
}

VLAccelerometerDelegate* VLAccelerometer::getDelegate() const
{
    return sharedDispatcher().delegate;
}

void VLAccelerometer::setAccelerometerInterval(float seconds)
{
    // Only stored for the getter; didAccelerate doesn't throttle by it.
    sharedDispatcher().interval = seconds;
}

float VLAccelerometer::getAccelerometerInterval() const
{
    return sharedDispatcher().interval;
}

void VLAccelerometer::didAccelerate(const VLAcceleration& raw, VLInterfaceOrientation orientation)
{
    AccelerometerDispatcher& dispatcher = sharedDispatcher();
    if (!dispatcher.delegate) {
        return;
    }
    // The delegate receives a pointer to this shared record, which the next reading overwrites.
    VLAcceleration& turned = dispatcher.acceleration;
    turned = raw;
    switch (orientation) {
    // Both axes are read from raw, so the first assignment can't spoil the second. Landscape left
    // turns (1, 0.5) into (0.5, -1).
    case kVLOrientationPortraitUpsideDown:
        turned.x = -raw.y;
        turned.y = -raw.x;
        break;
    case kVLOrientationLandscapeRight:
        turned.x = -raw.y;
        turned.y = raw.x;
        break;
    case kVLOrientationLandscapeLeft:
        turned.x = raw.y;
        turned.y = -raw.x;
        break;
    default:
        break;
    }
    dispatcher.delegate->didAccelerate(&turned);
}

}  // namespace vela
