/*
 * Checks that frame time comes from a replaceable clock while the time of day keeps following the
 * system. A stepping clock is installed first to get exact values, then the default one is put
 * back.
 */
#include "platform/VLTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vela::test {
namespace {

TEST(VLTimeTest, FramesFollowTheFrameClockWhileTheTimeOfDayStaysTheWallClock)
{
    // 7250000 microseconds split into 7 seconds and 250000 microseconds.
    auto* clock = new VLStepClock(7250000);
    VLFrameClock::setShared(clock);
    vl_timeval frame{};
    VLTime::monotonicVela(&frame);
    EXPECT_EQ(frame.tv_sec, 7);
    EXPECT_EQ(frame.tv_usec, 250000);
    clock->sleepUntilMicros(9000000);  // jumps, never sleeps
    clock->sleepUntilMicros(1);        // never goes back
    VLTime::monotonicVela(&frame);
    EXPECT_EQ(frame.tv_sec, 9);

    vl_timeval wall{};
    EXPECT_EQ(VLTime::gettimeofdayVela(&wall, nullptr), 0);
    // The two times are read one after the other, so a second boundary may fall between them.
    EXPECT_LE(std::labs(static_cast<long>(wall.tv_sec) - static_cast<long>(std::time(nullptr))), 1);
    EXPECT_EQ(VLTime::gettimeofdayVela(nullptr, nullptr), 0);

    VLFrameClock::setShared(nullptr);
    int64_t before = VLFrameClock::shared()->nowMicros();
    // The default clock must really wait here.
    VLFrameClock::shared()->sleepUntilMicros(before + 2000);
    EXPECT_GE(VLFrameClock::shared()->nowMicros(), before + 2000);
}

}  // namespace
}  // namespace vela::test
