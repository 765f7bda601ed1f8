#include "platform/VLFramePacer.h"

#include "platform/VLTime.h"
#include "platform/VLViewHost.h"

namespace vela {

namespace {

VLFramePacer* s_sharedPacer = nullptr;

// The refresh rate the director's interval is counted in.
constexpr int kRefreshesPerSecond = 60;

}  // namespace

VLFramePacer* VLFramePacer::sharedFramePacer()
{
    if (!s_sharedPacer) {
        s_sharedPacer = new VLFramePacer();
    }
    return s_sharedPacer;
}

void VLFramePacer::destroy()
{
    delete s_sharedPacer;
    s_sharedPacer = nullptr;
}

void VLFramePacer::setAnimationInterval(double seconds)
{
    setInterval(static_cast<int>(seconds * kRefreshesPerSecond));
}

void VLFramePacer::setInterval(int refreshes)
{
    // Shorter than one refresh still means one.
    interval = refreshes > 0 ? refreshes : 1;
}

int64_t VLFramePacer::getPeriodMicros() const
{
    return static_cast<int64_t>(interval) * 1000000 / kRefreshesPerSecond;
}

void VLFramePacer::setStepMode(bool on)
{
    if (on == stepMode) {
        return;
    }
    stepMode = on;
    VLFrameClock::setShared(on ? new VLStepClock(VLFrameClock::shared()->nowMicros()) : nullptr);
    nextFrameMicros = VLFrameClock::shared()->nowMicros() + getPeriodMicros();
}

void VLFramePacer::startMainLoop()
{
    stopRequested = false;
    framesRun = 0;
    nextFrameMicros = VLFrameClock::shared()->nowMicros() + getPeriodMicros();
}

bool VLFramePacer::doCaller()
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

void VLFramePacer::run()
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
