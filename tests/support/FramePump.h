#pragma once

#include "Patience.h"
#include "VLScheduler.h"

#include <chrono>
#include <functional>
#include <thread>

namespace vela::test {

// Runs frame() (then a pause of about a millisecond, so that other threads
// and processes get on) until done() holds; false when `timeout` of real
// time passed first.
inline bool repeatUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs one engine frame's scheduler tick, as the director's main loop would
// (the main scheduler starts the director when the program links it).
inline void pumpFrame()
{
    VLScheduler::getMainScheduler()->update(1.0f / 30);
}

// Pumps frames until done() holds; false at the time-out.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience)
{
    return repeatUntil(pumpFrame, done, timeout);
}

// Waits without pumping frames, so that events pile up in the queues.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience)
{
    return repeatUntil([] {}, done, timeout);
}

}  // namespace vela::test
