#include "VLScheduler.h"

#include "FakeScriptEngine.h"
#include "LifeProbe.h"
#include "cocoa/VLAutoreleasePool.h"
#include "script_support/VLScriptSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// One call the scheduler made: who, with which value, in which frame.
struct Call {
    std::string what;
    float value;
    int frame;
};

std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << call.what << "(" << call.value << ")@" << call.frame;
}

bool operator==(const Call& a, const Call& b)
{
    return a.what == b.what && a.frame == b.frame && std::abs(a.value - b.value) < 1e-5f;
}

// A target whose update and three selectors log their calls; a hook per
// name runs after the call is logged.
class Recorder : public VLObject {
public:
    Recorder(std::vector<Call>* log, const int* frame, std::string name) : log(log), frame(frame), name(std::move(name))
    {}

    void update(float dt) override { record("update", dt); }
    void tickA(float elapsed) { record("a", elapsed); }
    void tickB(float elapsed) { record("b", elapsed); }
    void tickC(float elapsed) { record("c", elapsed); }

    std::map<std::string, std::function<void()>> hooks;

private:
    void record(const char* what, float value)
    {
        log->push_back({name + "." + what, value, *frame});
        auto hook = hooks.find(what);
        if (hook != hooks.end()) {
            hook->second();
        }
    }

    std::vector<Call>* log;
    const int* frame;
    std::string name;
};

const ScheduleSelector kTickA = VL_SCHEDULE_SELECTOR(Recorder::tickA);
const ScheduleSelector kTickB = VL_SCHEDULE_SELECTOR(Recorder::tickB);
const ScheduleSelector kTickC = VL_SCHEDULE_SELECTOR(Recorder::tickC);

class SchedulerTest : public ::testing::Test {
protected:
    ~SchedulerTest() override
    {
        scheduler->release();
        for (Recorder* recorder : recorders) {
            recorder->release();
        }
    }

    Recorder* recorder(const std::string& name)
    {
        recorders.push_back(new Recorder(&log, &frame, name));
        return recorders.back();
    }

    // Ticks once per delta; frame numbers count from 0.
    void run(const std::vector<float>& deltas)
    {
        for (float dt : deltas) {
            scheduler->update(dt);
            ++frame;
        }
    }

    // Leaves the scheduler as the only owner of what it created.
    static void drainPool() { VLPoolManager::sharedPoolManager()->pop(); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Call& call : log) {
            out.push_back(call.what);
        }
        return out;
    }

    VLScheduler* scheduler = new VLScheduler();
    std::vector<Recorder*> recorders;
    std::vector<Call> log;
    int frame = 0;
};

struct FiringCase {
    const char* label;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<float> deltas;                   // frame 0 is the scheduling frame's tick
    std::vector<std::pair<int, float>> firings;  // frame, elapsed passed
};

TEST_F(SchedulerTest, FiringTable)
{
    const std::vector<FiringCase> cases = {
        // Overshoot is dropped: the next firing needs a full interval again.
        {"interval 1 at 0.4 s frames",
         1.0f,
         kVLTimerRepeatForever,
         0.0f,
         {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
         {{3, 1.2f}, {6, 1.2f}}},
        {"interval 0 fires every frame",
         0.0f,
         kVLTimerRepeatForever,
         0.0f,
         {0.1f, 0.1f, 0.25f},
         {{1, 0.1f}, {2, 0.25f}}},
        // repeat n fires n + 1 times, then the timer leaves its own scheduler.
        {"repeat 2", 0.5f, 2, 0.0f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {{1, 0.5f}, {2, 0.5f}, {3, 0.5f}}},
        // The delay keeps its overshoot: 1.25 - 1.0 leaves 0.25, so a
        // quarter second more reaches the interval.
        {"delay then repeat 1", 0.5f, 1, 1.0f, {0.5f, 0.75f, 0.5f, 0.25f, 0.5f, 0.5f}, {{2, 1.25f}, {3, 0.5f}}},
        {"forever after a delay",
         1.0f,
         kVLTimerRepeatForever,
         0.5f,
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         {{1, 0.5f}, {3, 1.0f}}},
        // What a one-shot with no delay does: it fires on the next tick.
        {"once, no delay", 0.0f, 0, 0.0f, {0.2f, 0.2f, 0.2f}, {{1, 0.2f}}},
        {"once after a delay", 0.0f, 0, 0.5f, {0.3f, 0.3f, 0.3f, 0.3f}, {{2, 0.6f}}},
    };
    for (const FiringCase& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        frame = 0;
        Recorder* target = recorder(c.label);
        scheduler->scheduleSelector(kTickA, target, c.interval, c.repeat, c.delay, false);
        run(c.deltas);
        std::vector<Call> expected;
        for (auto [at, elapsed] : c.firings) {
            expected.push_back({std::string(c.label) + ".a", elapsed, at});
        }
        EXPECT_EQ(log, expected);
        scheduler->unscheduleAllForTarget(target);
    }
}

TEST_F(SchedulerTest, SchedulingAgainChangesOnlyTheInterval)
{
    Recorder* target = recorder("t");
    scheduler->scheduleSelector(kTickA, target, 1.0f, 0, 0.0f, false);
    run({0.0f, 0.5f});
    // Repeat and elapsed time stay: it fires once, at 0.75 s.
    scheduler->scheduleSelector(kTickA, target, 0.5f, kVLTimerRepeatForever, 0.0f, false);
    run({0.25f, 0.5f, 0.5f});
    EXPECT_EQ(log, (std::vector<Call>{{"t.a", 0.75f, 2}}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersThenInSchedulingOrder)
{
    const std::vector<std::pair<const char*, int>> entries = {
        {"p5", 5},  {"n3a", -3},  {"z0a", 0}, {"n3b", -3},
        {"z0b", 0}, {"n10", -10}, {"p1", 1},  {"sys", kVLPrioritySystem}};
    for (auto [name, priority] : entries) {
        scheduler->scheduleUpdateForTarget(recorder(name), priority, false);
    }
    Recorder* timed = recorder("timed");
    scheduler->scheduleSelector(kTickA, timed, 0.0f, false);
    run({0.0f, 0.1f});
    const std::vector<std::string> order = {"sys.update", "n10.update", "n3a.update", "n3b.update",
                                            "z0a.update", "z0b.update", "p1.update",  "p5.update"};
    std::vector<std::string> expected = order;
    expected.insert(expected.end(), order.begin(), order.end());
    expected.push_back("timed.a");
    EXPECT_EQ(names(), expected);
}

TEST_F(SchedulerTest, UpdateEntriesSurviveChangesDuringThePass)
{
    Recorder* a = recorder("a");
    Recorder* b = recorder("b");
    Recorder* c = recorder("c");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    scheduler->scheduleUpdateForTarget(c, 0, false);
    // a removes b (only marked during the pass) and c, then revives c with
    // another priority, which is ignored: c keeps its place after a.
    bool done = false;
    a->hooks["update"] = [&] {
        if (!done) {
            done = true;
            scheduler->unscheduleUpdateForTarget(b);
            scheduler->unscheduleUpdateForTarget(c);
            scheduler->scheduleUpdateForTarget(c, -5, false);
        }
    };
    run({0.1f, 0.1f});
    EXPECT_EQ(names(), (std::vector<std::string>{"a.update", "c.update", "a.update", "c.update"}));
}

TEST_F(SchedulerTest, RemovingTimersDuringThePassSkipsNothing)
{
    Recorder* target = recorder("t");
    scheduler->scheduleSelector(kTickA, target, 0.0f, false);
    scheduler->scheduleSelector(kTickB, target, 0.0f, false);
    scheduler->scheduleSelector(kTickC, target, 0.0f, false);
    // b removes itself and a (lower index); c must still run this frame.
    target->hooks["b"] = [&] {
        scheduler->unscheduleSelector(kTickB, target);
        scheduler->unscheduleSelector(kTickA, target);
    };
    run({0.0f, 0.1f, 0.1f});
    EXPECT_EQ(names(), (std::vector<std::string>{"t.a", "t.b", "t.c", "t.c"}));
}

TEST_F(SchedulerTest, TargetEmptiedDuringItsPassIsReleasedAfterIt)
{
    int destroyed = 0;
    auto* probe = new LifeProbe(&destroyed);
    Recorder* target = recorder("t");
    scheduler->scheduleSelector(kTickA, target, 0.0f, false);
    scheduler->scheduleSelector(kTickB, target, 0.0f, false);
    scheduler->scheduleUpdateForTarget(probe, 0, false);
    probe->release();
    target->hooks["a"] = [&] {
        scheduler->unscheduleAllForTarget(target);
        scheduler->unscheduleAllForTarget(probe);
    };
    run({0.0f, 0.1f});
    EXPECT_EQ(names(), (std::vector<std::string>{"t.a"}));
    EXPECT_EQ(destroyed, 1);  // the marked update entry went at the end of the frame
    EXPECT_EQ(target->retainCount(), 1u);

    // The target can be scheduled again afterwards.
    target->hooks.clear();
    scheduler->scheduleSelector(kTickB, target, 0.0f, false);
    run({0.0f, 0.1f});
    EXPECT_EQ(names(), (std::vector<std::string>{"t.a", "t.b"}));
}

TEST_F(SchedulerTest, TargetAddedDuringThePassIsReachedInTheSamePass)
{
    Recorder* first = recorder("first");
    Recorder* late = recorder("late");
    scheduler->scheduleSelector(kTickA, first, 0.0f, false);
    first->hooks["a"] = [&] { scheduler->scheduleSelector(kTickA, late, 0.0f, false); };
    // Frame 1 adds `late` and initialises it in the same pass; it fires in frame 2.
    run({0.0f, 0.1f, 0.1f});
    EXPECT_EQ(log, (std::vector<Call>{{"first.a", 0.1f, 1}, {"first.a", 0.1f, 2}, {"late.a", 0.1f, 2}}));
}

TEST_F(SchedulerTest, PausedTargetsFreezeAndResumeWhereTheyStopped)
{
    Recorder* target = recorder("t");
    scheduler->scheduleSelector(kTickA, target, 1.0f, false);
    scheduler->scheduleUpdateForTarget(target, 0, false);
    run({0.0f, 0.5f});
    scheduler->pauseTarget(target);
    EXPECT_TRUE(scheduler->isTargetPaused(target));
    run({5.0f, 5.0f});
    scheduler->resumeTarget(target);
    EXPECT_FALSE(scheduler->isTargetPaused(target));
    run({0.5f});
    EXPECT_EQ(log, (std::vector<Call>{
                       {"t.update", 0.0f, 0}, {"t.update", 0.5f, 1}, {"t.update", 0.5f, 4}, {"t.a", 1.0f, 4}}));

    // A paused first schedule waits for resume; an unknown target is not paused.
    Recorder* waiting = recorder("w");
    scheduler->scheduleSelector(kTickA, waiting, 0.0f, true);
    EXPECT_TRUE(scheduler->isTargetPaused(waiting));
    EXPECT_FALSE(scheduler->isTargetPaused(recorder("unknown")));
}

TEST_F(SchedulerTest, TimeScaleAppliesToUpdatesAndTimers)
{
    Recorder* target = recorder("t");
    scheduler->setTimeScale(0.5f);
    scheduler->scheduleUpdateForTarget(target, 0, false);
    scheduler->scheduleSelector(kTickA, target, 0.1f, false);
    run({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(log, (std::vector<Call>{
                       {"t.update", 0.05f, 0}, {"t.update", 0.05f, 1}, {"t.update", 0.05f, 2}, {"t.a", 0.1f, 2}}));
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerUpdatesOnly)
{
    const int priorities[] = {kVLPrioritySystem, -1, 0, 1, 7};
    for (int priority : priorities) {
        scheduler->scheduleUpdateForTarget(recorder(std::to_string(priority)), priority, false);
    }
    scheduler->scheduleSelector(kTickA, recorder("timer"), 0.0f, false);
    auto* engine = new FakeScriptEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    scheduler->scheduleScriptFunc(7, 0.0f, false);
    drainPool();

    scheduler->unscheduleAllWithMinPriority(1);
    // The script entry is gone: its handle went back to the engine.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"removeHandler 7"}));
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    run({0.0f});
    EXPECT_EQ(names(),
              (std::vector<std::string>{std::to_string(kVLPrioritySystem) + ".update", "-1.update", "0.update"}));

    scheduler->unscheduleAll();
    run({0.1f});
    EXPECT_EQ(log.size(), 3u);
}

// Records the script schedules it is asked to run.
class ScheduleRecordingEngine : public FakeScriptEngine {
public:
    int executeSchedule(int handler, float dt, VLNode*) override
    {
        calls.push_back("schedule " + std::to_string(handler) + " " + std::to_string(dt).substr(0, 4));
        if (onSchedule) {
            onSchedule(handler);
        }
        return 0;
    }
    std::function<void(int)> onSchedule;
};

TEST_F(SchedulerTest, ScriptEntriesFireUntilUnscheduled)
{
    auto* engine = new ScheduleRecordingEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    unsigned int every = scheduler->scheduleScriptFunc(3, 0.0f, false);
    scheduler->scheduleScriptFunc(4, 0.0f, true);  // paused: never fires
    drainPool();
    scheduler->update(0.0f);
    scheduler->update(0.25f);
    scheduler->unscheduleScriptEntry(every);
    scheduler->unscheduleScriptEntry(9999);  // unknown id: nothing
    scheduler->update(0.25f);                // removed here, without firing
    scheduler->update(0.25f);
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"schedule 3 0.25", "removeHandler 3"}));

    // A script callback that empties the scheduler ends the pass safely.
    engine->calls.clear();
    scheduler->scheduleScriptFunc(5, 0.0f, false);
    scheduler->scheduleScriptFunc(6, 0.0f, false);
    drainPool();
    engine->onSchedule = [&](int) { scheduler->unscheduleAll(); };
    scheduler->update(0.0f);
    scheduler->update(0.5f);
    EXPECT_EQ(engine->calls[0], "schedule 6 0.50");
    EXPECT_EQ(engine->calls.size(), 4u);  // 6 fired once; 4, 5 and 6 handed back
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(SchedulerTest, ScriptEntryThatUnschedulesTheLastTimerTargetReleasesIt)
{
    // The timers' pass is over when script entries run: the last target it
    // visited goes as soon as it is emptied.
    int destroyed = 0;
    auto* probe = new LifeProbe(&destroyed);
    scheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(VLObject::update), probe, 0.0f, false);
    probe->release();
    auto* engine = new ScheduleRecordingEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    scheduler->scheduleScriptFunc(1, 0.0f, false);
    drainPool();
    engine->onSchedule = [&](int) {
        if (destroyed == 0) {
            scheduler->unscheduleAllForTarget(probe);
        }
    };
    scheduler->update(0.0f);
    scheduler->update(0.1f);
    EXPECT_EQ(destroyed, 1);
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(SchedulerTest, TargetsAreRetainedWhileScheduled)
{
    int destroyed = 0;
    auto* timed = new LifeProbe(&destroyed);
    auto* updated = new LifeProbe(&destroyed);
    scheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(VLObject::update), timed, 0.0f, false);
    scheduler->scheduleUpdateForTarget(updated, 0, false);
    timed->release();
    updated->release();
    EXPECT_EQ(destroyed, 0);
    scheduler->unscheduleSelector(VL_SCHEDULE_SELECTOR(VLObject::update), timed);
    EXPECT_EQ(destroyed, 1);
    // Null arguments and unknown targets are ignored.
    scheduler->unscheduleSelector(nullptr, updated);
    scheduler->unscheduleSelector(kTickA, nullptr);
    scheduler->unscheduleUpdateForTarget(nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    EXPECT_EQ(destroyed, 1);
    scheduler->release();
    scheduler = new VLScheduler();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace vela::test
