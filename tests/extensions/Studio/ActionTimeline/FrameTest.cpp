/*
 * Checks timeline key frames one by one, without a timeline around them. A frame is bound to a
 * node with setNode, entered with onEnter and, where it tweens, moved with apply; the node's
 * properties are then read back. The argument of onEnter is the next key frame, which gives the
 * difference to tween over, and the argument of apply is the fraction of the way towards it. A
 * frame passed to its own onEnter has no difference, so just the values set on entering are at
 * work.
 */
#include "ActionTimeline/Frame.h"

#include "UIFixtures.h"
#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLAutoreleasePool.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

namespace vela::studio::timeline {

namespace {

class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The result is dropped: the call is there so that the director exists before the first
        // node is made.
        VLDirector::sharedDirector();
        node = VLNodeRGBA::create();
    }
    // The node and the frames come from create() and are not retained here, so popping the pool is
    // what lets go of them.
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    // Green and blue are fixed at 10, so two of these frames can differ in alpha and red alone.
    static ColorFrame* colour(uint8_t alpha, uint8_t red)
    {
        ColorFrame* frame = ColorFrame::create();
        frame->setAlpha(alpha);
        frame->setColor(vlc3(red, 10, 10));
        return frame;
    }

    VLNodeRGBA* node = nullptr;
};

}  // namespace

// Channels move as ints, truncated: 0 + 255 * 0.999 = 254.745 gives 254.
TEST_F(FrameTest, ColourChannelsInterpolateTruncated)
{
    ColorFrame* from = colour(255, 0);
    from->setNode(node);
    from->onEnter(colour(0, 255));
    EXPECT_EQ(node->getOpacity(), 255);
    from->apply(0.5f);
    // The sum is truncated, not the step: 255 - 127.5 = 127.5 gives 127, while a step cut to -127
    // first would give 128.
    EXPECT_EQ(node->getOpacity(), 127);
    from->apply(0.999f);
    EXPECT_EQ(node->getColor().r, 254);
    EXPECT_EQ(node->getColor().g, 10);
}

TEST_F(FrameTest, InterpolatesOnlyTowardsADifferentNextFrame)
{
    ScaleFrame* scale = ScaleFrame::create();
    scale->setScaleX(2);
    scale->setNode(node);
    ScaleFrame* same = ScaleFrame::create();
    same->setScaleX(2);
    scale->onEnter(same);
    // Neither frame holds 9, so a write by apply would show: it would put the scale back to 2.
    node->setScaleX(9);
    scale->apply(0.5f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 9) << "no difference: the node is not touched";

    RotationSkewFrame* skew = RotationSkewFrame::create();
    skew->setSkewX(10);
    skew->setSkewY(20);
    skew->setNode(node);
    RotationSkewFrame* next = RotationSkewFrame::create();
    next->setSkewX(30);
    next->setSkewY(20);
    skew->onEnter(next);
    // X goes from 10 a quarter of the way to 30, which is 15; Y is 20 in both frames and has
    // nothing to add.
    skew->apply(0.25f);
    EXPECT_FLOAT_EQ(node->getRotationX(), 15);
    EXPECT_FLOAT_EQ(node->getRotationY(), 20);
    EXPECT_FLOAT_EQ(node->getSkewX(), 0) << "a rotation skew leaves the skew alone";

    // Tweening is switched off after entering, so apply itself has to look at the flag. With the
    // flag ignored, 0.75 would give 10 + 20 * 0.75 = 25.
    skew->setTween(false);
    skew->apply(0.75f);
    EXPECT_FLOAT_EQ(node->getRotationX(), 15) << "untweened";
}

TEST_F(FrameTest, EnteringSetsEachKindsProperty)
{
    VisibleFrame* hidden = VisibleFrame::create();
    hidden->setVisible(false);
    AnchorPointFrame* anchor = AnchorPointFrame::create();
    anchor->setAnchorPoint(VLPoint(0, 1));
    ZOrderFrame* z = ZOrderFrame::create();
    z->setZOrder(4);
    // The shared node is no sprite, so this frame has nothing to give its texture to; entering it
    // must still leave the other properties alone.
    TextureFrame* texture = TextureFrame::create();
    texture->setTextureName("missing.png");
    for (Frame* frame : std::initializer_list<Frame*>{hidden, anchor, z, texture}) {
        frame->setNode(node);
        frame->onEnter(frame);
    }
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(node->getAnchorPoint().equals(VLPoint(0, 1)));
    EXPECT_EQ(node->getZOrder(), 4);

    // It asks for the opposite of what the node shows by now, so any effect on the node would turn
    // the check around.
    VisibleFrame* unbound = VisibleFrame::create();
    unbound->setVisible(true);
    unbound->onEnter(unbound);
    EXPECT_FALSE(node->isVisible()) << "a frame without node does nothing";
}

TEST_F(FrameTest, CloneKeepsValuesButNoNodeOrTimeline)
{
    PositionFrame* frame = PositionFrame::create();
    frame->setFrameIndex(12);
    frame->setTween(false);
    frame->setPosition(VLPoint(3, 4));
    frame->setNode(node);
    auto* copy = dynamic_cast<PositionFrame*>(frame->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFrameIndex(), 12u);
    EXPECT_FALSE(copy->isTween());
    EXPECT_TRUE(copy->getPosition().equals(VLPoint(3, 4)));
    // A copy has to be bound with its own setNode before it can change anything.
    EXPECT_EQ(copy->getNode(), nullptr);

    InnerActionFrame* inner = InnerActionFrame::create();
    inner->setInnerActionType(static_cast<InnerActionType>(2));
    inner->setStartFrameIndex(7);
    auto* innerCopy = static_cast<InnerActionFrame*>(inner->clone());
    EXPECT_EQ(innerCopy->getInnerActionType(), 2);
    EXPECT_EQ(innerCopy->getStartFrameIndex(), 7);
    EXPECT_NE(dynamic_cast<RotationSkewFrame*>(RotationSkewFrame::create()->clone()), nullptr);
}

using TextureFrameTest = test::UIGLTest;

// Entering initialises the sprite again: the cached sprite frame of the name
// wins, and anchor, colour and opacity go back to their start values.
TEST_F(TextureFrameTest, SpriteTakesTheNamedFrameAfresh)
{
    addSolidFrame("hero", 4, 2, 255, 0, 0);
    VLSprite* sprite = VLSprite::create();
    // Anchor, colour and opacity are moved away from their start values first, or the reset on
    // entering could not be seen.
    sprite->setAnchorPoint(VLPoint(0, 0));
    sprite->setColor(vlc3(1, 2, 3));
    sprite->setOpacity(9);
    TextureFrame* frame = TextureFrame::create();
    frame->setTextureName("hero");
    frame->setNode(sprite);
    frame->onEnter(frame);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 4);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 2);
    EXPECT_TRUE(sprite->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));
    EXPECT_EQ(sprite->getColor().g, 255);
    EXPECT_EQ(sprite->getOpacity(), 255);

    frame->setTextureName("no-such-image.png");
    frame->onEnter(frame);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 4) << "an image that cannot be loaded leaves the sprite";
    EXPECT_EQ(static_cast<TextureFrame*>(frame->clone())->getTextureName(), "no-such-image.png");
}

}  // namespace vela::studio::timeline
