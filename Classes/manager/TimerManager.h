#pragma once

#include "cocoa/VLObject.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace vela {
class VLDictionary;
class VLScheduler;
}  // namespace vela

// One named countdown of the timer manager.
class TimerHandlerStruct : public vela::VLObject {
public:
    bool repeat = false;
    int32_t totalTicks = 0;
    int32_t elapsedTicks = 0;
    vela::VLObject* target = nullptr;    // not retained
    vela::VLObject* argument = nullptr;  // not retained
    vela::SEL_CallFunc callback = nullptr;
    vela::SEL_CallFuncO callbackWithArgument = nullptr;
    std::function<void()> function;
};

// Days, hours, minutes and seconds of a span; the caller owns a returned one.
struct CountdownInfoStruct {
    int32_t days = 0;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
};

// The game's one-second clock: on every tick it posts "DailyReset" and
// "HourReset" (a VLInteger of the hour) when the local day or hour differs
// from the previous tick's, daily first, so a skipped second or a night in
// the background loses no reset (the first tick posts them only when it
// falls on second 0 of the day or hour); then it advances the named
// countdowns in the order they were added. The clock is the seam the
// server-corrected time plugs into (the device clock by default). Main
// thread only: it runs on the scheduler it is given, and callbacks may add,
// remove, reset or update timers, their own included.
//
//     TimerManager::sharedTimerManager()->addTimer("refresh", view, VL_CALLFUNC_SELECTOR(View::refresh), 5, true);
class TimerManager : public vela::VLObject {
public:
    using Clock = std::function<time_t()>;

    // On the main scheduler with the device clock.
    static TimerManager* sharedTimerManager();
    // Releases the shared instance; the next call makes a fresh one.
    static void purgeSharedTimerManager();
    TimerManager(vela::VLScheduler* scheduler, Clock clock);
    ~TimerManager() override;

    void setClock(Clock clock) { readClock = std::move(clock); }
    // Seconds since 1970 by the clock.
    time_t now() const { return readClock(); }

    // Ticks every second from now on.
    void startTimer();
    void onTimer(float dt);

    // Registers `name` in place of any timer of that name: the callback runs
    // on the totalTicks-th tick, and every totalTicks ticks after when it
    // repeats; a non-repeating timer then stays silent until reset or updated.
    void addTimer(const std::string& name, vela::VLObject* target, vela::SEL_CallFunc callback, int totalTicks,
                  bool repeat);
    void addTimer(const std::string& name, vela::VLObject* target, vela::SEL_CallFuncO callback,
                  vela::VLObject* argument, int totalTicks, bool repeat);
    // The function form: the owner, the object the function runs for, is
    // not retained, and is held for the call; it may be null.
    void addTimer(const std::string& name, vela::VLObject* owner, std::function<void()> function, int totalTicks,
                  bool repeat);
    // Unknown names are ignored.
    void removeTimer(const std::string& name);
    void resetTimer(const std::string& name);
    void updateTimer(const std::string& name, int totalTicks, bool repeat);

    // "Y-M-D h:m:s" found anywhere in the text (any non-digits between date
    // and time) as a calendar record; all zero without it.
    static struct tm parseDateString(const std::string& text);
    // Whole days left of a period of `days` days from startTime to the
    // midnight that ends it: 0 when over, 1 for less than a day.
    int getRemainDays(double startTime, int days);
    static CountdownInfoStruct* getCountdownInfoBySecondCount(int64_t seconds);
    // The span since the date, or null when it lies ahead.
    CountdownInfoStruct* getElapsedTimeInfo(const std::string& text);
    // Midnights passed since the date; 0 when it lies ahead.
    int getElapsedDay(const std::string& text);

private:
    void postResets(const struct tm& local);
    // One tick of one countdown; calls back when it reaches its total.
    void advance(TimerHandlerStruct& item);
    void addRecord(const std::string& name, TimerHandlerStruct* record);
    TimerHandlerStruct* record(const std::string& name) const;

    vela::VLScheduler* tickScheduler;
    Clock readClock;
    vela::VLDictionary* timerTable;
    bool ticked = false;
    struct tm lastTick = {};
};
