#include "platform/VLDirectorCaller.h"

#include "platform/VLTime.h"
#include "platform/VLViewHost.h"

namespace vela {

namespace {

VLDirectorCaller* s_sharedCaller = nullptr;

// The refresh rate the director's interval is counted in.
constexpr int kRefreshesPerSecond = 60;

}  // namespace

VLDirectorCaller* VLDirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedCaller) {
        s_sharedCaller = new VLDirectorCaller();
    }
    return s_sharedCaller;
}

void VLDirectorCaller::destroy()
{
    delete s_sharedCaller;
    s_sharedCaller = nullptr;
}

void VLDirectorCaller::setAnimationInterval(double seconds)
{
    setInterval(static_cast<int>(seconds * kRefreshesPerSecond));
}

void VLDirectorCaller::setInterval(int refreshes)
{
    // Shorter than one refresh still means one.
    interval = refreshes > 0 ? refreshes : 1;
}

int64_t VLDirectorCaller::getPeriodMicros() const
{
    return static_cast<int64_t>(interval) * 1000000 / kRefreshesPerSecond;
}

void VLDirectorCaller::setStepMode(bool on)
{
    if (on == stepMode) {
        return;
    }
    stepMode = on;
    VLFrameClock::setShared(on ? new VLStepClock(VLFrameClock::shared()->nowMicros()) : nullptr);
    nextFrameMicros = VLFrameClock::shared()->nowMicros() + getPeriodMicros();
}

void VLDirectorCaller::startMainLoop()
{
    stopRequested = false;
    framesRun = 0;
    nextFrameMicros = VLFrameClock::shared()->nowMicros() + getPeriodMicros();
}

bool VLDirectorCaller::doCaller()
{
    VLViewHost* host = VLViewHost::current();
    if (!host) {
        return false;
    }
    if (eventPump && !eventPump()) {
        // The window closed: tear down at this frame's mainLoop.
        host->end();
    }
    host->mainLoop();
    ++framesRun;
    return VLViewHost::current() != nullptr;
}

void VLDirectorCaller::run()
{
    while (!stopRequested && (frameLimit == 0 || framesRun < frameLimit)) {
        VLFrameClock* clock = VLFrameClock::shared();
        clock->sleepUntilMicros(nextFrameMicros);
        // A frame that ran late does not make the next ones rush to catch up.
        int64_t now = clock->nowMicros();
        nextFrameMicros += getPeriodMicros();
        if (nextFrameMicros < now) {
            nextFrameMicros = now + getPeriodMicros();
        }
        if (!doCaller()) {
            break;
        }
    }
}

}  // namespace vela
