/*
 * Drives the main loop in step mode, where frames advance by the exact interval without waiting,
 * and checks interval rounding, tick deltas and the ways the loop stops. The application starts
 * the director with a scene, the pacer then pumps events and runs the director's frames, and
 * scheduled targets see one update a tick. Director, pacer and frame clock are shared objects, so
 * the fixture takes them down after each test.
 */
#include "platform/VLDirectorCaller.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLApplication.h"
#include "platform/VLTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace vela::test {
namespace {

class PacedApplication : public VLApplication {
public:
    bool applicationDidFinishLaunching() override
    {
        VLDirector* director = VLDirector::sharedDirector();
        director->setAnimationInterval(1.0 / 30);
        director->runWithScene(VLScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Keeps the delta of every scheduler tick.
class DeltaLog : public VLObject {
public:
    void update(float dt) override { deltas.push_back(dt); }
    std::vector<float> deltas;
};

class DirectorCallerTest : public ::testing::Test {
protected:
    DirectorCallerTest() { pacer->setStepMode(true); }
    // A test may or may not have ended the director, so it is looked up without creating one. end
    // only asks for the purge; the mainLoop call after it carries the purge out, and this has to
    // happen before the pacer goes.
    ~DirectorCallerTest() override
    {
        if (VLDirector* director = VLDirector::existingDirector()) {
            director->end();
            director->mainLoop();
        }
        VLDirectorCaller::destroy();
        VLFrameClock::setShared(nullptr);
    }

    PacedApplication application;
    // Members are initialised in this order, so the application exists before the pacer is
    // fetched, and the constructor body can already use it.
    VLDirectorCaller* pacer = VLDirectorCaller::sharedDirectorCaller();
};

TEST_F(DirectorCallerTest, IntervalsAreWholeRefreshesOfASixtiethOfASecond)
{
    const struct {
        double seconds;
        // The expected count is seconds * 60: 0.25 gives 15. For 1/120 the product is half a
        // refresh, which is raised to the minimum of 1.
        int refreshes;
    } cases[] = {{1.0 / 60, 1}, {1.0 / 30, 2}, {0.25, 15}, {1.0 / 120, 1}};
    for (const auto& c : cases) {
        pacer->setAnimationInterval(c.seconds);
        EXPECT_EQ(pacer->getInterval(), c.refreshes) << c.seconds;
    }
    pacer->setAnimationInterval(1.0 / 30);
    // Two refreshes last 33333.3 microseconds, and the fraction is dropped.
    EXPECT_EQ(pacer->getPeriodMicros(), 33333);
}

TEST_F(DirectorCallerTest, StepModeRunsExactIntervalsWithoutSleeping)
{
    DeltaLog log;
    VLDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&log, 0, false);
    // Nothing in this test ends the director, so the limit is what makes run return.
    pacer->setFrameLimit(30);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(application.run(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));  // 1 s of frames

    EXPECT_EQ(pacer->getFramesRun(), 30u);
    EXPECT_EQ(VLDirector::sharedDirector()->getTotalFrames(), 30u);
    ASSERT_EQ(log.deltas.size(), 30u);
    for (float dt : log.deltas) {
        EXPECT_FLOAT_EQ(dt, 0.033333f);
    }
    // The log lives on the stack and the director outlives it until the fixture's destructor, so
    // it must leave the scheduler first.
    VLDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&log);
}

TEST_F(DirectorCallerTest, EndingTheDirectorOrClosingTheWindowStopsTheLoop)
{
    // The director ends itself at its fifth frame.
    unsigned int pumped = 0;
    pacer->setEventPump([&] {
        ++pumped;
        return true;
    });
    application.applicationDidFinishLaunching();
    struct Ender : VLObject {
        void update(float) override
        {
            if (++frames == 5) {
                // Ending during an update lets the fifth frame finish; the purge waits for the
                // next one.
                VLDirector::sharedDirector()->end();
            }
        }
        int frames = 0;
    } ender;
    VLDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&ender, 0, false);
    pacer->startMainLoop();
    pacer->run();
    EXPECT_EQ(pumped, 6u);  // the sixth frame purges the director
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);

    // A window that asks to close ends the director at that frame.
    application.applicationDidFinishLaunching();
    // The pump sees totals of 0, 1 and 2 and lets them pass, then answers false at 3, so the
    // fourth frame is the last. The earlier run's six frames are not counted in.
    pacer->setEventPump([&] { return VLDirector::sharedDirector()->getTotalFrames() < 3; });
    pacer->startMainLoop();
    pacer->run();
    EXPECT_EQ(pacer->getFramesRun(), 4u);
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

}  // namespace
}  // namespace vela::test
