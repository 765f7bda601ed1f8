/*
 * Sends one fixed reading through the accelerometer for each interface orientation and checks what
 * the listener receives. Readings enter through a static call and reach the delegate that was set
 * on the instance.
 */
#include "platform/linux/VLAccelerometer.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class Listener : public VLAccelerometerDelegate {
public:
    void didAccelerate(VLAcceleration* acceleration) override
    {
        // Keeps a copy, so the values can be checked after the callback has returned.
        last = *acceleration;
        ++readings;
    }
    VLAcceleration last{};
    int readings = 0;
};

TEST(VLAccelerometerTest, ReadingsFollowTheInterfaceOrientation)
{
    // Just x and y depend on the orientation. In landscape right, for example, (0.1, 0.2) becomes
    // (-0.2, 0.1), while z and the timestamp pass through unchanged.
    const struct {
        VLInterfaceOrientation orientation;
        double x, y;
    } cases[] = {
        {kVLOrientationPortrait, 0.1, 0.2},
        {kVLOrientationPortraitUpsideDown, -0.2, -0.1},
        {kVLOrientationLandscapeRight, -0.2, 0.1},
        {kVLOrientationLandscapeLeft, 0.2, -0.1},
    };
    VLAccelerometer accelerometer;
    Listener listener;
    accelerometer.setDelegate(&listener);
    for (const auto& c : cases) {
        VLAccelerometer::didAccelerate({0.1, 0.2, 0.9, 5.0}, c.orientation);
        EXPECT_DOUBLE_EQ(listener.last.x, c.x) << c.orientation;
        EXPECT_DOUBLE_EQ(listener.last.y, c.y) << c.orientation;
        EXPECT_DOUBLE_EQ(listener.last.z, 0.9);
        EXPECT_DOUBLE_EQ(listener.last.timestamp, 5.0);
    }
    // Without a delegate readings are dropped.
    accelerometer.setDelegate(nullptr);
    VLAccelerometer::didAccelerate({1, 1, 1, 6}, kVLOrientationPortrait);
    // One reading per orientation makes four; the fifth must not arrive.
    EXPECT_EQ(listener.readings, 4);
}

}  // namespace
}  // namespace vela::test
