// The PVE loading screen on the view stage: the counter, the bus's journey
// in, its wait and its one departure, the tip, and the touches it swallows.
#include "view/pve/PveLoadingView.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "battle/net/BattleLoadingNotices.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <climits>

namespace vela::test {
namespace {

class PveLoadingViewTest : public ::testing::Test {
protected:
    static void progress(int percent)
    {
        BattleLoadingNotices::kUpdateFightingLoadingProgress.post(VLInteger::create(percent));
    }
    std::string counter() const { return view->progressLabel()->getString(); }

    ViewStage stage;
    CPveLoadingView* view = [this] {
        CPveLoadingView* made = CPveLoadingView::create();
        if (made) {
            stage.scene()->addChild(made);
        }
        return made;
    }();
};

TEST_F(PveLoadingViewTest, TheBusDrivesInWaitsAndLeavesOnceWithTheAvatar)
{
    ASSERT_NE(view, nullptr);
    extension::VLArmature* bus = view->bus();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->getPositionX(), 0) << "its right edge at the screen's left";
    EXPECT_EQ(counter(), "Loading(0%)...");
    EXPECT_EQ(view->tipLabel()->getString(), std::string("PVE_BATTLE_LOADING_TIP")) << "even with no tip";
    stage.stepSeconds(0.9f);
    EXPECT_EQ(bus->getPositionX(), 0) << "a second's wait";
    stage.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(bus->getPositionX(), CPveLoadingView::kBusStopX);
    stage.expectGolden("goldens/pve/loading_waiting.png");
    stage.stepSeconds(5.0f);
    EXPECT_FLOAT_EQ(bus->getPositionX(), CPveLoadingView::kBusStopX) << "no time-out of its own";

    progress(57);
    EXPECT_EQ(counter(), "Loading(57%)...");
    EXPECT_EQ(view->getProgress(), 57);
    ASSERT_NE(view->avatar(), nullptr);
    progress(100);
    EXPECT_EQ(view->avatar(), nullptr) << "the avatar boards the bus";
    stage.stepSeconds(0.75f);
    const float halfWay = bus->getPositionX();
    progress(100);  // a second report must not start the drive (and the battle) again
    stage.step();
    EXPECT_GE(bus->getPositionX(), halfWay);
    stage.stepSeconds(1.0f);
    EXPECT_GT(bus->getPositionX(), 1280) << "off the right edge";
}

TEST_F(PveLoadingViewTest, ALoadDoneBeforeTheBusArrivesSendsItStraightOff)
{
    ASSERT_NE(view, nullptr);
    stage.stepSeconds(1.5f);  // on its way in
    progress(100);
    stage.stepSeconds(2.0f);
    EXPECT_GT(view->bus()->getPositionX(), 1280) << "it does not stop at the halt afterwards";
}

TEST_F(PveLoadingViewTest, EveryTouchIsSwallowedAndNothingMovesAfterItLeaves)
{
    ASSERT_NE(view, nullptr);
    const TouchEventLog& below = stage.recordTouchesBelow(INT_MIN + 2);
    stage.tap(VLPoint(640, 360));
    stage.tap(VLPoint(10, 10));
    EXPECT_TRUE(below.events.empty());
    view->retain();
    view->removeFromParent();
    EXPECT_EQ(view->bus(), nullptr);
    view->gotoSite(0);
    view->gotoLeave(0);  // no bus: nothing
    progress(30);
    EXPECT_EQ(view->getProgress(), 0) << "no observer after it left";
    view->release();
}

}  // namespace
}  // namespace vela::test
