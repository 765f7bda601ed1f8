#pragma once

#include "platform/VLAccelerometerDelegate.h"

namespace vela {

// Interface orientations, as the platform reports them.
enum VLInterfaceOrientation {
    kVLOrientationPortrait = 1,
    kVLOrientationPortraitUpsideDown = 2,
    kVLOrientationLandscapeRight = 3,
    kVLOrientationLandscapeLeft = 4,
};

// The director's accelerometer front end. A desktop has no sensor: readings
// arrive through didAccelerate from whatever stands in for one (tests, a
// device bridge). They are turned to the interface orientation and handed to
// the one delegate; without a delegate they are dropped.
class VLAccelerometer {
public:
    // Not owned; null stops the readings.
    void setDelegate(VLAccelerometerDelegate* delegate);
    VLAccelerometerDelegate* getDelegate() const;
    void setAccelerometerInterval(float seconds);
    float getAccelerometerInterval() const;

    // A raw reading in portrait axes.
    static void didAccelerate(const VLAcceleration& raw, VLInterfaceOrientation orientation);
};

}  // namespace vela
