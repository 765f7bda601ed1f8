/*
 * Checks how touch layers compete for a touch and what their listeners are told. The fixture adds
 * layers of chosen priority to the stage's scene, each with an optional log of event codes and
 * senders. The tests feed touches through the stage and compare the logs.
 */
#include "base/BaseTouchLayer.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

class BaseTouchLayerTest : public ::testing::Test {
protected:
    BaseTouchLayer* layer(int priority, TouchEventLog* log)
    {
        BaseTouchLayer* made = BaseTouchLayer::create(priority);
        if (log) {
            made->addTouchEventListener(log, log->listener());
        }
        stage.scene()->addChild(made);
        return made;
    }

    ViewStage stage;
};

TEST_F(BaseTouchLayerTest, TheLowerPriorityNumberTakesEveryTouchAndTheOtherHearsNothing)
{
    TouchEventLog front, back;
    // Added first, asked second: the order of priorities, not of adding, counts.
    BaseTouchLayer* behind = layer(-5, &back);
    BaseTouchLayer* ahead = layer(-10, &front);
    stage.press(VLPoint(100, 100));
    stage.drag(VLPoint(600, 300));
    stage.drag(VLPoint(1270, 710));
    stage.release(VLPoint(1270, 710));  // far from where it began: still an end
    // The press gives 0, each drag 1 and the release 2: four events, hence four senders.
    EXPECT_EQ(front.events, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(front.senders, (std::vector<VLObject*>(4, ahead)));
    EXPECT_TRUE(back.events.empty());
    // The logs are locals and die before the fixture's stage, whose scene still holds the layers,
    // so the layers let go of them first.
    behind->addTouchEventListener(nullptr, nullptr);
    ahead->addTouchEventListener(nullptr, nullptr);
}

TEST_F(BaseTouchLayerTest, AListenerlessLayerStillSwallowsAndACancelledTouchEndsWithThreeNotTwo)
{
    TouchEventLog under;
    BaseTouchLayer* below = layer(0, &under);
    layer(-1, nullptr);
    stage.tap(VLPoint(640, 360));
    EXPECT_TRUE(under.events.empty()) << "the layer without a listener took it";

    TouchEventLog over;
    // At -2 this layer is asked ahead of the silent one at -1.
    BaseTouchLayer* top = layer(-2, &over);
    stage.press(VLPoint(10, 10));
    stage.cancel();
    EXPECT_EQ(over.events, (std::vector<int>{0, 3}));
    // An empty listener stops the forwarding.
    top->addTouchEventListener(&over, nullptr);
    stage.tap(VLPoint(10, 10));
    // A forwarded tap would have added a press and an end and made this four.
    EXPECT_EQ(over.events.size(), 2u);
    below->addTouchEventListener(nullptr, nullptr);
}

}  // namespace
}  // namespace vela::test
