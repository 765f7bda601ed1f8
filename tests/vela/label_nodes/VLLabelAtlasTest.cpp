/*
 * Checks labels drawn from a character map, from the quads they compute to the pixels they leave
 * on a real GL buffer. The fixture writes one small map whose cell colours encode their index, so
 * a wrong cell shows up as a wrong colour. Tests create a label from that map, directly or through
 * a property list, and read back its texture atlas. The last test feeds maps that create has to
 * answer with null.
 */
#include "label_nodes/VLLabelAtlas.h"

#include "LabelTestSupport.h"

#include "textures/VLTextureAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

namespace {

// A character map of 10 x 2 cells of 4 x 8 pixels; cell i is grey i x 12
// with red 255 in the first row.
class VLLabelAtlasTest : public test::LabelGLTest {
protected:
    void SetUp() override
    {
        LabelGLTest::SetUp();
        std::vector<Block> cells;
        for (int i = 0; i < 20; ++i) {
            const auto grey = static_cast<uint8_t>(i * 12);
            // Cell 13, for example, lands at (12, 8) with grey 156 in all three channels. The
            // highest grey is 19 x 12 = 228, so no index overflows the byte.
            cells.push_back({(i % 10) * 4, (i / 10) * 8, 4, 8, i < 10 ? uint8_t(255) : grey, grey, grey});
        }
        files.resource("fonts/digits.png", blocksPng(40, 16, cells));
    }

    // Returns a copy, so a quad read before setString keeps its old numbers. The index goes
    // straight into the atlas's array and must lie within it.
    static vlV3F_C4B_T2F_Quad quad(VLLabelAtlas* label, unsigned int i)
    {
        return label->getTextureAtlas()->getQuads()[i];
    }
};

}  // namespace

TEST_F(VLLabelAtlasTest, EachByteIsOneCellOfTheMap)
{
    VLLabelAtlas* label = VLLabelAtlas::create("12", "fonts/digits.png", 4, 8, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemsPerRow(), 10u);
    EXPECT_EQ(label->getContentSize().width, 8);
    EXPECT_EQ(label->getContentSize().height, 8);
    EXPECT_EQ(label->getQuadsToDraw(), 2u);

    // "2" is cell 2 of row 0; its quad starts one item to the right.
    const vlV3F_C4B_T2F_Quad two = quad(label, 1);
    // Cell 2 spans pixels 8 to 12 of a map 40 wide, hence u from 0.2 to 0.3; one row of 8 out of
    // 16 pixels gives v up to 0.5.
    EXPECT_FLOAT_EQ(two.tl.texCoords.u, 0.2f);
    EXPECT_FLOAT_EQ(two.tl.texCoords.v, 0);
    EXPECT_FLOAT_EQ(two.br.texCoords.u, 0.3f);
    EXPECT_FLOAT_EQ(two.br.texCoords.v, 0.5f);
    EXPECT_EQ(two.bl.vertices.x, 4);
    EXPECT_EQ(two.tr.vertices.x, 8);
    EXPECT_EQ(two.tr.vertices.y, 8);

    // A code below the first cell wraps to a high one: '/' - '0' = 255.
    label->setString("/");
    // 255 is 25 x 10 + 5, and column 5 starts at pixel 20 of 40. The v far above 1 shows that the
    // index is not clamped to the map's two rows.
    const vlV3F_C4B_T2F_Quad wrapped = quad(label, 0);
    EXPECT_FLOAT_EQ(wrapped.tl.texCoords.u, 0.5f);   // column 255 % 10
    EXPECT_FLOAT_EQ(wrapped.tl.texCoords.v, 12.5f);  // row 25 of 8 / 16

    // The empty string draws nothing and keeps the atlas's quads.
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 2u);
}

TEST_F(VLLabelAtlasTest, DrawsTheCellsSideBySideAndGrowsForLongerText)
{
    VLLabelAtlas* label = VLLabelAtlas::create("1", "fonts/digits.png", 4, 8, '0');
    ASSERT_NE(label, nullptr);
    label->setString("1935");
    // The label was created for a single character, so its atlas has to hold at least four quads
    // before the longer text can be drawn.
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 4u);
    label->setPosition(10, 10);
    label->visit();
    // Red cells of the first row; each 4 pixels wide from x = 10.
    EXPECT_TRUE(pixelIs(11, 14, 255, 12, 12));
    // Green and blue name the digit: 9 x 12 = 108. Each probe is the second pixel of its cell, 10
    // + 4n + 1.
    EXPECT_TRUE(pixelIs(15, 14, 255, 108, 108));
    EXPECT_TRUE(pixelIs(19, 14, 255, 36, 36));
    EXPECT_TRUE(pixelIs(23, 14, 255, 60, 60));
    // The fourth cell ends at x = 26, so this pixel is still background.
    EXPECT_TRUE(pixelIs(27, 14, 0, 0, 0));
}

TEST_F(VLLabelAtlasTest, ReadsAPropertyListWithPixelSizes)
{
    files.resource("fonts/digits.plist", test::plistText(test::entry("version", "<integer>1</integer>") +
                                                         test::entry("textureFilename", test::str("digits.png")) +
                                                         test::entry("itemWidth", "<integer>4</integer>") +
                                                         test::entry("itemHeight", "<integer>8</integer>") +
                                                         test::entry("firstChar", "<integer>48</integer>")));
    // Set before create, so that the label is laid out at this scale.
    VLDirector::sharedDirector()->setContentScaleFactor(2);
    VLLabelAtlas* label = VLLabelAtlas::create("12", "fonts/digits.plist");
    ASSERT_NE(label, nullptr);
    // 4 pixels are 2 points; texture coordinates still step by 4-pixel cells.
    EXPECT_EQ(label->getContentSize().width, 4);
    EXPECT_EQ(label->getContentSize().height, 4);
    EXPECT_FLOAT_EQ(quad(label, 1).tl.texCoords.u, 0.2f);
    // Two cells of 4 pixels end at pixel 8, which is 4 points.
    EXPECT_EQ(quad(label, 1).tr.vertices.x, 4);
}

TEST_F(VLLabelAtlasTest, RefusesMapsItCannotUse)
{
    // This list has cell sizes but names a picture that does not exist; the next one has a good
    // picture but no cell sizes.
    files.resource("fonts/broken.plist", test::plistText(test::entry("textureFilename", test::str("gone.png")) +
                                                         test::entry("itemWidth", "<integer>4</integer>") +
                                                         test::entry("itemHeight", "<integer>8</integer>")));
    files.resource("fonts/nosize.plist", test::plistText(test::entry("textureFilename", test::str("digits.png"))));
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/missing.plist"), nullptr);
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/broken.plist"), nullptr);
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/nosize.plist"), nullptr);
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/missing.png", 4, 8, '0'), nullptr);
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/digits.png", 0, 8, '0'), nullptr);
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/digits.png", 4, 0, '0'), nullptr);
    // A cell wider than the 40-pixel map leaves 40 / 41 = 0 whole cells per row.
    EXPECT_EQ(VLLabelAtlas::create("1", "fonts/digits.png", 41, 8, '0'), nullptr);
}

}  // namespace vela
