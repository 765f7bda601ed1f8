/*
 * Checks that a blocking layer keeps touches from the layer below it for kSeconds after entering
 * the scene, then removes itself.
 */
#include "base/BaseDelayAutoRemoveTouchLayer.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(BaseDelayAutoRemoveTouchLayerTest, SwallowsEveryTouchForItsMomentFromEnteringThenLeaves)
{
    ViewStage stage;
    TouchEventLog under;
    BaseTouchLayer* below = BaseTouchLayer::create(0);
    below->addTouchEventListener(&under, under.listener());
    stage.scene()->addChild(below);

    // Its moment counts from entering, not from being made.
    BaseDelayAutoRemoveTouchLayer* block = BaseDelayAutoRemoveTouchLayer::create();
    ASSERT_NE(block, nullptr);
    // The block waits a second without a parent, so the test holds it until the scene does.
    block->retain();
    stage.stepSeconds(1);
    stage.scene()->addChild(block, INT_MAX);
    block->release();
    stage.stepSeconds(BaseDelayAutoRemoveTouchLayer::kSeconds / 2);
    stage.tap(VLPoint(640, 360));
    EXPECT_TRUE(under.events.empty());
    EXPECT_NE(block->getParent(), nullptr);

    // One and a half times kSeconds have now passed since it entered.
    stage.stepSeconds(BaseDelayAutoRemoveTouchLayer::kSeconds);
    EXPECT_EQ(stage.scene()->getChildrenCount(), 1u) << "it took itself away";
    stage.tap(VLPoint(640, 360));
    EXPECT_EQ(under.events, (std::vector<int>{0, 2}));
    // The log is destroyed before the stage, so the layer must let go of it first.
    below->addTouchEventListener(nullptr, nullptr);
}

}  // namespace
}  // namespace vela::test
