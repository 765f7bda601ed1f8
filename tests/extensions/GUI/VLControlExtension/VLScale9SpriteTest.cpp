/*
 * Checks how a scaled sprite cuts one image into nine parts, stretches them to a preferred size
 * and passes colour and opacity on to them. The tests share a 30 x 30 image whose nine blocks
 * differ in colour, so a wrong cut shows up both in the part sizes and in the drawn pixels. Each
 * test builds its own sprite, changes size, insets or colour, then reads the parts back. Scales
 * and positions are read only after visit(), while cut sizes and texture rects are also read
 * without it.
 */
#include "GUI/VLControlExtension/VLScale9Sprite.h"

#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vela::extension {

namespace {
// The texel colour of block (column, row) of the 3 x 3 test image, rows from the top.
int blockRed(int column)
{
    // Gives 60, 150 and 240 for columns 0 to 2. Even the lowest value is above 0, so a block can't
    // be mistaken for the black around the sprite.
    return 60 + column * 90;
}
int blockGreen(int row)
{
    return 60 + row * 90;
}

class VLScale9SpriteTest : public test::UIGLTest {
protected:
    // 30 x 30, nine 10 x 10 blocks of their own colour.
    static VLSpriteFrame* blocksFrame()
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                // Integer division picks the block: x = 17 gives column 1, y = 25 gives row 2. The
                // first row pushed is the top of the image.
                rgba.insert(rgba.end(),
                            {static_cast<uint8_t>(blockRed(x / 10)), static_cast<uint8_t>(blockGreen(y / 10)), 0, 255});
            }
        }
        // The frame covers the whole texture unrotated, so region coordinates and texture
        // coordinates are the same in the tests that use it.
        return VLSpriteFrame::createWithTexture(textureOf(rgba, 30, 30), VLRect(0, 0, 30, 30));
    }

    // Content size leaves out the node's scale, so it shows how the image was cut, however far the
    // part is stretched.
    static VLSize sizeOf(VLSprite* part) { return part->getContentSize(); }
};
}  // namespace

TEST_F(VLScale9SpriteTest, WithoutInsetsCutsTheMiddleThirdAndReportsZeroInsets)
{
    VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(blocksFrame());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getCapInsets().equals(VLRectZero));
    EXPECT_TRUE(sprite->getOriginalSize().equals(VLSize(30, 30)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(VLSize(30, 30)));
    for (VLSprite* part :
         {sprite->getTopLeft(), sprite->getTop(), sprite->getTopRight(), sprite->getLeft(), sprite->getCentre(),
          sprite->getRight(), sprite->getBottomLeft(), sprite->getBottom(), sprite->getBottomRight()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(sizeOf(part).equals(VLSize(10, 10)));
    }
    // Region rows run downwards: the top-right part comes from texture (20, 0).
    EXPECT_TRUE(sprite->getTopRight()->getTextureRect().equals(VLRect(20, 0, 10, 10)));
    EXPECT_TRUE(sprite->getBottomLeft()->getTextureRect().equals(VLRect(0, 20, 10, 10)));
    // Z-orders and tags of the batch children.
    EXPECT_EQ(sprite->getCentre()->getZOrder(), 0);
    EXPECT_EQ(sprite->getTop()->getTag(), 1);
    EXPECT_EQ(sprite->getBottomLeft()->getZOrder(), 2);
    EXPECT_EQ(sprite->getBottomLeft()->getTag(), 8);
}

TEST_F(VLScale9SpriteTest, StretchedCornersKeepTheirSizeEdgesAndCentreStretch)
{
    VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(blocksFrame());
    // With the anchor at zero the position is the bottom-left corner, so the sprite covers x 2..62
    // and y 2..47.
    sprite->setAnchorPoint(VLPointZero);
    sprite->setPosition(2, 2);
    sprite->setPreferredSize(VLSize(60, 45));
    sprite->visit();

    // Columns 10 | 40 | 10 wide from x = 2, rows 10 | 25 | 10 high from y = 2.
    const int xs[] = {7, 32, 57};
    // Rows count down from the top but window y counts up, so row 0 pairs with the largest y.
    const int ys[] = {42, 24, 7};  // top, middle, bottom row of the image
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_TRUE(pixelIs(xs[column], ys[row], blockRed(column), blockGreen(row), 0))
                << "block " << column << "," << row;
        }
    }
    // The stretch edges and just outside.
    EXPECT_TRUE(pixelIs(12, 24, blockRed(1), blockGreen(1), 0));
    // The last centre pixel on both axes: the centre spans x 12..52 and y 12..37, upper ends
    // excluded.
    EXPECT_TRUE(pixelIs(51, 36, blockRed(1), blockGreen(1), 0));
    // The first column past the right edge, 2 + 60 = 62, must keep the background.
    EXPECT_TRUE(pixelIs(62, 24, 0, 0, 0));
    EXPECT_TRUE(pixelIs(32, 47, 0, 0, 0));
}

TEST_F(VLScale9SpriteTest, PreferredSizeBelowTheCapsGivesANegativeCentreScale)
{
    VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(blocksFrame());
    // The two 10 wide caps leave 14 - 10 - 10 = -6 for a 10 wide centre, hence the scale of -0.6.
    // The height of 30 leaves exactly 10, a scale of 1.
    sprite->setPreferredSize(VLSize(14, 30));
    sprite->visit();
    EXPECT_FLOAT_EQ(sprite->getCentre()->getScaleX(), -0.6f);
    EXPECT_FLOAT_EQ(sprite->getTop()->getScaleX(), -0.6f);
    EXPECT_FLOAT_EQ(sprite->getCentre()->getScaleY(), 1.0f);
    // The right corner still ends at the sprite's edge, 14 - 10 = 4, so it overlaps the left
    // corner, which covers 0..10.
    EXPECT_FLOAT_EQ(sprite->getTopRight()->getPositionX(), 4.0f);
}

TEST_F(VLScale9SpriteTest, InsetsRecutTheImageAndKeepTheSize)
{
    VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(blocksFrame());
    sprite->setPreferredSize(VLSize(50, 40));
    sprite->setCapInsets(VLRect(4, 6, 20, 18));
    EXPECT_TRUE(sprite->getContentSize().equals(VLSize(50, 40)));
    // Setting cap insets puts the preferred size back to the image's own size while the content
    // size stays as it was, so the two differ here.
    EXPECT_TRUE(sprite->getPreferredSize().equals(VLSize(30, 30)));
    EXPECT_TRUE(sizeOf(sprite->getTopLeft()).equals(VLSize(4, 6)));
    // What the insets leave over: 30 - 4 - 20 = 6 wide and 30 - 6 - 18 = 6 high.
    EXPECT_TRUE(sizeOf(sprite->getBottomRight()).equals(VLSize(6, 6)));

    // Side insets give cap insets (left, top, w - left - right, h - top - bottom)...
    sprite->setInsetLeft(3);
    sprite->setInsetRight(5);
    // Top and bottom were never set and count as 0, so the width is 30 - 3 - 5 = 22 and the height
    // the full 30.
    EXPECT_TRUE(sprite->getCapInsets().equals(VLRect(3, 0, 22, 30)));
    // ...and all four back at 0 return to the middle third.
    sprite->setInsetLeft(0);
    sprite->setInsetRight(0);
    EXPECT_TRUE(sprite->getCapInsets().equals(VLRectZero));
    EXPECT_TRUE(sizeOf(sprite->getCentre()).equals(VLSize(10, 10)));
}

TEST_F(VLScale9SpriteTest, InsetsPastTheImageAreCutToItAndAnEmptyCentreKeepsScale1)
{
    // An inset that starts outside the image is moved to its nearest edge, then its size is
    // limited to what remains. From -5 with width 10 the centre starts at 0 and keeps 10; from 20
    // with width 30 it keeps 10.
    struct Case {
        VLRect insets;
        VLSize centre;     // the centre part after the cut
        VLPoint topRight;  // where the top-right corner lands in a 60 x 45 sprite
    };
    const Case cases[] = {
        {VLRect(10, 10, 0, 10), VLSize(0, 10), VLPoint(10, 35)},    // a centre without width
        {VLRect(10, 30, 10, 5), VLSize(10, 0), VLPoint(50, 0)},     // starting at the bottom edge
        {VLRect(20, 20, 30, 30), VLSize(10, 10), VLPoint(60, 25)},  // reaching past the image
        {VLRect(-5, -5, 10, 10), VLSize(10, 10), VLPoint(40, 45)},  // starting before it
        {VLRect(40, 10, 5, 10), VLSize(0, 10), VLPoint(30, 35)},    // starting past it
    };
    for (const Case& c : cases) {
        // Each case needs a new sprite so that no earlier cut or size carries over.
        VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(blocksFrame(), c.insets);
        ASSERT_NE(sprite, nullptr);
        sprite->setPreferredSize(VLSize(60, 45));
        sprite->visit();
        const VLRect at = c.insets;
        EXPECT_TRUE(sizeOf(sprite->getCentre()).equals(c.centre)) << at.origin.x << "," << at.origin.y;
        for (VLSprite* part :
             {sprite->getTopLeft(), sprite->getTop(), sprite->getTopRight(), sprite->getLeft(), sprite->getCentre(),
              sprite->getRight(), sprite->getBottomLeft(), sprite->getBottom(), sprite->getBottomRight()}) {
            EXPECT_GE(sizeOf(part).width, 0) << at.origin.x << "," << at.origin.y;
            EXPECT_GE(sizeOf(part).height, 0) << at.origin.x << "," << at.origin.y;
            // A centre without width would mean dividing the spare width by 0. Its scale stays 1
            // instead, so in the first case the right corner lands at 10 + 0 = 10 rather than
            // being pushed out to the far edge.
            EXPECT_TRUE(std::isfinite(part->getScaleX()) && std::isfinite(part->getScaleY()));
        }
        EXPECT_TRUE(sprite->getTopRight()->getPosition().equals(c.topRight))
            << at.origin.x << "," << at.origin.y << ": " << sprite->getTopRight()->getPositionX() << ","
            << sprite->getTopRight()->getPositionY();
    }
}

TEST_F(VLScale9SpriteTest, AMissingBatchNodeIsRefusedAndTheImageKept)
{
    VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(blocksFrame());
    EXPECT_FALSE(sprite->updateWithBatchNode(nullptr, VLRectZero, false, VLRectZero));
    EXPECT_TRUE(sizeOf(sprite->getCentre()).equals(VLSize(10, 10)));
    EXPECT_TRUE(sprite->getOriginalSize().equals(VLSize(30, 30)));
}

TEST_F(VLScale9SpriteTest, ARotatedRegionIsCutThroughTheQuarterTurn)
{
    VLTexture2D* sheet = textureOf(std::vector<uint8_t>(256 * 128 * 4, 255), 256, 128);
    // The region is 40 x 20 upright but takes up 20 x 40 on the sheet. A part at (x, y, w, h) maps
    // to (100 + 20 - y - h, 50 + x) and keeps its upright w and h.
    VLSpriteFrame* frame =
        VLSpriteFrame::createWithTexture(sheet, VLRect(100, 50, 40, 20), true, VLPointZero, VLSize(40, 20));
    VLScale9Sprite* sprite = VLScale9Sprite::createWithSpriteFrame(frame, VLRect(10, 5, 20, 10));
    ASSERT_NE(sprite, nullptr);
    // Top left is region (0, 0, 10, 5), so x = 100 + 20 - 0 - 5 = 115 and y = 50.
    EXPECT_TRUE(sprite->getTopLeft()->getTextureRect().equals(VLRect(115, 50, 10, 5)));
    EXPECT_TRUE(sprite->getTopLeft()->isTextureRectRotated());
    // Bottom right: region (30, 15, 10, 5) maps to (100 + 20 - 20, 50 + 30).
    EXPECT_TRUE(sprite->getBottomRight()->getTextureRect().equals(VLRect(100, 80, 10, 5)));
}

TEST_F(VLScale9SpriteTest, ColourWaitsForAnImageThenReachesTheParts)
{
    VLScale9Sprite* sprite = VLScale9Sprite::create();
    ASSERT_NE(sprite, nullptr);
    sprite->setColor(vlColor3B{10, 20, 30});
    sprite->setOpacity(40);
    EXPECT_EQ(sprite->getOpacity(), 255);  // lost: no image yet
    sprite->setCapInsets(VLRect(1, 1, 1, 1));
    EXPECT_TRUE(sprite->getCapInsets().equals(VLRectZero));

    sprite->setSpriteFrame(blocksFrame());
    EXPECT_TRUE(sprite->getContentSize().equals(VLSize(30, 30)));
    // The colour set before the image came is not applied afterwards; callers must set it again.
    EXPECT_EQ(sprite->getCentre()->getColor().r, 255);
    sprite->setColor(vlColor3B{10, 20, 30});
    EXPECT_EQ(sprite->getTopLeft()->getColor().g, 20);
    // A cascading parent's opacity becomes the sprite's own.
    sprite->setOpacity(200);
    sprite->updateDisplayedOpacity(128);
    // The given value replaces the 200 and is not multiplied with it, which would give about 100.
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getBottom()->getOpacity(), 128);
    // A re-cut keeps colour and opacity.
    sprite->setCapInsets(VLRect(5, 5, 20, 20));
    EXPECT_EQ(sprite->getCentre()->getColor().b, 30);
    EXPECT_EQ(sprite->getCentre()->getOpacity(), 128);
}

TEST_F(VLScale9SpriteTest, AnUnknownFrameNameCreatesNothing)
{
    EXPECT_EQ(VLScale9Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(VLScale9Sprite::createWithSpriteFrameName("no-such-frame.png", VLRect(1, 1, 1, 1)), nullptr);
}

}  // namespace vela::extension
