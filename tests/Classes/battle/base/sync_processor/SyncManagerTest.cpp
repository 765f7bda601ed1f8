#include "battle/base/sync_processor/SyncManager.h"

#include "TempDir.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// A processor that logs its steps and messages; `onStep` may act mid-step.
class Probe : public CSyncProcessor {
public:
    static Probe* create(Log* log, const std::string& name)
    {
        auto* probe = new Probe();
        probe->log = log;
        probe->name = name;
        probe->autorelease();
        return probe;
    }
    void syncUpdate(double) override
    {
        log->push_back(name + ":step" + std::to_string(getSyncManager()->getFrameCount()));
        if (onStep) {
            onStep();
        }
    }
    void handleMessage(CBaseMessage* message) override
    {
        log->push_back(name + ":msg" + std::to_string(message->getMessageId()) + "@" +
                       std::to_string(getSyncManager()->getFrameCount()));
    }
    void writeState(CStateWriter& writer) const override { writer.field("value", value); }

    Log* log = nullptr;
    std::string name;
    std::function<void()> onStep;
    double value = 0;
};

class Layer : public CSyncEmbedProcessor {
public:
    explicit Layer(Log* log) : log(log) {}
    void syncUpdate(double) override { log->push_back("layer:step"); }
    void handleMessage(CBaseMessage* message) override
    {
        log->push_back("layer:msg" + std::to_string(message->getMessageId()));
    }
    Log* log;
};

// A participant that only shows the battle, as the HUD does.
class Display : public CSyncEmbedProcessor {
public:
    bool holdsLogicState() const override { return false; }
};

// The world layer's second update, after every processor.
class World : public vela::VLObject, public CSyncWorld {
public:
    explicit World(Log* log) : log(log) {}
    void managerSyncUpdate(double) override { log->push_back("world:step"); }
    Log* log;
};

class SyncManagerTest : public testing::Test {
protected:
    void SetUp() override { clock->init(nullptr); }
    void TearDown() override
    {
        clock->clear();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock->onServerTick();
        }
    }
    // Runs whole steps: one tick's worth at a time, in display frames of 1/24 s.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (clock->getLogicElapseTime() + clock->getLogicElapsed() > clock->getServerTime()) {
                ticks(1);
            }
            clock->onFrame(clock->getLogicElapsed());
        }
    }
    Log take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    static CBaseMessage* message(unsigned int id) { return new CBaseMessage(id); }

    CSyncManager* clock = CSyncManager::sharedSyncManager();
    Log log;
};

TEST_F(SyncManagerTest, DisplayFramesRunWholeStepsBelowTheServerTime)
{
    const double frame = 1.0f / 30;  // the display's single-precision frame time
    ticks(1);
    int ran = 0;
    while (clock->getLogicElapseTime() + frame <= clock->getServerTime()) {
        clock->onFrame(frame);
        ++ran;
    }
    EXPECT_EQ(ran, 8);
    EXPECT_EQ(clock->getFrameCount(), 6u);
    // The ninth frame is dropped whole, not kept for later.
    const double before = clock->getLogicElapseTime();
    clock->onFrame(frame);
    EXPECT_EQ(clock->getLogicElapseTime(), before);
    EXPECT_EQ(clock->getFrameCount(), 6u);
}

TEST_F(SyncManagerTest, CatchUpRunsExtraStepsByHowFarTheLogicLags)
{
    struct Case {
        int steps;  // run first, a tick at a time, without catching up
        int ticks;  // in all
        unsigned int lag;
        unsigned int extraSteps;
    };
    // A frame of no time runs only the catch-up steps. Lags of 15, 30, 100
    // and 250 and next to the bands' edges (11-20: 1, 21-40: 2, 41-80: 4,
    // 81-160: 6, 161-200: 8, above: 1).
    const Case cases[] = {{0, 1, 7, 0},    {6, 3, 15, 1},   {0, 3, 21, 2},    {13, 6, 30, 2},  {0, 6, 43, 4},
                          {0, 11, 79, 4},  {0, 12, 86, 6},  {15, 16, 100, 6}, {0, 22, 158, 6}, {0, 23, 165, 8},
                          {0, 27, 194, 8}, {0, 28, 201, 1}, {9, 36, 250, 1}};
    for (const Case& c : cases) {
        clock->init(nullptr);
        steps(c.steps);
        ASSERT_EQ(clock->getFrameCount(), static_cast<unsigned int>(c.steps));
        while (clock->getServerTime() < 0.3 * c.ticks - 0.1) {
            ticks(1);
        }
        const double lag = (clock->getServerTime() - clock->getClientSeconds()) / clock->getLogicElapsed();
        EXPECT_EQ(static_cast<unsigned int>(lag), c.lag);
        clock->onFrame(0);
        EXPECT_EQ(clock->getFrameCount() - c.steps, c.extraSteps) << "lag " << c.lag;
    }
}

TEST_F(SyncManagerTest, ClientTimeIsTheStepCountTimesTheStep)
{
    // Summing the step instead reads 0 s and 999 ms at frame 24.
    struct Row {
        unsigned int frame;
        unsigned int seconds;
        unsigned int milliseconds;
    };
    const Row rows[] = {{1, 0, 41},    {12, 0, 500},  {23, 0, 958},   {24, 1, 1000},
                        {25, 1, 1041}, {72, 3, 3000}, {143, 5, 5958}, {240, 10, 10000}};
    for (const Row& row : rows) {
        steps(static_cast<int>(row.frame - clock->getFrameCount()));
        ASSERT_EQ(clock->getFrameCount(), row.frame);
        EXPECT_EQ(clock->getClientSeconds(), row.frame * (1.0 / 24)) << row.frame;
        EXPECT_EQ(clock->getClientTime(), row.seconds) << row.frame;
        EXPECT_EQ(clock->getClientMilliSecond(), row.milliseconds) << row.frame;
    }
}

TEST_F(SyncManagerTest, DisplayFramesOfNaNOrNegativeTimeAreRefused)
{
    ticks(1);
    const double bad[] = {std::nan(""), -1.0 / 24, -std::numeric_limits<double>::infinity()};
    for (double dt : bad) {
        clock->onFrame(dt);
        EXPECT_EQ(clock->getLogicElapseTime(), 0.0) << dt;
    }
    steps(3);  // the clock still runs
    EXPECT_EQ(clock->getFrameCount(), 3u);
}

TEST_F(SyncManagerTest, ServerFrameCountFollowsTheSummedServerTime)
{
    ticks(10);
    EXPECT_EQ(clock->getServerFrameCount(), 72u);
    ticks(10);
    EXPECT_EQ(clock->getServerFrameCount(), 143u);  // twenty sums of 0.3 fall just short of 6
}

TEST_F(SyncManagerTest, StepsDeliverDueMessagesThenUpdateProcessorsInRegistrationOrder)
{
    Probe* a = Probe::create(&log, "a");
    Probe* b = Probe::create(&log, "b");
    a->addListenMessage(7);
    b->addListenMessage(7);
    b->addListenMessage(8);
    World* world = new World(&log);
    clock->init(world);
    world->release();
    clock->registerProcessor(a);
    clock->registerProcessor(b);
    clock->registerProcessor(a);  // once only

    clock->dispatchMessage(message(8));
    clock->dispatchMessage(message(7));
    steps(1);
    EXPECT_EQ(take(), (Log{"b:msg8@1", "a:msg7@1", "b:msg7@1", "a:step1", "b:step1", "world:step"}));

    // The current frame means three frames on; the next frame means the next step.
    clock->dispatchFrameMessage(message(7), 1);
    clock->dispatchFrameMessage(message(8), 2);
    steps(4);
    EXPECT_EQ(take(),
              (Log{"b:msg8@2", "a:step2", "b:step2", "world:step", "a:step3", "b:step3", "world:step", "a:msg7@4",
                   "b:msg7@4", "a:step4", "b:step4", "world:step", "a:step5", "b:step5", "world:step"}));
}

// A message that names its receiver reaches it alone, and only while it
// listens and is registered.
TEST_F(SyncManagerTest, AMessageForOneReceiverReachesNoOtherListener)
{
    struct Addressed : CBaseMessage {
        explicit Addressed(CSyncProcessor* to) : CBaseMessage(7), to(to) {}
        CSyncProcessor* getReceiver() const override { return to; }
        CSyncProcessor* to;
    };
    Probe* a = Probe::create(&log, "a");
    Probe* b = Probe::create(&log, "b");
    Probe* deaf = Probe::create(&log, "deaf");
    a->addListenMessage(7);
    b->addListenMessage(7);
    for (Probe* probe : {a, b, deaf}) {
        clock->registerProcessor(probe);
    }
    clock->dispatchMessage(new Addressed(b));
    clock->dispatchMessage(new Addressed(deaf));
    steps(1);
    EXPECT_EQ(take(), (Log{"b:msg7@1", "a:step1", "b:step1", "deaf:step1"}));
    clock->unregisterProcessor(b);
    clock->dispatchMessage(new Addressed(b));
    steps(1);
    EXPECT_EQ(take(), (Log{"a:step2", "deaf:step2"}));
}

TEST_F(SyncManagerTest, MessagesQueuedDuringAStepAndRemovalsMidStep)
{
    Probe* a = Probe::create(&log, "a");
    Probe* b = Probe::create(&log, "b");
    b->addListenMessage(9);
    clock->registerProcessor(a);
    clock->registerProcessor(b);
    // Queued by a's update: delivered first thing in the next step.
    a->onStep = [&] {
        clock->dispatchMessage(message(9));
        a->onStep = nullptr;
    };
    steps(2);
    EXPECT_EQ(take(), (Log{"a:step1", "b:step1", "b:msg9@2", "a:step2", "b:step2"}));

    // a takes b out in the middle of a step: b gets nothing from then on.
    a->onStep = [&] { clock->unregisterProcessor(b); };
    clock->dispatchFrameMessage(message(9), clock->getFrameCount() + 2);
    steps(2);
    EXPECT_EQ(take(), (Log{"a:step3", "a:step4"}));
    EXPECT_TRUE(b->isRemove());
}

TEST_F(SyncManagerTest, ProcessorsMayLeaveOrEndTheBattleInTheirOwnCalls)
{
    // The clock holds the only reference: unregistering itself mid-update
    // must not free the processor under its own feet (the sanitizers see it).
    Probe* a = Probe::create(&log, "a");
    a->retain();
    clock->registerProcessor(a);
    vela::VLPoolManager::sharedPoolManager()->pop();
    a->release();
    a->onStep = [&] {
        clock->unregisterProcessor(a);
        a->log->push_back("a:after");
    };
    steps(2);
    EXPECT_EQ(take(), (Log{"a:step1", "a:after"}));

    // A handler that ends the battle in the middle of the message loop.
    Probe* b = Probe::create(&log, "b");
    b->addListenMessage(4);
    clock->registerProcessor(b);
    clock->dispatchMessage(message(4));
    clock->dispatchMessage(message(4));
    class Ender : public Probe {
    public:
        void handleMessage(CBaseMessage*) override { CSyncManager::sharedSyncManager()->clear(); }
    };
    auto* ender = new Ender();
    ender->log = &log;
    ender->addListenMessage(4);
    clock->registerProcessor(ender);
    ender->release();
    steps(1);
    EXPECT_EQ(clock->getFrameCount(), 0u);
    clock->init(nullptr);
}

TEST_F(SyncManagerTest, AProcessorRegisteredAgainIsSteppedAgain)
{
    Probe* a = Probe::create(&log, "a");
    clock->registerProcessor(a);
    clock->unregisterProcessor(a);
    EXPECT_TRUE(a->isRemove());
    clock->registerProcessor(a);
    steps(1);
    EXPECT_EQ(take(), (Log{"a:step1"}));
}

TEST_F(SyncManagerTest, AMessageForAPassedFrameIsDroppedAndReleased)
{
    steps(5);
    // An earlier frame, and the current one once its step has run: given
    // between steps or by a processor's update.
    Probe* a = Probe::create(&log, "a");
    clock->registerProcessor(a);
    std::vector<CBaseMessage*> late;
    auto give = [&](unsigned int frame) {
        CBaseMessage* m = message(3);
        m->retain();
        late.push_back(m);
        m->setSendFrame(frame);
        clock->dispatchMessage(m);
    };
    give(2);
    give(5);
    a->onStep = [&] { give(6); };
    steps(1);
    vela::VLPoolManager::sharedPoolManager()->pop();
    for (CBaseMessage* m : late) {
        EXPECT_EQ(m->retainCount(), 1u) << m->getSendFrame();  // the clock kept nothing of it
        m->release();
    }
    clock->dispatchMessage(nullptr);
    clock->registerProcessor(static_cast<CSyncProcessor*>(nullptr));
}

TEST_F(SyncManagerTest, AMessageForTheCurrentFrameGivenByAHandlerIsDeliveredInTheSameStep)
{
    Probe* a = Probe::create(&log, "a");
    a->addListenMessage(1);
    a->addListenMessage(2);
    clock->registerProcessor(a);
    class Relay : public CSyncProcessor {
    public:
        void handleMessage(CBaseMessage*) override
        {
            CBaseMessage* next = new CBaseMessage(2);
            next->setSendFrame(getSyncManager()->getFrameCount());
            getSyncManager()->dispatchMessage(next);
        }
    };
    auto* relay = new Relay();
    relay->addListenMessage(1);
    clock->registerProcessor(relay);
    relay->release();
    clock->dispatchMessage(message(1));
    steps(1);
    EXPECT_EQ(take(), (Log{"a:msg1@1", "a:msg2@1", "a:step1"}));
}

TEST_F(SyncManagerTest, EmbeddedProcessorsAreWrappedOnceAndHearOnlyTheirOwnIds)
{
    Layer layer(&log);
    layer.addListenMessage(5);
    clock->registerProcessor(&layer);
    clock->registerProcessor(&layer);
    EXPECT_NE(layer.getProcessorId(), 0u);
    clock->dispatchMessage(message(5));
    clock->dispatchMessage(message(6));
    steps(1);
    EXPECT_EQ(take(), (Log{"layer:msg5", "layer:step"}));
    clock->unregisterProcessor(&layer);
    EXPECT_TRUE(layer.isRemove());
    steps(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(SyncManagerTest, ADestroyedEmbeddedProcessorIsNoLongerStepped)
{
    // Destroyed between steps, and by an earlier processor in the middle of
    // a step: the sanitizers see a read of the freed layer.
    auto* between = new Layer(&log);
    clock->registerProcessor(between);
    delete between;
    Probe* a = Probe::create(&log, "a");
    clock->registerProcessor(a);
    auto* midStep = new Layer(&log);
    clock->registerProcessor(midStep);
    a->onStep = [&] {
        delete midStep;
        midStep = nullptr;
    };
    steps(2);
    EXPECT_EQ(take(), (Log{"a:step1", "a:step2"}));
}

TEST_F(SyncManagerTest, AStepEndsWithTheEndOfStepCheckThenTheHash)
{
    Probe* a = Probe::create(&log, "a");
    World* world = new World(&log);
    clock->init(world);
    world->release();
    clock->registerProcessor(a);
    clock->setStepEndCheck([&] { log.push_back("check" + std::to_string(clock->getFrameCount())); });
    clock->setStepListener([&](unsigned int frame, uint64_t) { log.push_back("hash" + std::to_string(frame)); });
    steps(2);
    EXPECT_EQ(take(), (Log{"a:step1", "world:step", "check1", "hash1", "a:step2", "world:step", "check2", "hash2"}));

    // Both belong to the battle: a new one starts without them.
    clock->init(nullptr);
    steps(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(SyncManagerTest, AStepThatEndsTheBattleCallsNothingAfterwards)
{
    // Ended by the world in its own update (the clock holds its last
    // reference) and by the end-of-step check.
    class EndingWorld : public World {
    public:
        using World::World;
        void managerSyncUpdate(double step) override
        {
            World::managerSyncUpdate(step);
            CSyncManager::sharedSyncManager()->clear();
            log->push_back("world:after");
        }
    };
    for (bool byWorld : {true, false}) {
        World* world = byWorld ? new EndingWorld(&log) : new World(&log);
        clock->init(world);
        world->release();
        clock->setStepEndCheck([&] {
            log.push_back("check");
            clock->clear();
        });
        clock->setStepListener([&](unsigned int, uint64_t) { log.push_back("hash"); });
        steps(1);
        EXPECT_EQ(take(), byWorld ? (Log{"world:step", "world:after"}) : (Log{"world:step", "check"}));
        EXPECT_EQ(clock->getFrameCount(), 0u);
        clock->init(nullptr);
    }
}

// A display frame that catches up runs several steps; the one whose end
// check ends the battle is its last, whatever time is left, and the next
// battle steps again.
TEST_F(SyncManagerTest, NoStepRunsAfterTheOneThatHaltedTheClock)
{
    ticks(6);
    clock->setStepEndCheck([&] {
        if (clock->getFrameCount() == 2) {
            clock->halt();
        }
    });
    clock->onFrame(0.25);
    EXPECT_EQ(clock->getFrameCount(), 2u);
    clock->onFrame(0.25);
    EXPECT_EQ(clock->getFrameCount(), 2u);
    clock->init(nullptr);
    ticks(1);
    clock->onFrame(0.25);
    EXPECT_EQ(clock->getFrameCount(), 6u);
}

TEST_F(SyncManagerTest, EveryStepReportsAHashOfTheLogicState)
{
    Probe* a = Probe::create(&log, "a");
    clock->registerProcessor(a);
    std::vector<uint64_t> hashes;
    clock->setStepListener([&](unsigned int frame, uint64_t hash) {
        EXPECT_EQ(frame, hashes.size() + 1);
        hashes.push_back(hash);
    });
    steps(2);
    a->value = 1.0;
    steps(1);
    clock->setStepListener(nullptr);
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_NE(hashes[0], hashes[1]);  // the frame and the client time are in it
    std::string text;
    CStateWriter writer(&text);
    clock->writeState(writer);
    EXPECT_EQ(writer.hash(), hashes[2]);
    EXPECT_NE(text.find("value=1 (3ff0000000000000)"), std::string::npos) << text;
}

TEST_F(SyncManagerTest, TheHashSeesLogicProcessorsWithoutFieldsAndWhereEachBlockEnds)
{
    // The clock's processor count and the silent processor's own section
    // both mark it; the blocks below need the sections alone. A participant
    // that only shows the battle marks nothing: a battle without a screen
    // has the same hash.
    const uint64_t none = clock->stateHash();
    Display display;
    clock->registerProcessor(&display);
    EXPECT_EQ(clock->stateHash(), none);
    CSyncProcessor* silent = CSyncProcessor::create(nullptr);
    clock->registerProcessor(silent);
    const uint64_t one = clock->stateHash();
    EXPECT_NE(one, none);
    clock->unregisterProcessor(silent);
    clock->unregisterProcessor(&display);
    EXPECT_EQ(clock->stateHash(), none);

    // The same fields in other blocks.
    auto hashOf = [](const std::vector<const char*>& items) {
        CStateWriter writer;
        for (const char* item : items) {
            if (item) {
                writer.section(item);
            } else {
                writer.field("v", 1);
            }
        }
        return writer.hash();
    };
    EXPECT_NE(hashOf({"p", nullptr, "p"}), hashOf({"p", "p", nullptr}));
    EXPECT_NE(hashOf({"ab", "c"}), hashOf({"a", "bc"}));
}

TEST_F(SyncManagerTest, TheStateOfAStepIsWrittenToAFileWholeOrNotAtAll)
{
    vela::test::TempDir dir;
    Probe* a = Probe::create(&log, "a");
    a->value = 2.5;
    clock->registerProcessor(a);
    steps(3);
    std::string expected;
    CStateWriter writer(&expected);
    clock->writeState(writer);

    const std::string path = dir.file("step3.txt");
    ASSERT_TRUE(clock->writeStateFile(path));
    EXPECT_EQ(vela::test::readFile(path), expected);
    EXPECT_NE(expected.find("frame=3"), std::string::npos) << expected;

    // Over an older file, and into a folder that is not there.
    dir.write("old.txt", "older text");
    ASSERT_TRUE(clock->writeStateFile(dir.file("old.txt")));
    EXPECT_EQ(vela::test::readFile(dir.file("old.txt")), expected);
    EXPECT_FALSE(clock->writeStateFile(dir.file("missing/step3.txt")));
    EXPECT_FALSE(clock->writeStateFile(""));
}

}  // namespace
