#include "actions/VLFollow.h"

#include "RecordingAction.h"
#include "VLDirector.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class VLFollowTest : public testing::Test {
protected:
    void SetUp() override
    {
        hero->retain();
        hero->onEnter();  // on the stage: the follow goes on
        const VLSize& win = VLDirector::sharedDirector()->getWinSize();
        half = vlp(win.width / 2, win.height / 2);
        full = vlp(win.width, win.height);
    }
    void TearDown() override { hero->release(); }

    ActionRunner runner;
    VLNode* hero = VLNode::create();
    VLPoint half;
    VLPoint full;
};

TEST_F(VLFollowTest, KeepsTheNodeInTheMiddleUntilItLeavesTheStage)
{
    VLFollow* follow = VLFollow::create(hero, VLRectZero);
    EXPECT_FALSE(follow->isBoundarySet());
    runner.run(follow);
    hero->setPosition(300, 40);
    runner.frame(0.1f);
    EXPECT_TRUE(runner.node->getPosition().equals(half - vlp(300, 40)));

    hero->onExit();
    runner.frame(0.1f);
    EXPECT_FALSE(runner.running());  // ended in the first frame off the stage
    hero->onEnter();
}

TEST_F(VLFollowTest, WorldRectanglesClampThePosition)
{
    // A big world: clamped to [-(x + w - screen), -x] per axis.
    runner.run(VLFollow::create(hero, VLRect(0, 0, 5000, 4000)));
    hero->setPosition(-100, 99999);
    runner.frame(0.1f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(runner.node->getPositionY(), -(4000 - full.y));
    runner.manager->removeAllActions();

    // A world smaller than the screen in x only: x is pinned to the middle.
    runner.run(VLFollow::create(hero, VLRect(10, 0, full.x - 40, 4000)));
    runner.frame(0.1f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), (-(10 + full.x - 40 - full.x) + -10) * 0.5f);
    runner.manager->removeAllActions();

    // Smaller in both: the target is never moved.
    runner.node->setPosition(7, 8);
    VLFollow* covered = VLFollow::create(hero, VLRect(10, 20, full.x - 40, full.y - 50));
    runner.run(covered);
    hero->setPosition(123, 456);
    runner.frame(0.1f);
    EXPECT_TRUE(runner.node->getPosition().equals(vlp(7, 8)));

    // The copy keeps the boundary and follows the same node.
    covered->setTag(1);
    auto* copy = static_cast<VLFollow*>(covered->copy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_TRUE(copy->isBoundarySet());
    runner.run(copy);
    copy->release();
    runner.frame(0.1f);
    EXPECT_TRUE(runner.node->getPosition().equals(vlp(7, 8)));
}

}  // namespace
}  // namespace vela::test
