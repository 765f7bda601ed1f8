#include "battle/base/sync_processor/SyncManager.h"

#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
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
        int ticks;
        unsigned int lag;
        unsigned int extraSteps;
    };
    // A frame of no time runs only the catch-up steps.
    // Lags next to the bands' edges (11-20: 1, 21-40: 2, 41-80: 4, 81-160: 6,
    // 161-200: 8, above: 1), as far as whole ticks reach them.
    const Case cases[] = {{1, 7, 0},    {2, 14, 1},   {3, 21, 2},   {5, 36, 2},    {6, 43, 4},
                          {11, 79, 4},  {12, 86, 6},  {14, 100, 6}, {22, 158, 6},  {23, 165, 8},
                          {27, 194, 8}, {28, 201, 1}, {35, 252, 1}};
    for (const Case& c : cases) {
        clock->init(nullptr);
        ticks(c.ticks);
        EXPECT_EQ(static_cast<unsigned int>(clock->getServerTime() * 24), c.lag);
        clock->onFrame(0);
        EXPECT_EQ(clock->getFrameCount(), c.extraSteps) << c.ticks << " ticks";
    }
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
    EXPECT_EQ(take(), (Log{"b:msg8@2", "a:step2", "b:step2", "world:step", "a:step3", "b:step3", "world:step",
                           "a:msg7@4", "b:msg7@4", "a:step4", "b:step4", "world:step", "a:step5", "b:step5",
                           "world:step"}));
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
    b->onStep = [&] { b->onStep = nullptr; };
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
    CBaseMessage* late = message(3);
    late->retain();
    clock->dispatchFrameMessage(late, 2);
    vela::VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(late->retainCount(), 1u);  // the clock kept nothing of it
    late->release();
    clock->dispatchMessage(nullptr);
    clock->registerProcessor(static_cast<CSyncProcessor*>(nullptr));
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

}  // namespace
