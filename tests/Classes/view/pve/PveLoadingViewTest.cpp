// The PVE loading screen on the view stage: the counter, the bus's journey
// in, its wait and its one departure, the tip, and the touches it swallows.
#include "view/pve/PveLoadingView.h"

#include "PostRecorder.h"
#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "VLDirector.h"
#include "battle/net/BattleLoadingNotices.h"
#include "battle/net/BattleNet.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

namespace vela::test {
namespace {

class PveLoadingViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loaderDone); }
    static void progress(int percent)
    {
        BattleLoadingNotices::kUpdateFightingLoadingProgress.post(VLInteger::create(percent));
    }
    std::string counter() const { return view->progressLabel()->getString(); }

    ViewStage stage;
    // The controller's loader is done with a load already, so the bus's
    // arrival brings no report of its own: the tests post the progress.
    bool loaderDone = [this] {
        CBattleResourceLoader* loader = CBattleNet::sharedBattleNet()->getResourceLoader();
        loader->load(pb::msg_BattleLoadingStartBro(), pb::MapDef());
        loader->startLoad(true);
        for (int frame = 0; frame < 300 && loader->getProgress() < 1.0; ++frame) {
            stage.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return loader->getProgress() >= 1.0;
    }();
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
    EXPECT_EQ(view->tipLabel()->getString(), std::string("Tip: ")) << "even with no tip";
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

// The arrived bus starts the controller's loader; this one holds no battle,
// so it is done at once, the bus leaves, and with no battle to start the
// view goes on to the hall rather than waiting for ever.
TEST_F(PveLoadingViewTest, TheArrivedBusStartsTheControllersLoadingAndHandsOverAtTheEnd)
{
    CBattleNet::purgeSharedBattleNet();  // a fresh loader, empty
    ASSERT_NE(view, nullptr);
    PostRecorder loading({"START_LOAD_BATTLE"});
    stage.stepSeconds(2.4f);
    EXPECT_EQ(loading.posts.size(), 0u) << "still on its way in";
    stage.stepSeconds(0.3f);
    EXPECT_EQ(loading.posts.size(), 1u);
    EXPECT_EQ(view->getProgress(), 100);
    stage.stepSeconds(2.0f);
    EXPECT_NE(VLDirector::sharedDirector()->getRunningScene(), stage.scene()) << "on to the hall";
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
