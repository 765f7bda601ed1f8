/*
 * Checks how a parallax node places its children: on visit(), a child moves so that on screen it
 * covers its ratio of the node's movement, plus its offset. The tests set a node position, call
 * visit() and compare the child's position, alone or added to the node's. They also check that
 * visit() acts only on a changed absolute position, and that the node's list of ratio records
 * keeps step with its children.
 */
#include "tilemap_parallax_nodes/VLParallaxNode.h"

#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

// The node is retained for the test and released in TearDown(), while the child is left to the
// autorelease pool that TearDown() pops.
class VLParallaxNodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        parallax = VLParallaxNode::create();
        parallax->retain();
        child = VLNode::create();
    }
    void TearDown() override
    {
        parallax->release();
        VLPoolManager::sharedPoolManager()->pop();
    }

    // Where the child shows on screen: its position plus the node's.
    VLPoint onScreen() { return child->getPosition() + parallax->getPosition(); }

    VLParallaxNode* parallax = nullptr;
    VLNode* child = nullptr;
};

TEST_F(VLParallaxNodeTest, ChildrenMoveByTheirRatioOfTheNodesMovement)
{
    const struct {
        VLPoint ratio, offset, nodeAt, screen;
    } cases[] = {
        {vlp(0.5f, 0.5f), vlp(0, 0), vlp(100, 0), vlp(50, 0)},
        {vlp(1, 1), vlp(0, 0), vlp(100, -40), vlp(100, -40)},
        {vlp(0, 0), vlp(10, 20), vlp(300, 70), vlp(10, 20)},
        {vlp(0.25f, 2), vlp(5, 5), vlp(-40, 10), vlp(-5, 25)},
    };
    // The child ends at minus the node's position, plus position times ratio, plus offset. In the
    // last case x is 40 - 10 + 5 = 35, which with the node at -40 shows at -5. Neighbouring cases
    // need different nodeAt values, because visit() skips a position equal to that of the last
    // update.
    for (const auto& c : cases) {
        parallax->removeAllChildrenWithCleanup(true);
        child = VLNode::create();
        // Adding also applies the ratio to the node's position, so the node goes back to the
        // origin for the child to start exactly at its offset.
        parallax->setPosition(VLPointZero);
        parallax->addChild(child, 0, c.ratio, c.offset);
        EXPECT_TRUE(child->getPosition().equals(c.offset));
        parallax->setPosition(c.nodeAt);
        parallax->visit();
        EXPECT_TRUE(onScreen().equals(c.screen)) << onScreen().x << "," << onScreen().y;
    }
}

TEST_F(VLParallaxNodeTest, FollowsTheAbsolutePositionOnlyWhenItChanges)
{
    VLNode* world = VLNode::create();
    world->setPosition(vlp(-60, 0));
    world->addChild(parallax);
    parallax->setPosition(vlp(-40, -100));
    parallax->addChild(child, 1, vlp(0.5f, 0.5f), vlp(3, 4));
    const VLPoint placed = child->getPosition();
    // At (-100, -100), the position of the last update before any: untouched.
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(placed));

    // Only the parent moves here, yet the node's absolute position becomes (-40, -100), and that
    // is what visit() compares.
    world->setPosition(vlp(0, 0));
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(vlp(40 - 20 + 3, 100 - 50 + 4)));
    // A hand-made move lasts until the position changes again.
    child->setPosition(vlp(7, 7));
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(vlp(7, 7)));
    // Now x is 80 - 40 + 3 = 43 and y stays 100 - 50 + 4 = 54, so the hand-made (7, 7) is gone.
    parallax->setPosition(vlp(-80, -100));
    parallax->visit();
    EXPECT_TRUE(child->getPosition().equals(vlp(40 + 3, 50 + 4)));
}

TEST_F(VLParallaxNodeTest, RefusesChildrenWithoutRatioAndDropsRecordsWithChildren)
{
    // Neither overload gives a ratio, so both calls must leave children and records untouched.
    parallax->addChild(child, 0, 7);
    parallax->addChild(child);
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
    EXPECT_EQ(parallax->getParallaxArray()->count, 0u);

    parallax->addChild(child, 0, vlp(1, 1), VLPointZero);
    parallax->removeChild(child, true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 0u);
    // Added again with another ratio, only the new record counts.
    parallax->addChild(child, 0, vlp(0, 0), VLPointZero);
    ASSERT_EQ(parallax->getParallaxArray()->count, 1u);
    // With ratio 0 the child stays at the screen origin; a leftover record of ratio 1 would put it
    // at (50, 50).
    parallax->setPosition(vlp(50, 50));
    parallax->visit();
    EXPECT_TRUE(onScreen().equals(VLPointZero));
    // Removal that starts from the child must drop the record too.
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 0u);
}

}  // namespace
}  // namespace vela
