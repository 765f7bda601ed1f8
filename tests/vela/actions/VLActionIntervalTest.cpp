#include "actions/VLActionInterval.h"

#include "RecordingAction.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace vela::test {
namespace {

TEST(VLActionIntervalTest, IntervalStepsShowStartValueFirstAndClamp)
{
    VLActionInterval* interval = VLActionInterval::create(0);
    EXPECT_FLOAT_EQ(interval->getDuration(), FLT_EPSILON);
    EXPECT_EQ(interval->reverse(), nullptr);

    ActionLog log;
    RecordingAction* action = RecordingAction::create(&log, "a", 1);
    action->startWithTarget(nullptr);
    action->step(5);  // the first step's dt is discarded
    EXPECT_EQ(action->getElapsed(), 0);
    EXPECT_EQ(action->last, 0);
    action->step(-3);
    EXPECT_EQ(action->last, 0);  // clamped from below
    action->step(10);
    EXPECT_EQ(action->last, 1);
    EXPECT_TRUE(action->isDone());
    action->step(NAN);
    EXPECT_EQ(action->last, 1);  // NaN lands on the end
}

TEST(VLActionIntervalTest, DelayWaitsItsDurationAndReversesToItself)
{
    ActionRunner runner;
    VLDelayTime* delay = VLDelayTime::create(0.5f);
    delay->setTag(3);
    auto* copy = static_cast<VLActionInterval*>(delay->copy());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    copy->release();
    EXPECT_FLOAT_EQ(delay->reverse()->getDuration(), 0.5f);
    runner.run(delay);
    EXPECT_EQ(runner.runOut(0.25f), 3);
}

}  // namespace
}  // namespace vela::test
