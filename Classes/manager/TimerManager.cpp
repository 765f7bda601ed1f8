/*
 * Once a second the scheduler calls onTimer, which reads the clock, posts the day and hour notices
 * and then moves every countdown one tick on. The countdowns are records in one dictionary keyed
 * by name; adding, removing, resetting and updating work on that same dictionary, so a callback's
 * change already counts for the records still to come in the walk. Nothing ticks until startTimer
 * has run. The date functions share only the clock with the countdowns and reckon in local time.
 */
#include "manager/TimerManager.h"

#include "VLScheduler.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/ManagerNotices.h"
#include "platform/VLCommon.h"
#include "support/VLNotificationCenter.h"
#include "utils/MathUtils.h"

#include <re2/re2.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using vela::VLObject;

namespace {

struct tm localTime(time_t when)
{
    // localtime_r fills this record of the caller's own, where plain localtime would hand out a
    // shared one that the next call overwrites.
    struct tm local = {};
    localtime_r(&when, &local);
    return local;
}

// The timestamp of a calendar record in local time, daylight saving off.
time_t timestampOf(struct tm calendar)
{
    // Zero makes mktime read the fields as standard time. The record is passed by value, so the
    // fields mktime normalises change only in this copy.
    calendar.tm_isdst = 0;
    return mktime(&calendar);
}

TimerManager* s_shared = nullptr;

}  // namespace

TimerManager* TimerManager::sharedTimerManager()
{
    if (!s_shared) {
        s_shared = new TimerManager(nullptr, [] { return std::time(nullptr); });  // the main scheduler once started
    }
    return s_shared;
}

void TimerManager::purgeSharedTimerManager()
{
    // Drops this reference only: a started manager is also held by its scheduler and lives until
    // that lets go of it.
    vlReleaseNull(s_shared);
}

TimerManager::TimerManager(vela::VLScheduler* scheduler, Clock clock)
    : tickScheduler(scheduler), readClock(std::move(clock)), timerTable(new vela::VLDictionary())
{}

// A scheduled manager is held by its scheduler, so one being destroyed ticks on no scheduler that still
// holds it; that scheduler may be gone already (the director ended first), so it is not touched.
TimerManager::~TimerManager()
{
    timerTable->release();
}

void TimerManager::startTimer()
{
    // A scheduler given to the constructor is kept; only a manager made without one takes the main
    // scheduler.
    if (tickScheduler == nullptr) {
        // Taken here rather than at first use, which may come before the director installs it.
        tickScheduler = vela::VLScheduler::getMainScheduler();
    }
    VL_RETURN_IF(tickScheduler == nullptr, , "no scheduler to tick on");
    tickScheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(TimerManager::onTimer), this, 1.0f, false);
}

void TimerManager::postResets(const struct tm& local)
{
    bool newDay;
    bool newHour;
    if (ticked) {
        // The day of the year alone would miss a gap of exactly one year, so the year is compared
        // too.
        newDay = local.tm_year != lastTick.tm_year || local.tm_yday != lastTick.tm_yday;
        // A new day counts as a new hour even when the hour number is the same, as from 14:59 one
        // day to 14:10 the next.
        newHour = newDay || local.tm_hour != lastTick.tm_hour;
    } else {
        // The first tick has nothing to compare with. Started at 15:00:00 it posts the hour, at
        // 15:00:01 nothing.
        newHour = local.tm_min == 0 && local.tm_sec == 0;
        newDay = newHour && local.tm_hour == 0;
    }
    // Stored before the posts, so the state is already that of this tick while the observers run.
    ticked = true;
    lastTick = local;
    if (newDay) {
        ManagerNotices::kDailyReset.post();
    }
    if (newHour) {
        auto* hour = new vela::VLInteger(local.tm_hour);
        ManagerNotices::kHourReset.post(hour);
        hour->release();
    }
}

void TimerManager::onTimer(float)
{
    postResets(localTime(now()));

    // A snapshot of the records, so callbacks may change the dictionary;
    // a record that a callback removed or replaced is passed over.
    std::vector<std::pair<std::string, TimerHandlerStruct*>> walk;
    for (vela::VLDictElement* element : *timerTable) {
        auto* item = static_cast<TimerHandlerStruct*>(element->getObject());
        // Held until its turn has passed, so a record that an earlier callback removes is still
        // valid memory when it is compared below.
        item->retain();
        walk.emplace_back(element->getStrKey(), item);
    }
    for (auto& [name, item] : walk) {
        // Comparing addresses is enough: the walk still holds the old record, so a replacement of
        // the same name cannot have its address. A timer added during the walk is not in the
        // snapshot and gets its first tick a second later.
        if (record(name) == item) {
            advance(*item);
        }
        item->release();
    }
}

void TimerManager::advance(TimerHandlerStruct& item)
{
    // With a total of 5, ticks 1 to 4 leave here and the fifth goes on to the callback. A finished
    // one-shot stays at 5 of 5 and leaves by the first test, as does a total of zero or less,
    // which therefore never calls back.
    if (item.elapsedTicks >= item.totalTicks || ++item.elapsedTicks != item.totalTicks) {
        return;
    }
    // Set back before the call, so that what the callback does to its own timer has the last word.
    if (item.repeat) {
        item.elapsedTicks = 0;
    }
    VLObject* target = item.target;
    if (item.function) {
        // A function may have no owner (it runs for a process-long singleton's state).
        vela::VLKeepAlive alive(target);
        const std::function<void()> call = item.function;  // the call may replace the timer
        call();
        return;
    }
    // The member callbacks below are called on the target, so without one there is nothing to
    // call.
    if (target == nullptr) {
        return;
    }
    if (item.callback != nullptr) {
        (target->*item.callback)();
    } else if (item.callbackWithArgument != nullptr) {
        (target->*item.callbackWithArgument)(item.argument);
    }
}

TimerHandlerStruct* TimerManager::record(const std::string& name) const
{
    return static_cast<TimerHandlerStruct*>(timerTable->objectForKey(name));
}

void TimerManager::addRecord(const std::string& name, TimerHandlerStruct* item)
{
    // Removed first, so that a replaced name counts as added anew.
    timerTable->removeObjectForKey(name);
    timerTable->setObject(item, name);
    // The dictionary holds the record now; this gives up the reference from new, so removing the
    // name can free it.
    item->release();
}

void TimerManager::addTimer(const std::string& name, VLObject* target, vela::SEL_CallFunc callback, int totalTicks,
                            bool repeat)
{
    auto* item = new TimerHandlerStruct();
    item->target = target;
    item->callback = callback;
    item->totalTicks = totalTicks;
    item->repeat = repeat;
    addRecord(name, item);
}

void TimerManager::addTimer(const std::string& name, VLObject* target, vela::SEL_CallFuncO callback, VLObject* argument,
                            int totalTicks, bool repeat)
{
    auto* item = new TimerHandlerStruct();
    item->target = target;
    item->callbackWithArgument = callback;
    item->argument = argument;
    item->totalTicks = totalTicks;
    item->repeat = repeat;
    addRecord(name, item);
}

void TimerManager::addTimer(const std::string& name, VLObject* owner, std::function<void()> function, int totalTicks,
                            bool repeat)
{
    auto* item = new TimerHandlerStruct();
    item->target = owner;
    item->function = std::move(function);
    item->totalTicks = totalTicks;
    item->repeat = repeat;
    addRecord(name, item);
}

void TimerManager::removeTimer(const std::string& name)
{
    timerTable->removeObjectForKey(name);
}

void TimerManager::resetTimer(const std::string& name)
{
    if (TimerHandlerStruct* item = record(name)) {
        // This also revives a finished one-shot, which then needs its full total of ticks again.
        item->elapsedTicks = 0;
    }
}

void TimerManager::updateTimer(const std::string& name, int totalTicks, bool repeat)
{
    if (TimerHandlerStruct* item = record(name)) {
        // The elapsed count stays. At 3 elapsed ticks a new total of 5 calls back two ticks later,
        // while a total of 3 or less keeps the timer silent until it is reset.
        item->totalTicks = totalTicks;
        item->repeat = repeat;
    }
}

struct tm TimerManager::parseDateString(const std::string& text)
{
    // Static, so the pattern is compiled once, on the first call.
    static const RE2 pattern(R"((\d+)-(\d+)-(\d+)\D*(\d+):(\d+):(\d+))");
    struct tm calendar = {};
    int year, month, day, hour, minute, second;
    // The match also fails when a number does not fit an int. The record is filled only after a
    // full match, so it is never half set.
    if (RE2::PartialMatch(text, pattern, &year, &month, &day, &hour, &minute, &second)) {
        // The record counts years from 1900 and months from 0: "2024-03-05 08:07:09" gives year
        // 124 and month 2.
        calendar.tm_year = year - 1900;
        calendar.tm_mon = month - 1;
        calendar.tm_mday = day;
        calendar.tm_hour = hour;
        calendar.tm_min = minute;
        calendar.tm_sec = second;
    }
    return calendar;
}

int TimerManager::getRemainDays(double startTime, int days)
{
    // A time_t cannot hold NaN, an infinity or more than about 2^63 seconds.
    constexpr double kTimeLimit = 9.2e18;
    VL_RETURN_IF(!std::isfinite(startTime) || std::fabs(startTime) > kTimeLimit, 0, "start time %g", startTime);
    const time_t start = static_cast<time_t>(startTime);
    const struct tm local = localTime(start);
    // Widened before multiplying, since a 32-bit product would overflow from 24856 days on.
    long long period = static_cast<long long>(days) * 86400;
    const int sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The rest of the starting day comes on top of the full days. A start at 18:00 with 2 days
    // gives 172800 + 21600 = 194400 seconds and so ends on a midnight.
    if (sinceMidnight != 0) {
        period += 86400 - sinceMidnight;
    }
    const long long elapsed = std::llabs(static_cast<long long>(now()) - static_cast<long long>(start));
    if (elapsed >= period) {
        return 0;
    }
    const float remaining = static_cast<float>(period - elapsed) / 60 / 60 / 24;
    // Zero is kept for a period that is over, so the last part of a day reports 1.
    return remaining < 1 ? 1 : static_cast<int>(MathUtils::round(remaining));
}

CountdownInfoStruct* TimerManager::getCountdownInfoBySecondCount(int64_t seconds)
{
    // Days are 32-bit: a longer span is cut to the largest one they hold.
    constexpr int64_t kLongest = int64_t(INT32_MAX) * 86400 + 86399;
    seconds = std::clamp(seconds, -kLongest, kLongest);
    auto* info = new CountdownInfoStruct();
    // Division truncates toward zero, so a negative span gives negative parts: 90061 seconds is 1
    // day, 1 hour, 1 minute and 1 second, and -90061 is -1 in each field.
    info->days = static_cast<int32_t>(seconds / 86400);
    info->hours = static_cast<int32_t>(seconds / 3600 % 24);
    info->minutes = static_cast<int32_t>(seconds / 60 % 60);
    info->seconds = static_cast<int32_t>(seconds % 60);
    return info;
}

CountdownInfoStruct* TimerManager::getElapsedTimeInfo(const std::string& text)
{
    const time_t begin = timestampOf(parseDateString(text));
    const time_t current = now();
    vela::VLLog("beginTime and nowTime---%ld,   %ld", static_cast<long>(begin), static_cast<long>(current));
    if (current < begin) {
        return nullptr;
    }
    return getCountdownInfoBySecondCount(static_cast<int64_t>(current) - static_cast<int64_t>(begin));
}

int TimerManager::getElapsedDay(const std::string& text)
{
    const struct tm date = parseDateString(text);
    // The seconds from the date's time of day to the next midnight: for 22:30:15 that is 45 + 29 *
    // 60 + 3600 = 5385.
    const long long rest = (60 - date.tm_sec) + (59 - date.tm_min) * 60 + (23 - date.tm_hour) * 3600;
    const long long begin = timestampOf(date);
    const long long current = now();
    if (current < begin) {
        return 0;
    }
    const long long span = current - begin;
    long long days = span / 3600 / 24;
    // What is left after the full days crosses one more midnight if it is longer than that rest.
    // Two hours after 22:30:15, 7200 is more than 5385, so the result is 1 though no full day has
    // passed.
    if (span - days * 86400 > rest) {
        ++days;
    }
    return static_cast<int>(days);
}
