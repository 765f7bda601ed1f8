#pragma once

#include "VLDirector.h"
#include "platform/VLApplication.h"
#include "platform/VLTime.h"

#include <cstdint>

namespace vela::test {

// Runs the director's main loop on a step clock: each frame() lasts exactly
// the time it is given, so scheduler ticks and actions are reproducible.
// The director's first frame after runWithScene measures from the moment
// the scene was run. Holds the application the director's animation needs.
class SteppedDirector {
public:
    SteppedDirector() { VLFrameClock::setShared(clock); }
    ~SteppedDirector() { VLFrameClock::setShared(nullptr); }
    SteppedDirector(const SteppedDirector&) = delete;
    SteppedDirector& operator=(const SteppedDirector&) = delete;

    void frame(int64_t micros = 100000)
    {
        clock->advance(micros);
        VLDirector::sharedDirector()->mainLoop();
    }

private:
    class IdleApplication : public VLApplication {
    public:
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };

    IdleApplication application;
    VLStepClock* clock = new VLStepClock(5000000);  // owned by the shared clock
};

}  // namespace vela::test
