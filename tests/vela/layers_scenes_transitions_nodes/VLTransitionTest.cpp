#include "layers_scenes_transitions_nodes/VLTransition.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "RecordingNode.h"
#include "SteppedDirector.h"
#include "TransitionDrawTest.h"
#include "VLCamera.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionManager.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLTransitionCrossFade.h"
#include "layers_scenes_transitions_nodes/VLTransitionFlip.h"
#include "layers_scenes_transitions_nodes/VLTransitionPageTurn.h"
#include "layers_scenes_transitions_nodes/VLTransitionProgress.h"
#include "layers_scenes_transitions_nodes/VLTransitionTiles.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace vela::test {
namespace {

using Log = RecordingNode::Log;

// A director with a 480 x 320 window (drawing into a small headless
// context: the fade's layer needs GL) on a step clock, frames of 0.1 s;
// scenes log their life-cycle events as "<name>:<event>".
class VLTransitionTest : public ::testing::Test {
protected:
    VLTransitionTest()
    {
        director = VLDirector::sharedDirector();
        director->setOpenGLView(new FakeView());
    }
    ~VLTransitionTest() override
    {
        director->end();
        director->mainLoop();
    }

    // Logs its events through a recording child, which hears them all.
    VLScene* scene(const std::string& name)
    {
        VLScene* made = VLScene::create();
        made->addChild(RecordingNode::create(&log, name));
        return made;
    }

    // The log since the last call.
    Log take()
    {
        Log out;
        out.swap(log);
        return out;
    }

    bool touchesOn() const { return director->getTouchDispatcher()->isDispatchEvents(); }

    // Frames until `target` runs; false after 60.
    bool runUntil(VLScene* target)
    {
        for (int i = 0; i < 60 && director->getRunningScene() != target; ++i) {
            frames.frame();
        }
        return director->getRunningScene() == target;
    }

    GLTestContext gl{32, 32};
    SteppedDirector frames;
    VLDirector* director = nullptr;
    Log log;
};

TEST_F(VLTransitionTest, ReplaceSendsEachSceneItsEventsOnceAndCleansUpTheOutgoingScene)
{
    director->runWithScene(scene("A"));
    frames.frame();
    take();

    VLScene* b = scene("B");
    director->replaceScene(VLTransitionMoveInL::create(0.25f, b));
    frames.frame();
    // The director leaves both scenes to the transition, which draws both.
    EXPECT_EQ(take(), (Log{"A:onExitTransitionDidStart", "B:onEnter", "A:draw", "B:draw"}));
    EXPECT_FALSE(touchesOn());

    // Frame 2 shows the move's start, 3 and 4 its way, 5 its end, where
    // finish() hides the outgoing scene; the switch waits for the next tick.
    for (int i = 2; i <= 4; ++i) {
        frames.frame();
        EXPECT_EQ(take(), (Log{"A:draw", "B:draw"})) << "frame " << i;
    }
    frames.frame();
    EXPECT_EQ(take(), (Log{"B:draw"}));
    EXPECT_NE(director->getRunningScene(), b);
    EXPECT_FALSE(touchesOn());
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(take(), (Log{"A:onExit", "B:onEnterTransitionDidFinish", "A:cleanup", "A:destroyed", "B:draw"}));
    EXPECT_TRUE(touchesOn());

    frames.frame();
    EXPECT_EQ(take(), (Log{"B:draw"}));
}

TEST_F(VLTransitionTest, PushKeepsTheOutgoingSceneForItsReturn)
{
    VLScene* a = scene("A");
    director->runWithScene(a);
    frames.frame();
    take();

    VLScene* b = scene("B");
    director->pushScene(VLTransitionFade::create(0.2f, b));
    ASSERT_TRUE(runUntil(b));
    const Log events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:onExit"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:cleanup"), 0);
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    // Made visible again after the switch, so it shows when it comes back.
    EXPECT_TRUE(a->isVisible());

    director->popScene();
    frames.frame();
    EXPECT_EQ(take(), (Log{"B:onExitTransitionDidStart", "B:onExit", "B:cleanup", "B:destroyed", "A:onEnter",
                           "A:onEnterTransitionDidFinish", "A:draw"}));
}

TEST_F(VLTransitionTest, ReplacedHalfWayItLetsGoOfBothScenes)
{
    director->runWithScene(scene("A"));
    frames.frame();
    director->replaceScene(VLTransitionMoveInL::create(1, scene("B")));
    frames.frame();
    frames.frame();
    director->replaceScene(scene("C"));
    take();
    frames.frame();
    // The effect's call of finish no longer holds the transition.
    const Log events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:destroyed"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "B:destroyed"), 1);
    // B never came in; C enters as after any plain scene.
    EXPECT_EQ(std::count(events.begin(), events.end(), "B:onExit"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "B:onEnterTransitionDidFinish"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "C:onEnter"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "C:onEnterTransitionDidFinish"), 1);
    EXPECT_TRUE(touchesOn());
}

// A node that runs an action of its own (an entry's move, a box fading in)
// is held by the action manager, which it holds: the transition torn down
// before its switch cleans both scenes up, so their nodes go with them.
TEST_F(VLTransitionTest, TornDownHalfWayItEndsWhatBothScenesNodesRun)
{
    VLScene* a = scene("A");
    director->runWithScene(a);
    frames.frame();
    VLScene* b = scene("B");
    director->replaceScene(VLTransitionFade::create(1, b));
    frames.frame();
    frames.frame();
    for (VLScene* held : {a, b}) {
        static_cast<VLNode*>(held->getChildren()->objectAtIndex(0))->runAction(VLMoveTo::create(5, vlp(10, 10)));
    }
    director->replaceScene(scene("C"));
    take();
    frames.frame();
    const Log events = take();
    for (const char* name : {"A", "B"}) {
        EXPECT_EQ(std::count(events.begin(), events.end(), std::string(name) + ":cleanup"), 1) << name;
        EXPECT_EQ(std::count(events.begin(), events.end(), std::string(name) + ":destroyed"), 1) << name;
    }
}

TEST_F(VLTransitionTest, ATransitionReplacedHalfWayByAnotherNeverTakesOver)
{
    director->runWithScene(scene("A"));
    frames.frame();
    director->replaceScene(VLTransitionMoveInL::create(1, scene("B")));
    frames.frame();
    frames.frame();
    VLScene* c = scene("C");
    director->replaceScene(VLTransitionFade::create(2, c));
    ASSERT_TRUE(runUntil(c));
    // Well past the end of the first transition.
    for (int i = 0; i < 10; ++i) {
        frames.frame();
    }
    EXPECT_EQ(director->getRunningScene(), c);
    const Log events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "B:destroyed"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "C:destroyed"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "C:onEnterTransitionDidFinish"), 1);
    EXPECT_TRUE(touchesOn());
}

TEST_F(VLTransitionTest, JumpZoomScenesJumpEachOnTheirOwn)
{
    director->runWithScene(scene("A"));
    frames.frame();
    VLScene* b = scene("B");
    // An action of its own puts B ahead of A in the action manager, so that
    // B steps first.
    b->runAction(VLDelayTime::create(10));
    director->replaceScene(VLTransitionJumpZoom::create(1, b));
    frames.frame();
    frames.frame();  // the actions' first step, which takes no time
    // One step ends the outgoing scene's jump and starts the incoming one's.
    frames.frame(400000);
    frames.frame(200000);
    EXPECT_GT(b->getPositionX(), 0.0f);
    EXPECT_LT(b->getPositionX(), 480.0f);
    // The delay would outlive the test and keep B in the action manager.
    b->stopAllActions();
}

TEST_F(VLTransitionTest, TheSwitchComesOneTickAfterFinishEvenInTheFirstStep)
{
    director->runWithScene(scene("A"));
    frames.frame();
    VLScene* b = scene("B");
    VLTransitionScene* bare = VLTransitionScene::create(1, b);
    director->replaceScene(bare);
    frames.frame();
    ASSERT_EQ(director->getRunningScene(), bare);

    // An instant action ends in its first step.
    b->runAction(VLCallFunc::create(bare, VL_CALLFUNC_SELECTOR(VLTransitionScene::finish)));
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), bare);
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), b);
}

TEST_F(VLTransitionTest, WithoutARunningSceneAnEmptySceneGoesOut)
{
    VLScene* b = scene("B");
    VLTransitionScene* bare = VLTransitionScene::create(1, b);
    director->runWithScene(bare);
    frames.frame();
    EXPECT_EQ(take(), (Log{"B:onEnter", "B:draw"}));
    // Called outside a tick, finish() switches at the second one: the first
    // starts its timer.
    bare->finish();
    ASSERT_TRUE(runUntil(b));
    EXPECT_EQ(take(), (Log{"B:draw", "B:onEnterTransitionDidFinish", "B:draw"}));
}

using Factory = std::function<VLTransitionScene*(float, VLScene*)>;

TEST_F(VLTransitionTest, WithoutAnIncomingSceneAnEmptySceneComesIn)
{
    // One kind of each family of effects.
    const struct {
        const char* name;
        Factory create;
    } cases[] = {
        {"move-in", VLTransitionMoveInL::create},
        {"fade", [](float d, VLScene* s) { return VLTransitionFade::create(d, s); }},
        {"flip", [](float d, VLScene* s) { return VLTransitionFlipX::create(d, s, kVLTransitionOrientationLeftOver); }},
        {"page turn", [](float d, VLScene* s) { return VLTransitionPageTurn::create(d, s, false); }},
        {"cross-fade", VLTransitionCrossFade::create},
        {"radial", VLTransitionProgressRadialCW::create},
        {"tiles", VLTransitionTurnOffTiles::create},
    };
    director->runWithScene(scene("A"));
    frames.frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VLScene* out = director->getRunningScene();
        VLTransitionScene* transition = c.create(0.2f, nullptr);
        ASSERT_NE(transition, nullptr);
        director->replaceScene(transition);
        frames.frame();
        ASSERT_EQ(director->getRunningScene(), transition);
        for (int i = 0; i < 60 && director->getRunningScene() == transition; ++i) {
            frames.frame();
        }
        VLScene* now = director->getRunningScene();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, transition);
        EXPECT_NE(now, out);
        EXPECT_EQ(now->getChildrenCount(), 0u);
    }
}

TEST_F(VLTransitionTest, EveryEffectStartsItsWayAndLeavesBothScenesReset)
{
    const struct {
        const char* name;
        Factory create;
        VLPoint inStart;  // after onEnter
        char onTop;       // 'i'n, 'o'ut, or '-' when only the outgoing scene shows at first
    } cases[] = {
        {"rotate-zoom", VLTransitionRotoZoom::create, vlp(0, 0), 'i'},
        {"jump-zoom", VLTransitionJumpZoom::create, vlp(480, 0), 'i'},
        {"move-in left", VLTransitionMoveInL::create, vlp(-480, 0), 'i'},
        {"move-in right", VLTransitionMoveInR::create, vlp(480, 0), 'i'},
        {"move-in top", VLTransitionMoveInT::create, vlp(0, 320), 'i'},
        {"move-in bottom", VLTransitionMoveInB::create, vlp(0, -320), 'i'},
        {"slide-in left", VLTransitionSlideInL::create, vlp(-479.5f, 0), 'o'},
        {"slide-in right", VLTransitionSlideInR::create, vlp(479.5f, 0), 'i'},
        {"slide-in top", VLTransitionSlideInT::create, vlp(0, 319.5f), 'o'},
        {"slide-in bottom", VLTransitionSlideInB::create, vlp(0, -319.5f), 'i'},
        {"shrink-grow", VLTransitionShrinkGrow::create, vlp(0, 0), 'i'},
        {"fade", [](float d, VLScene* s) { return VLTransitionFade::create(d, s); }, vlp(0, 0), '-'},
    };
    director->runWithScene(scene("A"));
    frames.frame();
    std::string outName = "A";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VLScene* in = scene(c.name);
        VLScene* out = director->getRunningScene();
        const std::string inDraw = std::string(c.name) + ":draw";
        const std::string outDraw = outName + ":draw";
        Log firstFrame = {outName + ":onExitTransitionDidStart", std::string(c.name) + ":onEnter"};
        if (c.onTop == 'i') {
            firstFrame.insert(firstFrame.end(), {outDraw, inDraw});
        } else if (c.onTop == 'o') {
            firstFrame.insert(firstFrame.end(), {inDraw, outDraw});
        } else {
            firstFrame.push_back(outDraw);
        }
        outName = c.name;
        out->retain();
        // Whatever an earlier effect or the game did to the camera is undone too.
        in->getCamera()->setEyeXYZ(1, 2, 3);
        VLTransitionScene* transition = c.create(0.4f, in);
        ASSERT_NE(transition, nullptr);
        transition->retain();
        director->replaceScene(transition);
        take();
        frames.frame();
        EXPECT_EQ(in->getPosition().x, c.inStart.x);
        EXPECT_EQ(in->getPosition().y, c.inStart.y);
        EXPECT_EQ(take(), firstFrame);
        ASSERT_TRUE(runUntil(in));
        EXPECT_TRUE(touchesOn());
        EXPECT_EQ(transition->getChildByTag(kTransitionFadeLayerTag), nullptr);
        for (VLScene* s : {in, out}) {
            EXPECT_TRUE(s->isVisible());
            EXPECT_EQ(s->getPosition().x, 0);
            EXPECT_EQ(s->getPosition().y, 0);
            EXPECT_EQ(s->getScaleX(), 1);
            EXPECT_EQ(s->getScaleY(), 1);
            EXPECT_EQ(s->getRotation(), 0);
            float x, y, z;
            s->getCamera()->getEyeXYZ(&x, &y, &z);
            EXPECT_EQ(x, 0);
            EXPECT_EQ(y, 0);
            EXPECT_EQ(z, VLCamera::getZEye());
        }
        out->release();
        transition->release();
    }
}

TEST_F(VLTransitionTest, FadeLayerIsOpaqueAtHalfTimeWhenTheScenesSwap)
{
    VLScene* a = scene("A");
    director->runWithScene(a);
    frames.frame();
    VLScene* b = scene("B");
    VLTransitionFade* fade = VLTransitionFade::create(0.4f, b, vlc3(255, 0, 0));
    director->replaceScene(fade);
    frames.frame();
    auto* layer = static_cast<VLLayerColor*>(fade->getChildByTag(kTransitionFadeLayerTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getColor().r, 255);
    EXPECT_FALSE(b->isVisible());

    frames.frame();  // the fade's start
    frames.frame();  // half of its first half
    EXPECT_EQ(layer->getOpacity(), 127);
    EXPECT_TRUE(a->isVisible());
    frames.frame();
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
}

// One second, seen at half time (the fade at a quarter: at half time it is
// all colour).
class VLTransitionDrawTest : public TransitionDrawTest {};

TEST_F(VLTransitionDrawTest, MoveInHalfway)
{
    runOutgoing();
    playQuarters(VLTransitionMoveInL::create(1, incomingScene()), 2);
    // Eased out: the incoming scene has come sqrt(1/2) of the way.
    expectGolden("vela/layers_scenes_transitions_nodes/golden/move_in_left.png");
}

TEST_F(VLTransitionDrawTest, FadeAtAQuarter)
{
    runOutgoing();
    playQuarters(VLTransitionFade::create(1, incomingScene()), 1);
    // Black at half opacity over the outgoing scene.
    expectGolden("vela/layers_scenes_transitions_nodes/golden/fade.png");
}

TEST(VLTransitionCreateTest, WithoutADirectorOnlyTheOrientedAndColouredKindsAreMade)
{
    if (VLDirector* current = VLDirector::existingDirector()) {
        current->end();
        current->mainLoop();
    }
    VLScheduler scheduler;
    VLActionManager manager;
    VLScheduler::setMainScheduler(&scheduler);
    VLActionManager::setMainActionManager(&manager);
    VLPoolManager::sharedPoolManager()->push();

    auto* scene = new VLScene();
    EXPECT_EQ(VLTransitionScene::create(1, scene), nullptr);
    EXPECT_EQ(VLTransitionMoveInL::create(1, scene), nullptr);
    // The fade's plain create is the one with black.
    EXPECT_NE(VLTransitionFade::create(1, scene), nullptr);
    EXPECT_NE(VLTransitionSceneOriented::create(1, scene, kVLTransitionOrientationUpOver), nullptr);
    VLPoolManager::sharedPoolManager()->pop();
    scene->release();

    VLScheduler::setMainScheduler(nullptr);
    VLActionManager::setMainActionManager(nullptr);
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

}  // namespace
}  // namespace vela::test
