/*
 * Ticks a timer manager by hand through its own scheduler and a clock variable that the tests set
 * freely. Each tick moves the clock and then updates the scheduler by one second, so hour and day
 * resets follow the clock while countdowns follow the number of ticks. A recorder logs
 * notifications and callbacks in order, and tests take the log piece by piece. The date functions
 * are checked in a fixed time zone, since they work in local time. The last test covers a manager
 * released after its scheduler.
 */
#include "manager/TimerManager.h"

#include "VLScheduler.h"
#include "cocoa/VLBoxedValues.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using vela::VLObject;

namespace {

// Local time is fixed to UTC+8 without daylight saving for every test here.
class FixedZone {
public:
    FixedZone()
    {
        const char* old = std::getenv("TZ");
        // The value is copied because the pointer from getenv may not survive the setenv below.
        // The separate flag tells an unset variable from an empty one, so the destructor can
        // restore either.
        saved = old ? old : "";
        hadZone = old != nullptr;
        // In a POSIX zone string the offset is what must be added to local time to reach UTC, so
        // -8 means eight hours ahead of it. tzset then makes the C library take up the change.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    ~FixedZone()
    {
        if (hadZone) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved;
    bool hadZone;
};

// The timestamp of a local date and time in the fixed zone.
time_t at(int year, int month, int day, int hour, int minute, int second)
{
    // Zeroing the structure also sets tm_isdst to 0, so mktime reads the fields as standard time.
    struct tm local = {};
    // The structure counts years from 1900 and months from 0: March 2015 becomes 115 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return mktime(&local);
}

// Records the reset notifications and the timer callbacks in order.
class Recorder : public VLObject {
public:
    Recorder()
    {
        auto* center = vela::VLNotificationCenter::sharedNotificationCenter();
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(Recorder::daily), "DailyReset", nullptr);
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(Recorder::hourly), "HourReset", nullptr);
    }
    ~Recorder() override { vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    void daily(VLObject*) { log.push_back("daily"); }
    void hourly(VLObject* hour)
    {
        // The hour reset carries the new hour as a boxed integer, so the log can show which hour
        // was announced.
        log.push_back("hour " + std::to_string(static_cast<vela::VLInteger*>(hour)->getValue()));
    }
    void fired() { log.push_back("fired"); }
    void firedWith(VLObject* argument)
    {
        log.push_back("with " + std::to_string(static_cast<vela::VLInteger*>(argument)->getValue()));
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        // Swapping empties the log, so each check sees just what was recorded since the previous
        // take.
        taken.swap(log);
        return taken;
    }
    std::vector<std::string> log;
};

class TimerManagerTest : public ::testing::Test {
protected:
    // The manager gets a function that reads the fixture's clock at each call, so a test moves
    // time by assigning to clock. The clock is declared before the manager and is therefore set by
    // the time it is built.
    TimerManagerTest()
        : scheduler(new vela::VLScheduler()), timers(new TimerManager(scheduler, [this] { return clock; }))
    {
        timers->startTimer();
        scheduler->update(0.0f);  // a new scheduler timer starts counting on its first update
    }
    ~TimerManagerTest() override
    {
        // The manager goes first, while its scheduler still exists; the recorder is a member and
        // outlives both.
        timers->release();
        scheduler->release();
    }

    // One scheduler second, with the clock moved on by `seconds` first.
    void tick(time_t seconds = 1)
    {
        // The clock has to move before the update, because the tick reads it while the update
        // runs.
        clock += seconds;
        scheduler->update(1.0f);
    }

    // Declared before the clock, whose starting value comes from at() and needs the zone already
    // in force.
    FixedZone zone;
    time_t clock = at(2015, 3, 8, 10, 0, 30);
    vela::VLScheduler* scheduler;
    TimerManager* timers;
    Recorder recorder;
};

using Log = std::vector<std::string>;

TEST_F(TimerManagerTest, ResetsFireOnTheHourAndDayChangeDailyFirst)
{
    clock = at(2015, 3, 8, 23, 59, 58);
    // This first tick lands on 23:59:59 and gives the manager the hour and day that the next tick
    // is compared with.
    tick();
    EXPECT_EQ(recorder.take(), Log{}) << "23:59:59";
    tick();
    EXPECT_EQ(recorder.take(), (Log{"daily", "hour 0"})) << "00:00:00";
    tick();
    EXPECT_EQ(recorder.take(), Log{});

    // Last seen was 00:00:01 on the same date, so a jump to 13:00:00 changes the hour but not the
    // day, and no daily reset comes.
    clock = at(2015, 3, 9, 12, 59, 59);
    tick();
    EXPECT_EQ(recorder.take(), (Log{"hour 13"})) << "13:00:00";
}

TEST_F(TimerManagerTest, SkippedSecondsAndDaysStillReset)
{
    clock = at(2015, 3, 8, 13, 59, 58);
    tick();
    // The tick never sees 14:00:00. The reset comes from the hour differing from the one seen at
    // the last tick.
    tick(2);  // 13:59:59 skipped to 14:00:01
    EXPECT_EQ(recorder.take(), (Log{"hour 14"}));

    // From 14:00:01 this leads to 14:10:01 three days later. Several midnights passed, yet one
    // daily and one hourly reset are sent, not one for each night.
    tick(3 * 86400 + 600);  // a few nights in the background
    EXPECT_EQ(recorder.take(), (Log{"daily", "hour 14"})) << "same hour, another day";
    tick(3600);
    EXPECT_EQ(recorder.take(), (Log{"hour 15"}));
}

TEST_F(TimerManagerTest, TheFirstTickResetsOnlyOnSecondZero)
{
    // The tick adds the second back, so the first time this manager sees is exactly midnight. With
    // no earlier hour to compare, second zero is what triggers the reset.
    clock = at(2015, 3, 8, 0, 0, 0) - 1;
    tick();
    EXPECT_EQ(recorder.take(), (Log{"daily", "hour 0"}));

    auto* other = new TimerManager(scheduler, [this] { return clock; });
    other->startTimer();
    scheduler->update(0.0f);
    clock = at(2015, 3, 8, 7, 0, 5) - 1;
    scheduler->update(1.0f);  // both tick; only the first manager saw the previous hour
    // The first manager goes from hour 0 to 7 and reports it. The new one has no earlier hour and
    // sees second 5, so it stays silent; otherwise the log would hold two entries.
    EXPECT_EQ(recorder.take(), (Log{"hour 7"}));
    other->release();
}

TEST_F(TimerManagerTest, CountdownsCallBackAfterTheirTicks)
{
    timers->addTimer("once", &recorder, VL_CALLFUNC_SELECTOR(Recorder::fired), 3, false);
    tick();
    tick();
    EXPECT_EQ(recorder.take(), Log{});
    tick();
    EXPECT_EQ(recorder.take(), Log{"fired"}) << "third tick";
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    EXPECT_EQ(recorder.take(), Log{}) << "silent after its call";
    // A one-time timer stays registered after its call, so it can be started again by name,
    // counting from 0.
    timers->resetTimer("once");
    tick();
    tick();
    tick();
    EXPECT_EQ(recorder.take(), Log{"fired"}) << "three ticks after the reset";

    timers->removeTimer("once");
    vela::VLInteger argument(42);
    timers->addTimer("every", &recorder, VL_CALLFUNCO_SELECTOR(Recorder::firedWith), &argument, 3, true);
    for (int i = 0; i < 6; ++i) {
        tick();
    }
    EXPECT_EQ(recorder.take(), (Log{"with 42", "with 42"})) << "ticks 3 and 6";

    // Lowering the total below the elapsed ticks silences it until reset.
    tick();
    tick();
    // Two ticks have passed since the call on tick 6. With the total now 1, the next tick is
    // already the third and passes it by. After the reset the first tick matches again.
    timers->updateTimer("every", 1, true);
    tick();
    EXPECT_EQ(recorder.take(), Log{});
    timers->resetTimer("every");
    tick();
    EXPECT_EQ(recorder.take(), Log{"with 42"});

    // A name in use is replaced and counts from 0.
    timers->addTimer("every", &recorder, VL_CALLFUNC_SELECTOR(Recorder::fired), 2, false);
    tick();
    EXPECT_EQ(recorder.take(), Log{});
    tick();
    EXPECT_EQ(recorder.take(), Log{"fired"});

    timers->addTimer("never", &recorder, VL_CALLFUNC_SELECTOR(Recorder::fired), 0, true);
    // The name operations on an unknown timer must do nothing, and in particular must not create
    // one.
    timers->removeTimer("unknown");
    timers->resetTimer("unknown");
    timers->updateTimer("unknown", 1, true);
    tick();
    EXPECT_EQ(recorder.take(), Log{}) << "total 0 never calls back";
}

// A callback that removes timers, its own and the next one, while the walk runs.
class SelfRemover : public VLObject {
public:
    explicit SelfRemover(TimerManager* timers) : timers(timers) {}
    void fire()
    {
        // On the first tick a fires, removes itself and b, and adds c. On the second tick c fires,
        // and adding c again replaces the timer whose callback is running.
        ++calls;
        timers->removeTimer("a");
        timers->removeTimer("b");
        timers->addTimer("c", this, VL_CALLFUNC_SELECTOR(SelfRemover::fire), 1, true);
    }
    TimerManager* timers;
    int calls = 0;
};

TEST_F(TimerManagerTest, CallbacksMayChangeTheTimersDuringTheWalk)
{
    SelfRemover remover(timers);
    timers->addTimer("a", &remover, VL_CALLFUNC_SELECTOR(SelfRemover::fire), 1, true);
    timers->addTimer("b", &remover, VL_CALLFUNC_SELECTOR(SelfRemover::fire), 1, true);
    tick();
    // One call proves two things: b did not fire although it was due on this tick, and c did not
    // join the walk that was already under way.
    EXPECT_EQ(remover.calls, 1) << "b was removed before its turn; c is new";
    tick();
    EXPECT_EQ(remover.calls, 2);
    // The timer points at a local object, while the manager lives until the fixture ends, so it
    // has to be removed here.
    timers->removeTimer("c");
}

// The function form: a repeating timer whose function removes its own timer,
// and with it the function, while the function runs.
TEST_F(TimerManagerTest, AFunctionTimerRepeatsAndMayRemoveItselfWhileItRuns)
{
    int calls = 0;
    // The string is held by value inside the function, so reading it after the removal works only
    // if the function is kept alive for the length of its call. The counter is captured by
    // reference because the test reads it afterwards.
    timers->addTimer(
        "f", &recorder,
        [this, &calls, text = std::string("captured")] {
            ++calls;
            if (calls == 2) {
                timers->removeTimer("f");
                EXPECT_EQ(text, "captured") << "the running call outlives its timer";
            }
        },
        2, true);
    // Eight ticks would allow calls on 2, 4, 6 and 8; stopping at two shows that the removal took
    // effect.
    for (int i = 0; i < 8; ++i) {
        tick();
    }
    EXPECT_EQ(calls, 2) << "ticks 2 and 4, then removed";
}

TEST_F(TimerManagerTest, DateFunctions)
{
    const struct tm date = TimerManager::parseDateString("2015-03-08 07:05:09");
    EXPECT_EQ((std::vector<int>{date.tm_year, date.tm_mon, date.tm_mday, date.tm_hour, date.tm_min, date.tm_sec}),
              (std::vector<int>{115, 2, 8, 7, 5, 9}));
    // The date may stand inside other text, and a T is accepted between date and time.
    const struct tm withT = TimerManager::parseDateString("at 2015-03-08T07:05:09Z");
    EXPECT_EQ(withT.tm_year, 115);
    EXPECT_EQ(withT.tm_sec, 9);
    // Wrong separators, an empty text and a year too large for its field all give a zeroed
    // structure. A day of 0 occurs in no real date, which sets this result apart.
    for (const char* bad : {"2015/03/08 07:05:09", "", "99999999999-1-1 0:0:0"}) {
        const struct tm zero = TimerManager::parseDateString(bad);
        EXPECT_EQ((std::vector<int>{zero.tm_year, zero.tm_mon, zero.tm_mday, zero.tm_hour}),
                  (std::vector<int>{0, 0, 0, 0}))
            << bad;
    }

    struct Span {
        int seconds;
        std::vector<int> expected;
    };
    // The span is split from the largest unit down: 90,061 seconds is 1 day, 1 hour, 1 minute and
    // 1 second.
    for (const Span& span : {Span{86400 + 3600 + 60 + 1, {1, 1, 1, 1}}, Span{59, {0, 0, 0, 59}},
                             Span{2 * 86400 + 23 * 3600 + 3599, {2, 23, 59, 59}}}) {
        // The function returns an object the caller owns, so it goes into a unique_ptr.
        std::unique_ptr<CountdownInfoStruct> info(TimerManager::getCountdownInfoBySecondCount(span.seconds));
        EXPECT_EQ((std::vector<int>{info->days, info->hours, info->minutes, info->seconds}), span.expected);
    }

    clock = at(2015, 3, 8, 10, 0, 0);
    // From 09:59:59 the day before to 10:00:00 is 86,401 seconds, which splits into 1 day and 1
    // second.
    std::unique_ptr<CountdownInfoStruct> elapsed(timers->getElapsedTimeInfo("2015-03-07 09:59:59"));
    ASSERT_NE(elapsed, nullptr);
    EXPECT_EQ((std::vector<int>{elapsed->days, elapsed->hours, elapsed->minutes, elapsed->seconds}),
              (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(timers->getElapsedTimeInfo("2015-03-08 10:00:01"), nullptr) << "in the future";
    // 75 years (18 leap days) is more seconds than an int holds.
    std::unique_ptr<CountdownInfoStruct> longAgo(timers->getElapsedTimeInfo("1940-03-08 09:59:59"));
    ASSERT_NE(longAgo, nullptr);
    // That is 27,393 days or 2,366,755,200 seconds, and one more, above the int maximum of
    // 2,147,483,647. The difference must be split in a wider type.
    EXPECT_EQ((std::vector<int>{longAgo->days, longAgo->hours, longAgo->minutes, longAgo->seconds}),
              (std::vector<int>{75 * 365 + 18, 0, 0, 1}));
}

TEST_F(TimerManagerTest, ElapsedAndRemainingDays)
{
    struct Case {
        time_t now;
        int days;
    };
    // Days count from the midnight that ends the given date, rounded up. At that midnight the
    // answer is 0, one second later 1, and noon on the 11th is 2.5 days on, so 3. A time before
    // that midnight gives 0, not a negative number.
    for (const Case& c :
         {Case{at(2015, 3, 8, 23, 59, 59), 0}, Case{at(2015, 3, 9, 0, 0, 0), 0}, Case{at(2015, 3, 9, 0, 0, 1), 1},
          Case{at(2015, 3, 11, 12, 0, 0), 3}, Case{at(2015, 3, 8, 10, 0, 0), 0}}) {
        clock = c.now;
        EXPECT_EQ(timers->getElapsedDay("2015-03-08 23:59:59"), c.days) << c.now;
    }

    const double start = static_cast<double>(at(2015, 3, 8, 0, 0, 0));
    struct Remain {
        time_t now;
        int days;
    };
    // Three days from midnight on the 8th end at midnight on the 11th. What is left is rounded up,
    // so an hour still counts as 1 and the end itself as 0.
    for (const Remain& r : {Remain{at(2015, 3, 8, 12, 0, 0), 3},     // 2.5 rounds up
                            Remain{at(2015, 3, 9, 12, 0, 0), 2},     // 1.5 left
                            Remain{at(2015, 3, 10, 23, 0, 0), 1},    // an hour left
                            Remain{at(2015, 3, 11, 0, 0, 0), 0}}) {  // over
        clock = r.now;
        EXPECT_EQ(timers->getRemainDays(start, 3), r.days) << r.now;
    }
    // A start during the day runs to the midnight that ends it plus the days.
    clock = at(2015, 3, 9, 23, 0, 0);
    // The 8th ends at midnight on the 9th and one day more leads to midnight on the 10th. At 23:00
    // on the 9th an hour is left, so the answer is 1.
    EXPECT_EQ(timers->getRemainDays(static_cast<double>(at(2015, 3, 8, 18, 0, 0)), 1), 1);
    clock = at(2015, 3, 10, 0, 0, 0);
    EXPECT_EQ(timers->getRemainDays(static_cast<double>(at(2015, 3, 8, 18, 0, 0)), 1), 0);
    // Start times from the server that no time_t holds.
    for (const double broken : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
        EXPECT_EQ(timers->getRemainDays(broken, 3), 0) << broken;
    }
}

// The director's end frees its scheduler before the process lets the shared manager go: the manager, let go
// by the scheduler then, is destroyed later without touching it.
TEST(TimerManagerLifetime, AManagerOutlivesTheSchedulerItTickedOn)
{
    auto* scheduler = new vela::VLScheduler();
    auto* timers = new TimerManager(scheduler, [] { return time_t{0}; });
    timers->startTimer();
    // The reverse of the fixture's order. The test's own reference keeps the manager alive past
    // this point, so its destructor runs with the scheduler already gone.
    scheduler->release();
    timers->release();
}

}  // namespace
