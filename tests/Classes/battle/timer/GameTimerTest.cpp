/*
 * Feeds two kinds of interval timer by hand and compares their answers with fixed lists.
 * CGameTimer adds up the time passed to isTick(), while CGameTick is passed only its interval and
 * reads the time from the shared sync manager, which therefore has to be initialised and advanced
 * first. That manager and the autorelease pool are shared between tests, so both are emptied after
 * each one.
 */
#include "battle/timer/GameTimer.h"

#include "battle/base/sync_processor/SyncManager.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class GameTimerTest : public testing::Test {
protected:
    void TearDown() override
    {
        CSyncManager::sharedSyncManager()->clear();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }
    static std::vector<bool> feed(CGameTimer* timer, const std::vector<double>& times)
    {
        std::vector<bool> ticks;
        for (double dt : times) {
            ticks.push_back(timer->isTick(dt));
        }
        return ticks;
    }
};

TEST_F(GameTimerTest, TicksDropTheSurplusAndZeroFeedsOnlyAnswerRightAfterATick)
{
    const double frame = 1.0 / 30;
    CGameTimer* timer = CGameTimer::create();
    EXPECT_FALSE(timer->isTick(frame));  // not started
    timer->start(0.05);
    // With 0.05 as interval, two frames of 0.033 make a tick at 0.067 and the extra 0.017 is
    // dropped; kept, it would bring the next frame to about 0.05 and a tick too early. A feed of 0
    // answers true right after the start or a tick, but such answers are not counted, so the count
    // is 2.
    EXPECT_EQ(feed(timer, {0, frame, frame, frame, frame, 0, frame, 0}),
              (std::vector<bool>{true, false, true, false, true, true, false, false}));
    EXPECT_EQ(timer->getTickCount(), 2u);
    EXPECT_DOUBLE_EQ(timer->getTotalElapsedTime(), 5 * frame);

    timer->start(1.0);  // running: the interval stays 0.05
    // One frame was already saved up from the feeds above, so the first of these two completes a
    // tick.
    EXPECT_EQ(feed(timer, {frame, frame}), (std::vector<bool>{true, false}));
    timer->pause();
    // Time fed during a pause is lost: it gives no tick and is missing from the total below.
    EXPECT_EQ(feed(timer, {1, 1}), (std::vector<bool>{false, false}));
    EXPECT_DOUBLE_EQ(timer->getTotalElapsedTime(), 7 * frame);
    timer->continueGo();
    // Only a stopped timer takes a new interval. Had 0.05 stayed, the first feed of 0.5 would have
    // ticked.
    timer->stop();
    timer->start(1.0);
    EXPECT_EQ(feed(timer, {0.5, 0.5}), (std::vector<bool>{false, true}));

    // The copy keeps the count but does not run, and the caller owns it and has to release it.
    auto* copy = static_cast<CGameTimer*>(timer->copy());
    EXPECT_FALSE(copy->isStart());
    EXPECT_EQ(copy->getTickCount(), timer->getTickCount());
    copy->release();
}

TEST_F(GameTimerTest, GameTickAnswersOncePerIntervalOfLogicTime)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    clock->init(nullptr);
    for (int i = 0; i < 8; ++i) {
        clock->onServerTick();
    }
    CGameTick* tick = CGameTick::create();
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) {
        // The clock must move before the question is put, since 0.5 is the interval and not the
        // time passed. At 0.25 a frame every second answer is true.
        clock->onFrame(0.25);
        answers.push_back(tick->isTick(0.5));
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(GameTimerTest, GameTickFollowsLogicStepsWhateverTheDisplayPacing)
{
    // Asked once per logic step, the ticks fall on the same frames for
    // steady and for uneven display frames.
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    std::vector<unsigned int> steadyTicks;
    std::vector<unsigned int> unevenTicks;
    for (auto* out : {&steadyTicks, &unevenTicks}) {
        clock->init(nullptr);
        for (int i = 0; i < 40; ++i) {
            clock->onServerTick();
        }
        CGameTick* tick = CGameTick::create();
        class Asker : public CSyncProcessor {
        public:
            void syncUpdate(double) override
            {
                // Asked from inside a logic step, because one display frame may run no step or
                // several.
                if (tick->isTick(0.5)) {
                    out->push_back(getSyncManager()->getFrameCount());
                }
            }
            CGameTick* tick = nullptr;
            std::vector<unsigned int>* out = nullptr;
        };
        auto* asker = new Asker();
        asker->tick = tick;
        asker->out = out;
        clock->registerProcessor(asker);
        // The clock keeps its own reference from the registration, so the asker lives on without
        // this one.
        asker->release();
        const std::vector<double> times =
            out == &steadyTicks ? std::vector<double>{1.0 / 30} : std::vector<double>{0.021, 0.047, 0.013, 0.052};
        for (size_t i = 0; clock->getFrameCount() < 120; ++i) {
            clock->onFrame(times[i % times.size()]);
        }
        clock->clear();
    }
    // The runs may differ in whether they still catch a tick at frame 120, so only the first nine
    // count. A shorter list would be padded with zeros and fail below.
    steadyTicks.resize(std::min(steadyTicks.size(), size_t(9)));
    unevenTicks.resize(std::min(unevenTicks.size(), size_t(9)));
    EXPECT_EQ(steadyTicks, unevenTicks);
    // Half a second is 12 logic frames, so the ninth tick falls on 9 x 12 = 108.
    EXPECT_EQ(steadyTicks, (std::vector<unsigned int>{12, 24, 36, 48, 60, 72, 84, 96, 108}));
}

}  // namespace
