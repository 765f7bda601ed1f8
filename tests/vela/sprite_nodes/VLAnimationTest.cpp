/*
 * Checks animations built directly in code, without a list file or the animation cache. One test
 * follows what a copy shares with its source, first for a whole animation and then for a single
 * animation frame; the other follows how delay units add up as pictures are appended. The objects
 * are mostly autoreleased, so the fixture empties the pool after each test.
 */
#include "sprite_nodes/VLAnimation.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

class VLAnimationTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The pool goes first, so that autoreleased objects let go of what they hold before the
        // texture cache is purged.
        VLPoolManager::sharedPoolManager()->pop();
        VLTextureCache::purgeSharedTextureCache();
    }
};

TEST_F(VLAnimationTest, CopiesShareAnimationFramesWhileFrameCopiesCopyTheirContent)
{
    VLSpriteFrame* picture = VLSpriteFrame::create("sheet.png", VLRect(0, 0, 4, 4));
    VLDictionary* info = VLDictionary::create();
    info->setObject(VLString::create("yes"), "hit");
    auto* step = new VLAnimationFrame();
    step->initWithSpriteFrame(picture, 2, info);
    step->autorelease();
    // One frame of 2 units at 0.1 s each lasts 0.2 s. The loop count of 0 is stored as given, not
    // raised to 1.
    VLAnimation* animation = VLAnimation::create(VLArray::createWithObject(step), 0.1f, 0);
    EXPECT_EQ(animation->getLoops(), 0u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    animation->setRestoreOriginalFrame(true);

    // The caller owns what copy() returns, hence the release below. The copy has an array of its
    // own, but the same frame objects are in it, so changing a frame through one animation shows
    // in the other.
    auto* copy = static_cast<VLAnimation*>(animation->copy());
    EXPECT_NE(copy->getFrames(), animation->getFrames());
    EXPECT_EQ(copy->getFrames()->objectAtIndex(0), step);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 2);
    copy->release();

    auto* stepCopy = static_cast<VLAnimationFrame*>(step->copy());
    EXPECT_NE(stepCopy->getSpriteFrame(), picture);
    EXPECT_TRUE(stepCopy->getSpriteFrame()->getRect().equals(picture->getRect()));
    EXPECT_NE(stepCopy->getUserInfo(), info);
    EXPECT_STREQ(stepCopy->getUserInfo()->valueForKey("hit")->getCString(), "yes");
    EXPECT_FLOAT_EQ(stepCopy->getDelayUnits(), 2);
    stepCopy->release();
}

TEST_F(VLAnimationTest, AddsOneUnitPerFrameAndSkipsMissingPictures)
{
    VLArray* pictures = VLArray::createWithObject(VLSpriteFrame::create("sheet.png", VLRect(0, 0, 1, 1)));
    VLAnimation* animation = VLAnimation::createWithSpriteFrames(pictures, 0.5f);
    animation->addSpriteFrame(VLSpriteFrame::create("sheet.png", VLRect(1, 0, 1, 1)));
    animation->addSpriteFrame(nullptr);
    animation->addSpriteFrameWithFileName("/no/such/image.png");
    // The null picture and the unreadable file add neither a frame nor a unit: 2 frames at 0.5 s
    // make 1 s.
    EXPECT_EQ(animation->getFrames()->count(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f);
    EXPECT_EQ(animation->getLoops(), 1u);
}

}  // namespace
}  // namespace vela
