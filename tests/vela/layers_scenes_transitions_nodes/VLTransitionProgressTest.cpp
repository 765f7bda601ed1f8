/*
 * Checks the transitions that wipe a snapshot of a scene with a progress timer. The transition
 * adds the timer as a tagged child when it enters, runs its percentage from one end to the other
 * and removes it at the switch, so the tests find it by tag and hold it to read its last value. A
 * separate fixture leaves the window unset, so that no snapshot can be made, and checks that the
 * transition still hands over and gives touches back.
 */
#include "layers_scenes_transitions_nodes/VLTransitionProgress.h"

#include "SteppedDirector.h"
#include "TransitionDrawTest.h"

#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <functional>

namespace vela::test {
namespace {

class VLTransitionProgressTest : public TransitionDrawTest {};

TEST_F(VLTransitionProgressTest, RadialClockwiseHalfway)
{
    runOutgoing();
    // Two quarters of a one-second wipe bring the percentage from 100 down to 50.
    playQuarters(VLTransitionProgressRadialCW::create(1, incomingScene()), 2);
    // Half of the outgoing snapshot, the right way up, over the live
    // incoming scene.
    expectGolden("vela/layers_scenes_transitions_nodes/golden/progress_radial_cw.png");
}

// Each case goes out from the scene that the previous one brought in, so the six wipes run as one
// chain under a single director.
TEST_F(VLTransitionProgressTest, EachKindWipesItsSnapshotWithItsTimer)
{
    using Factory = std::function<VLTransitionProgress*(float, VLScene*)>;
    const struct {
        const char* name;
        Factory create;
        VLProgressTimerType type;
        bool reverse;
        // The rate names the axes that change: (1, 0) for the horizontal wipe, (0, 1) for the
        // vertical one, and (1, 1) for the two that work around the centre. Radial rows leave both
        // points empty, and the check below skips them.
        VLPoint midpoint, rate;  // bars only
        float start;
        bool outHidden;  // the outgoing scene is only seen through its snapshot
    } cases[] = {
        {"radial CCW", VLTransitionProgressRadialCCW::create, kVLProgressTimerTypeRadial, false, {}, {}, 100, true},
        {"radial CW", VLTransitionProgressRadialCW::create, kVLProgressTimerTypeRadial, true, {}, {}, 100, true},
        {"horizontal", VLTransitionProgressHorizontal::create, kVLProgressTimerTypeBar, false, vlp(1, 0), vlp(1, 0),
         100, true},
        {"vertical", VLTransitionProgressVertical::create, kVLProgressTimerTypeBar, false, vlp(0, 0), vlp(0, 1), 100,
         true},
        {"in-out", VLTransitionProgressInOut::create, kVLProgressTimerTypeBar, false, vlp(0.5f, 0.5f), vlp(1, 1), 0,
         false},
        {"out-in", VLTransitionProgressOutIn::create, kVLProgressTimerTypeBar, false, vlp(0.5f, 0.5f), vlp(1, 1), 100,
         true},
    };
    runOutgoing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VLScene* in = incomingScene();
        VLScene* out = director->getRunningScene();
        VLTransitionProgress* transition = c.create(1, in);
        // Held so that its children can still be searched after the director has moved on to the
        // incoming scene.
        transition->retain();
        director->replaceScene(transition);
        frames.frame(kQuarter);

        // The cast does not check the type, but it passes null through, so a missing child is
        // caught by the next assertion.
        auto* timer = static_cast<VLProgressTimer*>(transition->getChildByTag(kTransitionProgressNodeTag));
        ASSERT_NE(timer, nullptr);
        timer->retain();  // past its removal at the switch
        EXPECT_EQ(timer->getZOrder(), 2);
        EXPECT_EQ(timer->getType(), c.type);
        EXPECT_EQ(timer->isReverseDirection(), c.reverse);
        if (c.type == kVLProgressTimerTypeBar) {
            EXPECT_EQ(timer->getMidpoint().x, c.midpoint.x);
            EXPECT_EQ(timer->getMidpoint().y, c.midpoint.y);
            EXPECT_EQ(timer->getBarChangeRate().x, c.rate.x);
            EXPECT_EQ(timer->getBarChangeRate().y, c.rate.y);
        }
        // The frame that brings the transition in does not advance its wipe, so the percentage is
        // still the starting one.
        EXPECT_EQ(timer->getPercentage(), c.start);
        // A texture rendered by GL has its first row at the bottom, so the sprite is flipped to
        // show the snapshot upright.
        EXPECT_TRUE(timer->getSprite()->isFlipY());
        EXPECT_EQ(timer->getPosition().x, kSize / 2);
        EXPECT_EQ(timer->getPosition().y, kSize / 2);
        // In-out starts at 0 percent with nothing of its snapshot showing, so the live outgoing
        // scene has to stay visible.
        EXPECT_EQ(out->isVisible(), !c.outHidden);
        EXPECT_TRUE(in->isVisible());

        // One frame to start the wipe, four quarters and the switch make six; the limit of eight
        // leaves some room and still ends.
        for (int i = 0; i < 8 && director->getRunningScene() != in; ++i) {
            frames.frame(kQuarter);
        }
        ASSERT_EQ(director->getRunningScene(), in);
        // The wipe must run its full range: from 100 to 0, or from 0 to 100 for in-out.
        EXPECT_EQ(timer->getPercentage(), 100 - c.start);
        EXPECT_EQ(transition->getChildByTag(kTransitionProgressNodeTag), nullptr);
        timer->release();
        transition->release();
    }
}

// A director whose window is not set: no render texture can be made for it.
class VLTransitionProgressWithoutTextureTest : public ::testing::Test {
protected:
    // After this pair of calls no shared director is left, so the next test creates its own. The
    // stepped clock is still alive here, since members are destroyed after this body.
    ~VLTransitionProgressWithoutTextureTest() override
    {
        director->end();
        director->mainLoop();
    }

    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
};

TEST_F(VLTransitionProgressWithoutTextureTest, FinishesAtOnceAndTouchesComeBack)
{
    director->runWithScene(VLScene::create());
    frames.frame();
    VLScene* in = VLScene::create();
    director->replaceScene(VLTransitionProgressRadialCW::create(10, in));
    frames.frame();
    // Touches are off from the moment the transition enters, even with no wipe to play, and come
    // back with the switch.
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());
    // Not ten seconds: the switch's timer starts at the next tick and fires
    // at the one after.
    frames.frame();
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
}

}  // namespace
}  // namespace vela::test
