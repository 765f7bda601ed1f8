#pragma once

#include "VLScheduler.h"

#include <chrono>
#include <functional>
#include <thread>

namespace vela::test {

// Runs one engine frame's scheduler tick, as the director's main loop would
// (the main scheduler starts the director when the program links it).
inline void pumpFrame()
{
    VLScheduler::getMainScheduler()->update(1.0f / 30);
}

// Pumps frames (about one a millisecond) until done() holds; false at the time-out.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pumpFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits without pumping frames, so that events pile up in the queues.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vela::test
