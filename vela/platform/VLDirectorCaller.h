#pragma once

#include <cstdint>
#include <functional>

namespace vela {

// The director's caller: calls the director's mainLoop once per frame on the
// monotonic frame clock, pacing the frames as a display link would. The
// director's animation interval becomes a whole number of 60 Hz refreshes
// (1/60 s -> 1, 1/30 s -> 2, 0.25 s -> 15) and frames are due that many
// sixtieths of a second apart. The GL view's end() leaves the caller alone:
// the loop stops by itself once the director is gone, and the application
// destroys the caller after run() returns, never from inside a frame.
//
// run() blocks until the director is gone (after end()), stop() is called,
// the frame limit is reached or the event pump reports that the window
// closed (which ends the director). Step mode puts a VLStepClock in the
// shared frame clock: every frame then lasts exactly one interval, and
// nothing sleeps.
//
//     VLDirectorCaller* caller = VLDirectorCaller::sharedDirectorCaller();
//     caller->setFrameLimit(30);
//     caller->startMainLoop();
//     caller->run();
class VLDirectorCaller {
public:
    static VLDirectorCaller* sharedDirectorCaller();
    static void destroy();

    // Retimes the frames; takes effect from the next frame.
    void setAnimationInterval(double seconds);
    int getInterval() const { return interval; }
    void setInterval(int refreshes);
    int64_t getPeriodMicros() const;

    // The next frame is due one interval from now.
    void startMainLoop();
    void run();
    void stop() { stopRequested = true; }

    // One frame now: pump the events, then the director's mainLoop. False
    // once there is no director left to drive.
    bool doCaller();

    // 0 means no limit. Counts frames from the last startMainLoop.
    void setFrameLimit(unsigned int frames) { frameLimit = frames; }
    unsigned int getFramesRun() const { return framesRun; }

    void setStepMode(bool on);
    bool isStepMode() const { return stepMode; }

    // Called before every frame (window events, making the context
    // current); returns false when the window asked to close.
    void setEventPump(std::function<bool()> pump) { eventPump = std::move(pump); }

private:
    VLDirectorCaller() = default;

    int interval = 1;
    int64_t nextFrameMicros = 0;
    unsigned int frameLimit = 0;
    unsigned int framesRun = 0;
    bool stopRequested = false;
    bool stepMode = false;
    std::function<bool()> eventPump;
};

}  // namespace vela
