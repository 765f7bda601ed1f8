#pragma once

#include "cocoa/VLObject.h"
#include "support/VLTargetTable.h"

namespace vela {

class VLArray;
class VLScheduler;
struct _listEntry;
struct _updateHashEntry;

// The repeat count that never runs out.
constexpr unsigned int kVLTimerRepeatForever = 0xfffffffeu;

// Update priorities: the action manager runs before everything else.
constexpr int kVLPrioritySystem = -2147483647 - 1;
constexpr int kVLPriorityNonSystemMin = kVLPrioritySystem + 1;

// One scheduled selector, or one script callback.
//
// The first tick after scheduling only starts the clock (elapsed goes from
// -1 to 0); firings begin with the next frame. A repeating timer drops the
// overshoot of each firing; the start delay keeps it. A selector timer that
// has fired repeat + 1 times unschedules itself on the scheduler that runs it.
class VLTimer : public VLObject {
public:
    VLTimer();

    // Autoreleased script timer.
    static VLTimer* timerWithScriptHandler(int handler, float interval);
    bool initWithScriptHandler(int handler, float interval);
    // Called by the scheduler; `scheduler` is the one that holds the timer.
    bool initWithTarget(VLScheduler* scheduler, VLObject* target, ScheduleSelector selector, float interval,
                        unsigned int repeat, float delay);

    float getInterval() const { return interval; }
    void setInterval(float seconds) { interval = seconds; }
    ScheduleSelector getSelector() const { return selector; }
    int getScriptHandler() const { return scriptHandler; }

    void update(float dt) override;

private:
    void fire();

    VLScheduler* scheduler = nullptr;  // not retained: it owns this timer
    VLObject* target = nullptr;        // not retained
    float elapsed = -1.0f;
    bool runForever = false;
    bool useDelay = false;
    unsigned int timesExecuted = 0;
    unsigned int repeat = 0;
    float delay = 0.0f;
    float interval = 0.0f;
    ScheduleSelector selector = nullptr;
    int scriptHandler = 0;
};

// The engine's clock fan-out, ticked once per frame by the director.
//
// A frame calls, in order: per-frame updates by priority (negative, zero in
// scheduling order, positive), then each target's timers in the order the
// targets were first scheduled, then script schedules. Any callback may
// schedule or unschedule anything, itself included: update entries are only
// marked during the pass, a timer that removes itself is kept alive until
// its call returns, and a target emptied during its own pass is removed
// after it.
//
//     scheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(Hud::tick), hud, 1.0f, false);
//     scheduler->scheduleUpdateForTarget(world, 0, false);
class VLScheduler : public VLObject {
public:
    // The scheduler the director ticks, installed by the director while it
    // lives: new nodes and the engine's background work take it, so that
    // they need not reach the director. When none is installed, the starter
    // (which the director installs) is run first, so the first node of a
    // program starts the director as it always has; null without a starter.
    static VLScheduler* getMainScheduler();
    static void setMainScheduler(VLScheduler* scheduler);
    static void setMainSchedulerStarter(void (*starter)());

    VLScheduler();
    ~VLScheduler() override;

    float getTimeScale() const { return timeScale; }
    void setTimeScale(float scale) { timeScale = scale; }

    void update(float dt) override;

    // Scheduling a selector the target already has only changes its interval.
    // `paused` applies when the target gets its first timer.
    void scheduleSelector(ScheduleSelector selector, VLObject* target, float interval, unsigned int repeat, float delay,
                          bool paused);
    void scheduleSelector(ScheduleSelector selector, VLObject* target, float interval, bool paused);
    void unscheduleSelector(ScheduleSelector selector, VLObject* target);

    // A target with an update entry keeps its priority; its paused flag is
    // replaced and an entry marked for removal in this frame is revived.
    void scheduleUpdateForTarget(VLObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const VLObject* target);
    // True while the target has an update entry that is not being removed.
    bool isUpdateScheduled(const VLObject* target) const;

    void unscheduleAllForTarget(VLObject* target);
    // Every timer and script entry, and the updates of priority >= minimum.
    void unscheduleAllWithMinPriority(int minPriority);
    void unscheduleAll();

    // Returns the entry id that unscheduleScriptEntry takes.
    unsigned int scheduleScriptFunc(unsigned int handler, float interval, bool paused);
    void unscheduleScriptEntry(unsigned int entryId);

    void pauseTarget(VLObject* target);
    void resumeTarget(VLObject* target);
    bool isTargetPaused(VLObject* target);

private:
    void setTargetPaused(VLObject* target, bool paused);
    void removeUpdateEntry(_listEntry* entry);
    void insertUpdate(_listEntry** list, VLObject* target, int priority, bool paused);
    void runUpdates(float dt);
    void runTimers(float dt);
    void runScriptEntries(float dt);
    void purgeMarkedUpdates();
    void unscheduleUpdatesFrom(_listEntry* list, int minPriority);

    float timeScale = 1.0f;
    _listEntry* updatesNegList = nullptr;
    _listEntry* updates0List = nullptr;
    _listEntry* updatesPosList = nullptr;
    _updateHashEntry* hashForUpdates = nullptr;
    VLTargetTable timers;  // each target's VLTimers
    bool updateHashLocked = false;
    VLArray* scriptHandlerEntries = nullptr;
};

}  // namespace vela
