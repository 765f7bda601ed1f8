/*
 * Checks that a sprite frame converts its rect, offset and size between points and pixels by the
 * director's content scale factor, which is set to 2 before any frame is made, and that a copy
 * keeps the values.
 */
#include "sprite_nodes/VLSpriteFrame.h"

#include "VLDirector.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

class VLSpriteFrameTest : public testing::Test {
protected:
    // The factor lives in the shared director, so a leftover 2 would halve or double sizes in
    // later tests.
    void TearDown() override { VLDirector::sharedDirector()->setContentScaleFactor(1); }
};

TEST_F(VLSpriteFrameTest, KeepsPointsAndPixelsInStepThroughTheScaleFactor)
{
    VLDirector::sharedDirector()->setContentScaleFactor(2);
    // This form takes pixels: the 64 x 32 rect reads as 32 x 16 points.
    VLSpriteFrame* frame =
        VLSpriteFrame::create("sheet.png", VLRect(10, 20, 64, 32), true, VLPoint(4, -2), VLSize(80, 40));
    EXPECT_TRUE(frame->getRect().equals(VLRect(5, 10, 32, 16)));
    EXPECT_TRUE(frame->getOffset().equals(VLPoint(2, -1)));
    EXPECT_TRUE(frame->getOriginalSize().equals(VLSize(40, 20)));

    frame->setRect(VLRect(1, 1, 2, 2));
    EXPECT_TRUE(frame->getRectInPixels().equals(VLRect(2, 2, 4, 4)));
    frame->setOffsetInPixels(VLPoint(6, 6));
    EXPECT_TRUE(frame->getOffset().equals(VLPoint(3, 3)));
    // The plain setters leave the other unit alone.
    frame->setOriginalSize(VLSize(1, 1));
    EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(VLSize(80, 40)));

    // The short form takes points and is untrimmed.
    VLSpriteFrame* simple = VLSpriteFrame::create("sheet.png", VLRect(1, 2, 3, 4));
    EXPECT_TRUE(simple->getRectInPixels().equals(VLRect(2, 4, 6, 8)));
    EXPECT_TRUE(simple->getOriginalSizeInPixels().equals(VLSize(6, 8)));
    EXPECT_FALSE(simple->isRotated());

    auto* copy = static_cast<VLSpriteFrame*>(frame->copy());
    EXPECT_TRUE(copy->getRectInPixels().equals(frame->getRectInPixels()));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_EQ(copy->getTextureFilename(), "sheet.png");
    // The copy comes with a reference of its own, which the test gives back.
    copy->release();
}

}  // namespace
}  // namespace vela
