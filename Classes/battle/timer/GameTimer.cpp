/*
 * Provides two interval checks: CGameTimer adds up the time fed to it between start and stop,
 * while CGameTick compares the logic clock with the time of its last yes.
 */
#include "battle/timer/GameTimer.h"

#include "battle/base/sync_processor/SyncManager.h"

CGameTimer* CGameTimer::create()
{
    auto* timer = new CGameTimer();
    timer->autorelease();
    return timer;
}

void CGameTimer::start(double value)
{
    if (started) {
        return;
    }
    // The tick count, the total time and the pause flag carry over from an earlier run.
    started = true;
    interval = value;
    elapsed = 0;
}

void CGameTimer::stop()
{
    if (!started) {
        return;
    }
    started = false;
    interval = 0;
    elapsed = 0;
}

bool CGameTimer::isTick(double dt)
{
    if (!started || paused) {
        return false;
    }
    if (dt == 0 && justTicked) {
        elapsed = 0;
        return true;
    }
    justTicked = false;
    elapsed += dt;
    totalElapsedTime += dt;
    if (elapsed < interval) {
        return false;
    }
    justTicked = true;
    // With an interval of 1, three feeds of 0.4 tick at 1.2, and the next tick needs a full 1
    // again.
    elapsed = 0;
    ++tickCount;
    return true;
}

vela::VLObject* CGameTimer::copyWithZone(vela::VLZone*)
{
    // Not autoreleased, unlike in create(), so the new reference is the caller's.
    auto* copy = new CGameTimer();
    copy->interval = interval;
    copy->elapsed = elapsed;
    copy->totalElapsedTime = totalElapsedTime;
    copy->tickCount = tickCount;
    copy->justTicked = justTicked;
    return copy;
}

CGameTick* CGameTick::create()
{
    auto* tick = new CGameTick();
    tick->autorelease();
    return tick;
}

bool CGameTick::isTick(double interval)
{
    // Logic time, not the display time the clock has consumed: how display
    // frames fall must not change when a logic step says yes.
    const double now = CSyncManager::sharedSyncManager()->getClientSeconds();
    if (interval > now - lastTickTime) {
        return false;
    }
    // The next interval counts from this yes, not from the moment it was due.
    lastTickTime = now;
    return true;
}
