#pragma once

#include "cocoa/VLObject.h"

// An interval timer fed with elapsed time by its owner (display frames for
// the game-over check, logic steps for skills). Each tick drops the surplus
// over the interval rather than carrying it into the next one.
class CGameTimer : public vela::VLObject {
public:
    static CGameTimer* create();

    // Keeps a running timer's interval; starts afresh otherwise.
    void start(double interval);
    void stop();
    void pause() { paused = true; }
    void continueGo() { paused = false; }
    bool isPause() const { return paused; }
    bool isStart() const { return started; }

    // Feeds `dt`; true on a tick. A feed of exactly 0 right after a tick (or
    // before the first feed) answers true without counting or adding time.
    bool isTick(double dt);
    unsigned int getTickCount() const { return tickCount; }
    double getTotalElapsedTime() const { return totalElapsedTime; }

    // A copy that is neither started nor paused.
    vela::VLObject* copyWithZone(vela::VLZone* zone) override;

private:
    bool started = false;
    bool paused = false;
    double interval = 0;
    double elapsed = 0;
    double totalElapsedTime = 0;
    unsigned int tickCount = 0;
    bool justTicked = true;
};

// At most one "yes" per interval of logic time.
class CGameTick : public vela::VLObject {
public:
    static CGameTick* create();
    bool isTick(double interval);

private:
    double lastTickTime = 0;
};
