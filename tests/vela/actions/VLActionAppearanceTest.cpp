/*
 * Runs blink, fade, tint and sprite animation actions frame by frame and compares what the node
 * shows with expected strings or tables. ActionRunner supplies the node and the manager that steps
 * the actions. The first frame of a new action counts as time 0 whatever its delta, so 1 s in
 * steps of 0.25 s takes five frames, not four. The animation tests share a fixture of four sprite
 * frames and one animation, and replace the sprite with a spy that only logs the frames it is
 * given.
 */
#include "actions/VLActionAppearance.h"

#include "RecordingAction.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLArray.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

std::string visibility(VLNode* node)
{
    return node->isVisible() ? "v" : "-";
}

TEST(VLActionAppearanceTest, BlinkShowsInTheSecondHalfOfEachSliceAndRestoresAtTheEnd)
{
    ActionRunner runner;
    // Three blinks in 3 s give slices of 1 s. At exactly half a slice the node is still hidden, so
    // with quarter-second frames only the one at 0.75 of each slice shows it.
    VLBlink* blink = VLBlink::create(3, 3);
    runner.run(blink);
    std::string seen;
    while (runner.running()) {
        runner.frame(0.25f);
        seen += visibility(runner.node);
    }
    // Frames at 0, 0.25, ... 3 s: invisible in the first half of each
    // second, visible in the second; the end restores the visibility.
    EXPECT_EQ(seen,
              "---v---v---v"
              "v");

    runner.node->setVisible(false);
    runner.run(blink->reverse());
    runner.frame(0.25f);
    // The frame before this one only started the action at time 0, so this one lands at 1.75 s:
    // 0.75 into the second slice, where the node is visible although it was hidden at the start.
    runner.frame(1.75f);
    EXPECT_TRUE(runner.node->isVisible());
    runner.runOut(1);
    EXPECT_FALSE(runner.node->isVisible());  // as it was at the start

    // No blinks: the visibility is left alone.
    runner.run(VLBlink::create(1, 0));
    // Frames at 0, 0.25, 0.5, 0.75 and 1 s: without blinks the action still lasts its full second.
    EXPECT_EQ(runner.runOut(0.25f), 5);
    EXPECT_FALSE(runner.node->isVisible());
}

TEST(VLActionAppearanceTest, FadesAndTintsAsATableOfOpacityAndColour)
{
    struct Case {
        const char* name;
        std::function<VLActionInterval*()> make;
        std::vector<std::string> frames;  // opacity r g b, at t = 0, 0.5, 1
    };
    // Each node starts at opacity 100 and colour 200, 100, 50. Fade-in and fade-out ignore that
    // opacity and begin at 0 and 255, while fade-to begins at 100. Fractions are cut off: half of
    // 255 gives 127, and green halfway from 100 to 255 is 177.5, stored as 177. In the wrapping
    // case red ends at 300 - 256 = 44 and green at -100 + 256 = 156.
    const std::vector<Case> cases = {
        {"fade-in", [] { return VLFadeIn::create(1); }, {"0 200 100 50", "127 200 100 50", "255 200 100 50"}},
        {"fade-out", [] { return VLFadeOut::create(1); }, {"255 200 100 50", "127 200 100 50", "0 200 100 50"}},
        {"fade-to", [] { return VLFadeTo::create(1, 0); }, {"100 200 100 50", "50 200 100 50", "0 200 100 50"}},
        {"tint-to",
         [] { return VLTintTo::create(1, 0, 255, 51); },
         {"100 200 100 50", "100 100 177 50", "100 0 255 51"}},
        // Outside 0..255 the low 8 bits are kept.
        {"tint-by wraps",
         [] { return VLTintBy::create(1, 100, -200, 6); },
         {"100 200 100 50", "100 250 0 53", "100 44 156 56"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionRunner runner;
        VLNodeRGBA* node = VLNodeRGBA::create();
        node->setOpacity(100);
        node->setColor({200, 100, 50});
        runner.run(c.make(), node);
        std::vector<std::string> seen;
        // The first step is taken at time 0, so three steps of 0.5 s sample the start, the middle
        // and the end of a 1 s action.
        for (int i = 0; i < 3; ++i) {
            runner.frame(0.5f);
            const vlColor3B& color = node->getColor();
            seen.push_back(std::to_string(node->getOpacity()) + " " + std::to_string(color.r) + " " +
                           std::to_string(color.g) + " " + std::to_string(color.b));
        }
        EXPECT_EQ(seen, c.frames);
        // The frame that reaches the full duration also removes the action from the manager.
        EXPECT_EQ(runner.manager->numberOfRunningActionsInTarget(node), 0u);
    }
}

TEST(VLActionAppearanceTest, FadesLeaveNodesWithoutColourAloneAndReverse)
{
    ActionRunner runner;
    runner.run(VLFadeIn::create(0.5f));
    runner.run(VLTintBy::create(0.5f, 10, 10, 10));
    EXPECT_EQ(runner.runOut(0.25f), 3);  // still ends after its duration

    VLNodeRGBA* node = VLNodeRGBA::create();
    runner.run(VLTintBy::create(0.5f, 10, -20, 30), node);
    runner.runOut(0.25f, node);
    // The node starts white, so green goes from 255 down to 235. The reversed action below adds
    // the 20 back.
    EXPECT_EQ(node->getColor().g, 235);
    runner.run(VLTintBy::create(0.5f, 10, -20, 30)->reverse(), node);
    runner.runOut(0.25f, node);
    EXPECT_EQ(node->getColor().g, 255);
    runner.run(VLFadeIn::create(0.5f)->reverse(), node);
    runner.runOut(0.25f, node);
    EXPECT_EQ(node->getOpacity(), 0);
    // Actions that go to a fixed value don't know where they will start, so they offer no reverse
    // and callers must expect null.
    EXPECT_EQ(VLFadeTo::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(VLTintTo::create(1, 0, 0, 0)->reverse(), nullptr);
}

// A sprite that records the frames it is told to show, without GL.
class FrameSpy : public VLSprite {
public:
    // The base class is not called, so no texture is needed. The pointers are stored without a
    // retain and are valid only as long as something else holds the frames.
    void setDisplayFrame(VLSpriteFrame* frame) override { shown.push_back(frame); }
    // Each call makes a new frame that is not among the fixture's four, so take() prints it as "o"
    // when an action puts it back.
    VLSpriteFrame* displayFrame() override { return VLSpriteFrame::create("own.png", VLRect(0, 0, 1, 1)); }
    std::vector<VLSpriteFrame*> shown;
};

class VLAnimateTest : public testing::Test {
protected:
    void SetUp() override
    {
        sprite->autorelease();
        for (int i = 0; i < 4; ++i) {
            frames.push_back(VLSpriteFrame::create("sheet.png", VLRect(static_cast<float>(i), 0, 1, 1)));
        }
        // The units add up to 4, which at 0.25 s each makes 1 s per loop and 2 s for both.
        animation = animationOf({1, 1, 2, 0});  // 1 s per loop
    }
    // The four frames with these delay units, 0.25 s per unit, two loops.
    VLAnimation* animationOf(const std::vector<float>& units)
    {
        // Units are matched to the fixture's frames by index, so a list may hold at most four of
        // them.
        VLArray* steps = VLArray::create();
        for (size_t i = 0; i < units.size(); ++i) {
            auto* step = new VLAnimationFrame();
            step->initWithSpriteFrame(frames[i], units[i], nullptr);
            steps->addObject(step);
            // The array holds its own reference, so the one from new is given up here.
            step->release();
        }
        return VLAnimation::create(steps, 0.25f, 2);
    }
    void TearDown() override { VLTextureCache::purgeSharedTextureCache(); }

    // Indices of the frames shown since the last call ("o" for any other).
    std::string take()
    {
        std::string out;
        for (VLSpriteFrame* frame : sprite->shown) {
            auto at = std::find(frames.begin(), frames.end(), frame);
            out += at == frames.end() ? "o" : std::to_string(at - frames.begin());
        }
        // Clearing the log makes every call report only what was shown since the one before.
        sprite->shown.clear();
        return out;
    }

    ActionRunner runner;
    FrameSpy* sprite = new FrameSpy();
    std::vector<VLSpriteFrame*> frames;
    VLAnimation* animation = nullptr;
};

TEST_F(VLAnimateTest, FramesStartAtTheirShareOfTheDelayUnitsInEachLoop)
{
    VLAnimate* animate = VLAnimate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2);
    runner.run(animate, sprite);
    std::vector<std::string> seen;
    // Frame 3 starts exactly where the first loop ends, and at that moment the second loop already
    // begins with frame 0. That is why "3" appears once, at 2 s, and not at 1 s.
    while (runner.running(sprite)) {
        runner.frame(0.25f);
        seen.push_back(take());
    }
    // Units 1, 1, 2, 0 start the frames at 0, 0.25, 0.5 and 1 of a loop;
    // the last one only shows with the final update.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "", "0", "1", "2", "", "3"}));
}

TEST_F(VLAnimateTest, RestoresTheOriginalFrameOnlyWhenStopped)
{
    animation->setRestoreOriginalFrame(true);
    runner.run(VLAnimate::create(animation), sprite);
    // Steps of 1 s are longer than any frame's share, so the last update has to catch up on frames
    // 1, 2 and 3 in order instead of jumping to the last.
    runner.runOut(1, sprite);
    // t = 0, 0.5 (the second loop starts over), 1 (the rest of the last
    // loop), then the sprite's own frame is put back.
    EXPECT_EQ(take(),
              "0"
              "0"
              "123"
              "o");

    // Removed early, the last frame shown stays.
    runner.run(VLAnimate::create(animation), sprite);
    runner.frame(0.25f);
    // Removal by the manager does not put the original frame back, even with the restore flag set:
    // no "o" follows the "0".
    runner.manager->removeAllActionsFromTarget(sprite);
    EXPECT_EQ(take(), "0");
}

TEST_F(VLAnimateTest, ReversePlaysCopiesOfTheFramesBackwards)
{
    animation->setRestoreOriginalFrame(true);
    VLAnimate* animate = VLAnimate::create(animation);
    auto* backwards = static_cast<VLAnimate*>(animate->reverse());
    VLAnimation* reversed = backwards->getAnimation();
    ASSERT_EQ(reversed->getFrames()->count(), 4u);
    EXPECT_TRUE(reversed->getRestoreOriginalFrame());
    EXPECT_EQ(reversed->getLoops(), 2u);
    auto frameAt = [&](unsigned int i) {
        return static_cast<VLAnimationFrame*>(reversed->getFrames()->objectAtIndex(i));
    };
    // The units 1, 1, 2, 0 come back as 0, 2, 1, 1. The last step must carry the rectangle of
    // frame 0, compared by value because the steps are copies.
    EXPECT_FLOAT_EQ(frameAt(0)->getDelayUnits(), 0);
    EXPECT_FLOAT_EQ(frameAt(1)->getDelayUnits(), 2);
    EXPECT_TRUE(frameAt(3)->getSpriteFrame()->getRect().equals(frames[0]->getRect()));

    // A copied action gets an animation of its own, so changing one does not affect the other. The
    // caller owns the copy and must release it.
    auto* copy = static_cast<VLAnimate*>(animate->copy());
    EXPECT_NE(copy->getAnimation(), animation);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    copy->release();
}

TEST_F(VLAnimateTest, DelayUnitsAddingUpToZeroShowEveryFrameAtTheStart)
{
    // With a sum of zero there is no share to divide by and no time to spend. Each frame is still
    // shown, in order and once, although two loops are set.
    runner.run(VLAnimate::create(animationOf({0, 0, 0, 0})), sprite);
    runner.runOut(0.25f, sprite);
    EXPECT_EQ(take(), "0123");
}

TEST_F(VLAnimateTest, FramesTakenFromTheAnimationWhileRunningAreNotShown)
{
    runner.run(VLAnimate::create(animation), sprite);
    runner.frame(0.25f);
    VLArray* fewer = VLArray::create();
    fewer->addObject(animation->getFrames()->objectAtIndex(0));
    fewer->addObject(animation->getFrames()->objectAtIndex(1));
    // The action has already started with four frames and keeps running on the shorter list, so it
    // has to check the list's current length at each update. Frame 0 was shown before the change;
    // 1, 0 and 1 follow.
    animation->setFrames(fewer);
    runner.runOut(0.25f, sprite);
    EXPECT_EQ(take(), "0101");  // both loops stop after the second frame
    runner.run(VLAnimate::create(animation), sprite);
    // A null list counts as empty: the action runs to its end and shows nothing.
    animation->setFrames(nullptr);
    runner.runOut(0.25f, sprite);
    EXPECT_EQ(take(), "");
}

TEST_F(VLAnimateTest, ANodeThatIsNotASpriteOnlyWaitsOutTheDuration)
{
    animation->setRestoreOriginalFrame(true);
    // The restore flag is set on purpose: both the updates and the restore at the end must cope
    // with a node that has no frames. Steps of 0.5 s over 2 s make five frames.
    runner.run(VLAnimate::create(animation));
    EXPECT_EQ(runner.runOut(0.5f), 5);
}

}  // namespace
}  // namespace vela::test
