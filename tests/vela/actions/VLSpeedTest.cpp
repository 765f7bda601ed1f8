#include "actions/VLSpeed.h"

#include "RecordingAction.h"
#include "actions/VLActionTransform.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(VLSpeedTest, ScalesEveryDeltaTimeFromTheNextStepOn)
{
    ActionRunner runner;
    VLMoveBy* move = VLMoveBy::create(1, vlp(100, 0));
    VLSpeed* speed = VLSpeed::create(move, 2);
    runner.run(speed);
    runner.frame(0.25f);
    runner.frame(0.25f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 50);
    speed->setSpeed(0.5f);
    runner.frame(0.25f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 62.5f);
    EXPECT_EQ(runner.runOut(0.25f), 3);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 100);
    EXPECT_EQ(move->getTarget(), nullptr);  // stopped through the speed

    // The reverse and the copy run at the same speed.
    VLSpeed* back = speed->reverse();
    EXPECT_FLOAT_EQ(back->getSpeed(), 0.5f);
    speed->setTag(2);
    auto* copy = static_cast<VLSpeed*>(speed->copy());
    EXPECT_EQ(copy->getTag(), 2);
    EXPECT_FLOAT_EQ(copy->getSpeed(), 0.5f);
    runner.run(copy);
    copy->release();
    EXPECT_EQ(runner.runOut(0.25f), 9);  // 1 s at half speed, plus the first frame
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 200);
}

}  // namespace
}  // namespace vela::test
