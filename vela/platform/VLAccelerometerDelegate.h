#pragma once

namespace vela {

// One accelerometer reading: units of gravity, and seconds.
struct VLAcceleration {
    double x;
    double y;
    double z;
    double timestamp;
};

// Receives readings while it is the accelerometer's delegate. The record is
// reused for every reading: copy what you keep.
class VLAccelerometerDelegate {
public:
    virtual ~VLAccelerometerDelegate() = default;
    virtual void didAccelerate(VLAcceleration* acceleration) = 0;
};

}  // namespace vela
