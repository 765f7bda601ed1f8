#include "actions/VLActionInstant.h"

#include "RecordingAction.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(VLActionInstantTest, ActInTheirFirstFrameAndEndInIt)
{
    ActionRunner runner;
    VLNode* node = runner.node;
    runner.run(VLHide::create());
    EXPECT_TRUE(node->isVisible());  // nothing before the first frame
    EXPECT_EQ(runner.runOut(0.1f), 1);
    EXPECT_FALSE(node->isVisible());
    runner.run(VLShow::create());
    runner.runOut(0.1f);
    EXPECT_TRUE(node->isVisible());

    // Toggled twice, a visible node stays visible.
    runner.run(VLToggleVisibility::create());
    runner.runOut(0.1f);
    EXPECT_FALSE(node->isVisible());
    runner.run(VLToggleVisibility::create()->reverse());
    runner.runOut(0.1f);
    EXPECT_TRUE(node->isVisible());

    runner.run(VLPlace::create(vlp(12, -4)));
    runner.runOut(0.1f);
    EXPECT_TRUE(node->getPosition().equals(vlp(12, -4)));
    EXPECT_FLOAT_EQ(VLPlace::create(vlp(1, 1))->getDuration(), 0);  // exactly 0, not the epsilon
}

TEST(VLActionInstantTest, ReversesAndCopies)
{
    ActionRunner runner;
    VLSprite* sprite = new VLSprite();
    sprite->autorelease();
    VLFlipX* flip = VLFlipX::create(true);
    runner.run(flip, sprite);
    runner.frame(0);
    EXPECT_TRUE(sprite->isFlipX());
    // The reverse flips back; the reverse of that flips again.
    VLActionInstant* back = flip->reverse();
    runner.run(back, sprite);
    runner.frame(0);
    EXPECT_FALSE(sprite->isFlipX());
    runner.run(back->reverse(), sprite);
    runner.frame(0);
    EXPECT_TRUE(sprite->isFlipX());

    runner.run(VLFlipY::create(true)->reverse()->reverse(), sprite);
    runner.frame(0);
    EXPECT_TRUE(sprite->isFlipY());
    // A node that is not a sprite is left alone.
    runner.run(VLFlipX::create(true));
    runner.run(VLFlipY::create(true));
    EXPECT_EQ(runner.runOut(0), 1);

    runner.node->setVisible(false);
    runner.run(VLHide::create()->reverse());
    runner.frame(0);
    EXPECT_TRUE(runner.node->isVisible());

    VLPlace* place = VLPlace::create(vlp(3, 4));
    place->setTag(11);
    auto* copy = static_cast<VLActionInstant*>(place->copy());
    EXPECT_EQ(copy->getTag(), 11);
    runner.run(copy);
    copy->release();
    runner.frame(0);
    EXPECT_TRUE(runner.node->getPosition().equals(vlp(3, 4)));
}

}  // namespace
}  // namespace vela::test
