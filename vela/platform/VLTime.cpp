/*
 * Supplies wall-clock time straight from the system and frame time through a replaceable shared
 * clock. Monotonic readings go through whichever clock is installed, so swapping it changes them
 * but not the time of day.
 */
#include "platform/VLTime.h"

#include <chrono>
#include <memory>
#include <thread>

#include <sys/time.h>

namespace vela {

namespace {

// Created on first use, so a clock exists even for callers running during static initialisation.
std::unique_ptr<VLFrameClock>& sharedClock()
{
    static std::unique_ptr<VLFrameClock> clock = std::make_unique<VLSteadyClock>();
    return clock;
}

// 1500000 becomes 1 second and 500000 microseconds.
void fromMicros(int64_t micros, vl_timeval* tp)
{
    tp->tv_sec = static_cast<int32_t>(micros / 1000000);
    tp->tv_usec = static_cast<int32_t>(micros % 1000000);
}

}  // namespace

int VLTime::gettimeofdayVela(vl_timeval* tp, void*)
{
    if (tp) {
        timeval now{};
        gettimeofday(&now, nullptr);
        tp->tv_sec = static_cast<int32_t>(now.tv_sec);
        tp->tv_usec = static_cast<int32_t>(now.tv_usec);
    }
    return 0;
}

void VLTime::monotonicVela(vl_timeval* tp)
{
    fromMicros(VLFrameClock::shared()->nowMicros(), tp);
}

VLFrameClock* VLFrameClock::shared()
{
    return sharedClock().get();
}

void VLFrameClock::setShared(VLFrameClock* clock)
{
    if (clock) {
        // Deletes the previous clock, so pointers obtained earlier from shared() must not be used
        // afterwards.
        sharedClock().reset(clock);
    } else {
        sharedClock() = std::make_unique<VLSteadyClock>();
    }
}

int64_t VLSteadyClock::nowMicros()
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

// The deadline is on the scale of nowMicros(), not a duration.
void VLSteadyClock::sleepUntilMicros(int64_t deadline)
{
    int64_t wait = deadline - nowMicros();
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
}

void VLStepClock::sleepUntilMicros(int64_t deadline)
{
    // A deadline already passed leaves the time alone, so sleeping never moves it backwards.
    if (deadline > current) {
        current = deadline;
    }
}

}  // namespace vela
