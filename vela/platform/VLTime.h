#pragma once

#include <cstdint>

namespace vela {

// A time value in the POSIX timeval layout: 32-bit seconds and microseconds.
struct vl_timeval {
    int32_t tv_sec;
    int32_t tv_usec;
};

class VLTime {
public:
    // The wall clock (time of day, as the battle uses it). Fills tp when it
    // is not null and always returns 0.
    static int gettimeofdayVela(vl_timeval* tp, void* tzp);
    // The current frame clock (monotonic) in the same layout.
    static void monotonicVela(vl_timeval* tp);
};

// The monotonic time that paces frames and measures their durations.
//
// The shared clock is the steady clock; the director caller's step mode
// swaps in a VLStepClock so that every frame lasts exactly one interval and
// nobody sleeps, which makes frame timing reproducible in tests.
class VLFrameClock {
public:
    virtual ~VLFrameClock() = default;

    // Microseconds since an arbitrary fixed start.
    virtual int64_t nowMicros() = 0;
    // Returns once nowMicros() >= deadline (at once when it already is).
    virtual void sleepUntilMicros(int64_t deadline) = 0;

    static VLFrameClock* shared();
    // Installs `clock` (owned from now on; the previous one is deleted);
    // null restores the steady clock.
    static void setShared(VLFrameClock* clock);
};

// std::chrono::steady_clock.
class VLSteadyClock : public VLFrameClock {
public:
    int64_t nowMicros() override;
    void sleepUntilMicros(int64_t deadline) override;
};

// A clock that only moves when asked: sleeping jumps straight to the
// deadline, and advance() moves it by hand.
class VLStepClock : public VLFrameClock {
public:
    explicit VLStepClock(int64_t startMicros = 0) : current(startMicros) {}

    int64_t nowMicros() override { return current; }
    void sleepUntilMicros(int64_t deadline) override;
    void advance(int64_t micros) { current += micros; }

private:
    int64_t current;
};

}  // namespace vela
