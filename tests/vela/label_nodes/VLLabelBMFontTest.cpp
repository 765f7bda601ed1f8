#include "label_nodes/VLLabelBMFont.h"

#include "LabelTestSupport.h"

#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vela {

namespace {

// Glyphs of one 32 x 8 page: A red, B green, W blue and wider than its
// advance, and an empty space; A then B kern by -2.
const char* const kBlocksFont =
    "info face=\"Blocks\" size=8 padding=0,0,0,0 spacing=0,0\n"
    "common lineHeight=10 base=8 scaleW=32 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"blocks.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=0\n"
    "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=0\n"
    "char id=87 x=16 y=0 width=12 height=8 xoffset=0 yoffset=1 xadvance=8 page=0 chnl=0\n"
    "char id=32 x=28 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class VLLabelBMFontTest : public test::LabelGLTest {
protected:
    void SetUp() override
    {
        LabelGLTest::SetUp();
        files.resource("fonts/blocks.png",
                       blocksPng(32, 8, {{0, 0, 8, 8, 255, 0, 0}, {8, 0, 8, 8, 0, 255, 0}, {16, 0, 12, 8, 0, 0, 255}}));
        files.resource("fonts/blocks.fnt", kBlocksFont);
    }

    static VLSprite* glyph(VLLabelBMFont* label, int tag) { return dynamic_cast<VLSprite*>(label->getChildByTag(tag)); }

    // The visible glyph sprite with the tag is centred at (x, y).
    static ::testing::AssertionResult glyphAt(VLLabelBMFont* label, int tag, float x, float y)
    {
        VLSprite* sprite = glyph(label, tag);
        if (sprite == nullptr || !sprite->isVisible()) {
            return ::testing::AssertionFailure() << "no visible glyph with tag " << tag;
        }
        const VLPoint p = sprite->getPosition();
        if (p.x != x || p.y != y) {
            return ::testing::AssertionFailure()
                   << "glyph " << tag << " at " << p.x << "," << p.y << ", expected " << x << "," << y;
        }
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult sizeIs(VLLabelBMFont* label, float width, float height)
    {
        const VLSize size = label->getContentSize();
        if (size.width == width && size.height == height) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "content " << size.width << " x " << size.height << ", expected " << width << " x " << height;
    }
};

}  // namespace

TEST_F(VLLabelBMFontTest, PlacesGlyphsByOffsetAdvanceAndKerningAndDrawsThem)
{
    VLLabelBMFont* label = VLLabelBMFont::create("AB", "fonts/blocks.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kerningAmountForFirst('A', 'B'), -2);
    // Centre x: pen + xoffset + half the glyph + kerning; B is pulled 2 pixels left.
    EXPECT_TRUE(glyphAt(label, 0, 4, 5));
    EXPECT_TRUE(glyphAt(label, 1, 11, 5));
    EXPECT_TRUE(sizeIs(label, 16, 10));

    // The anchor is the centre: the label spans [12, 28) x [15, 25).
    label->setPosition(20, 20);
    label->visit();
    EXPECT_TRUE(pixelIs(14, 20, 255, 0, 0));
    EXPECT_TRUE(pixelIs(24, 20, 0, 255, 0));
    EXPECT_TRUE(pixelIs(30, 20, 0, 0, 0));
    EXPECT_TRUE(pixelIs(14, 14, 0, 0, 0));

    // A last glyph wider than its advance widens the box by the difference.
    label->setString("AW");
    EXPECT_TRUE(glyphAt(label, 1, 15, 5));
    EXPECT_TRUE(sizeIs(label, 9 + 8 + 4, 10));
    EXPECT_STREQ(label->getString(), "AW");
}

TEST_F(VLLabelBMFontTest, HostileFontValuesLayOutWithinBounds)
{
    const std::string glyphA = "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9\n";
    const struct {
        const char* what;
        std::string font;
        const char* text;
        float width, height;  // the refused value left out
    } cases[] = {
        {"a huge line height over four lines", "common lineHeight=2147483647\n" + glyphA, "A\nA\nA\nA", 9, 0},
        {"the lowest line height under an offset", "common lineHeight=-2147483648\n" + glyphA, "A", 9, 0},
        {"a huge kerning", "common lineHeight=10\n" + glyphA + "kerning first=65 second=65 amount=2147483647\n", "AAA",
         27, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.resource("fonts/hostile.fnt", "page id=0 file=\"blocks.png\"\n" + c.font);
        VLLabelBMFont* label = VLLabelBMFont::create(c.text, "fonts/hostile.fnt");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(sizeIs(label, c.width, c.height));
        for (int i = 0; i < static_cast<int>(std::strlen(c.text)); ++i) {
            if (VLSprite* sprite = glyph(label, i)) {
                EXPECT_TRUE(std::isfinite(sprite->getPositionX()) && std::isfinite(sprite->getPositionY()));
            }
        }
        VLLabelBMFont::purgeCachedData();
    }
}

TEST_F(VLLabelBMFontTest, LineFeedsAndMissingCharactersTakeNoSprite)
{
    VLLabelBMFont* label = VLLabelBMFont::create("A\nB", "fonts/blocks.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(sizeIs(label, 9, 20));
    EXPECT_TRUE(glyphAt(label, 0, 4, 15));
    EXPECT_EQ(glyph(label, 1), nullptr);
    // The new line starts at the margin: no kerning across the break.
    EXPECT_TRUE(glyphAt(label, 2, 4, 5));

    label->setString("A\n");  // a final line feed starts no line
    EXPECT_TRUE(sizeIs(label, 9, 10));

    // A character the font lacks closes up; kerning still pairs A with B.
    label->setString("A?B");
    EXPECT_EQ(glyph(label, 1), nullptr);
    EXPECT_TRUE(glyphAt(label, 2, 11, 5));
    EXPECT_TRUE(sizeIs(label, 16, 10));
}

TEST_F(VLLabelBMFontTest, BreaksLinesAtTheWidth)
{
    struct Case {
        const char* text;
        float width;
        bool withoutSpaces;
        float contentWidth, contentHeight;
        int tag;  // a glyph of the last line, by its index in the broken text
        float x;
    };
    const Case cases[] = {
        // The overflowing word moves down and the line before loses its space.
        {"AB AB AB", 30, false, 16, 30, 6, 4},
        // A word longer than the width stays whole on its line.
        {"A?A A", 12, false, 18, 20, 4, 4},
        // Without spaces the word splits where it crosses the width.
        {"AAAA", 20, true, 18, 20, 3, 4},
        // A glyph wider than the width still gets a line of its own.
        {"AA", 5, true, 9, 20, 2, 4},
        // Blank lines stay.
        {"A\n\nA", 100, false, 9, 30, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VLLabelBMFont* label = VLLabelBMFont::create(c.text, "fonts/blocks.fnt", c.width);
        ASSERT_NE(label, nullptr);
        label->setLineBreakWithoutSpace(c.withoutSpaces);
        EXPECT_TRUE(sizeIs(label, c.contentWidth, c.contentHeight));
        EXPECT_TRUE(glyphAt(label, c.tag, c.x, 5));
        EXPECT_STREQ(label->getString(), c.text);
    }
}

TEST_F(VLLabelBMFontTest, AlignsEachLineInTheBox)
{
    VLLabelBMFont* label =
        VLLabelBMFont::create("AB\nA", "fonts/blocks.fnt", kVLLabelAutomaticWidth, kVLTextAlignmentCenter);
    ASSERT_NE(label, nullptr);
    // Box 16 wide; the lines end at 15 and 8.
    EXPECT_TRUE(glyphAt(label, 0, 4.5f, 15));
    EXPECT_TRUE(glyphAt(label, 3, 8, 5));
    label->setAlignment(kVLTextAlignmentRight);
    EXPECT_TRUE(glyphAt(label, 1, 12, 15));
    EXPECT_TRUE(glyphAt(label, 3, 12, 5));

    // A line ending in a character without a glyph keeps its place.
    label->setString("A\nAB?");
    EXPECT_TRUE(glyphAt(label, 0, 12, 15));
    EXPECT_TRUE(glyphAt(label, 2, 4, 5));
}

TEST_F(VLLabelBMFontTest, KeepsSpritesWhenTheTextShrinks)
{
    VLLabelBMFont* label = VLLabelBMFont::create("AAAAAAAAAA", "fonts/blocks.fnt");
    ASSERT_NE(label, nullptr);
    VLSprite* last = glyph(label, 9);
    label->setString("AAA");
    EXPECT_EQ(label->getChildrenCount(), 10u);
    EXPECT_FALSE(last->isVisible());
    EXPECT_TRUE(glyph(label, 2)->isVisible());
    label->setString("AAAAAAAAAA");
    EXPECT_EQ(label->getChildrenCount(), 10u);
    EXPECT_EQ(glyph(label, 9), last);
    EXPECT_TRUE(glyphAt(label, 9, 9 * 9 + 4, 5));
}

TEST_F(VLLabelBMFontTest, ColourReachesTheGlyphsOnlyWhenCascading)
{
    VLLabelBMFont* label = VLLabelBMFont::create("A", "fonts/blocks.fnt");
    ASSERT_NE(label, nullptr);
    label->setCascadeColorEnabled(false);
    label->setColor(vlRED);
    EXPECT_EQ(label->getDisplayedColor().g, 0);
    EXPECT_EQ(glyph(label, 0)->getDisplayedColor().g, 255);
    label->setCascadeColorEnabled(true);
    label->setColor(vlYELLOW);
    EXPECT_EQ(glyph(label, 0)->getDisplayedColor().g, 255);
    EXPECT_EQ(glyph(label, 0)->getDisplayedColor().b, 0);
    // New glyphs take the label's colour.
    label->setString("AB");
    EXPECT_EQ(glyph(label, 1)->getDisplayedColor().b, 0);
}

TEST_F(VLLabelBMFontTest, FontsThatCannotLoadAreRefusedAndKeepTheCurrentFont)
{
    EXPECT_EQ(VLLabelBMFont::create("A", "fonts/missing.fnt"), nullptr);
    files.resource("fonts/nopage.fnt",
                   "common lineHeight=10\npage id=0 file=\"gone.png\"\n"
                   "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9\n");
    EXPECT_EQ(VLLabelBMFont::create("A", "fonts/nopage.fnt"), nullptr);

    VLLabelBMFont* label = VLLabelBMFont::create("A\nA", "fonts/blocks.fnt");
    ASSERT_NE(label, nullptr);
    label->setFntFile("fonts/missing.fnt");
    label->setFntFile("fonts/nopage.fnt");
    EXPECT_STREQ(label->getFntFile(), "fonts/blocks.fnt");
    EXPECT_TRUE(sizeIs(label, 9, 20));

    // A font that loads replaces the metrics at once.
    std::string taller = kBlocksFont;
    taller.replace(taller.find("lineHeight=10"), 13, "lineHeight=20");
    files.resource("fonts/taller.fnt", taller);
    label->setFntFile("fonts/taller.fnt");
    EXPECT_STREQ(label->getFntFile(), "fonts/taller.fnt");
    EXPECT_TRUE(sizeIs(label, 9, 40));
}

}  // namespace vela
