/*
 * Checks how a text font description becomes glyphs, kerning amounts, padding, line height and an
 * atlas name, and how those values lay out text. Some tests store the text as a resource and load
 * it by name, through create or the shared cache; others pass it straight to initWithContents.
 * Faulty lines are dropped one by one, so the tests mix them with good lines that must survive.
 */
#include "label_nodes/VLBMFontConfiguration.h"

#include "ScopedFileUtils.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vela {

namespace {

// The usual layout of the format, with Windows line ends on some lines.
const char* const kFont =
    "info face=\"Test\" size=24 bold=0 padding=1,2,3,4 spacing=1,1\r\n"
    "common lineHeight=26 base=20 scaleW=64 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"test.png\"\r\n"
    "chars count=3\n"
    "char id=65 x=2 y=4 width=20 height=24 xoffset=0 yoffset=3 xadvance=21 page=0 chnl=0\r\n"
    "char id=66   x=24 y=4 width=18 height=24 xoffset=-1 yoffset=3 xadvance=19 page=0 chnl=0\n"
    "char id=66 x=30 y=4 width=18 height=24 xoffset=1 yoffset=2 xadvance=17 page=0 chnl=0\n"
    "kernings count=2\n"
    "kerning first=84  second=65  amount=-2\n"
    "kerning first=84  second=65  amount=-3\n"
    "kerning first=65  second=66  amount=4";

class VLBMFontConfigurationTest : public testing::Test {
protected:
    // This body runs before the files member is destroyed, so cached and pooled configurations are
    // let go while the resource folder is still set up.
    ~VLBMFontConfigurationTest() override
    {
        FNTConfigRemoveCache();
        VLPoolManager::sharedPoolManager()->pop();
    }

    test::ScopedFileUtils files;
};

}  // namespace

TEST_F(VLBMFontConfigurationTest, ReadsEveryKindOfLine)
{
    files.resource("fonts/test.fnt", kFont);
    VLBMFontConfiguration* font = VLBMFontConfiguration::create("fonts/test.fnt");
    ASSERT_NE(font, nullptr);

    EXPECT_EQ(font->commonHeight, 26);
    // Stored in the order top, right, bottom, left.
    EXPECT_EQ(font->padding.top, 1);
    EXPECT_EQ(font->padding.right, 2);
    EXPECT_EQ(font->padding.bottom, 3);
    EXPECT_EQ(font->padding.left, 4);
    // Beside the font file, as named by the caller.
    EXPECT_EQ(font->atlasName, "fonts/test.png");

    const _BMFontDef* a = font->fontDefForCharacter(65);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->rect.equals(VLRect(2, 4, 20, 24)));
    EXPECT_EQ(a->xOffset, 0);
    EXPECT_EQ(a->yOffset, 3);
    EXPECT_EQ(a->xAdvance, 21);

    // A glyph or pair defined twice keeps its later definition, once.
    const _BMFontDef* b = font->fontDefForCharacter(66);
    // The earlier line for 66 had x=24, xoffset=-1 and xadvance=19, so a mix of the two
    // definitions would show here.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect.origin.x, 30);
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->xAdvance, 17);
    EXPECT_EQ(*font->characterSet, (std::set<unsigned int>{65, 66}));
    EXPECT_EQ(font->fontDefForCharacter(3), nullptr);  // "chars count=3" is no glyph

    // The first id fills the high 32 bits and the second the low 32, so (84, 65) gives 84 *
    // 4294967296 + 65 = 360777252929.
    EXPECT_EQ(VLBMFontConfiguration::kerningKey(84, 65), (uint64_t(84) << 32) | 65u);
    EXPECT_EQ(font->kerningAmount(84, 65), -3);
    EXPECT_EQ(font->kerningAmount(65, 66), 4);  // last line, no line end
    // Order matters: only 65 then 66 was defined, and an unknown pair gives 0.
    EXPECT_EQ(font->kerningAmount(66, 65), 0);
}

TEST_F(VLBMFontConfigurationTest, LinesMissingAValueAreSkippedAndTheRestLoads)
{
    files.resource("bad.fnt",
                   "info face=\"Bad\" size=24 padding=9,9\n"  // too few padding values
                   "common base=20 lineHeight=26\n"           // not recognised: key order differs
                   "common lineHeight= base=20\n"             // no value
                   "page id=0 file=\"unterminated.png\n"
                   "page id=0 file=none.png\n"
                   "char id=65 x=2 y=4 width=20 height=24 xoffset=0 yoffset=3\n"  // no xadvance
                   "char id=66 x=z y=4 width=20 height=24 xoffset=0 yoffset=3 xadvance=2\n"
                   "char\n"
                   "kerning first=65 second=66\n"
                   "kerning first=66 second=67 amount=x\n"
                   "char id=67 x=1 y=1 width=2 height=2 xoffset=0 yoffset=0 xadvance=3\n"
                   "kerning first=67 second=67 amount=5\n");
    VLBMFontConfiguration* font = VLBMFontConfiguration::create("bad.fnt");
    ASSERT_NE(font, nullptr);

    // Two of the four values are not applied in part: top stays 0 instead of becoming 9.
    EXPECT_EQ(font->padding.top, 0);
    EXPECT_EQ(font->commonHeight, 0);
    EXPECT_EQ(font->atlasName, "");
    // 65 lacks its xadvance and 66 has a letter for x, so neither leaves a partial glyph behind.
    EXPECT_EQ(*font->characterSet, (std::set<unsigned int>{67}));
    EXPECT_EQ(font->fontDefForCharacter(65), nullptr);
    EXPECT_EQ(font->kerningAmount(65, 66), 0);
    EXPECT_EQ(font->kerningAmount(66, 67), 0);
    // This pair is on the last line, so reading went on past every bad line above it.
    EXPECT_EQ(font->kerningAmount(67, 67), 5);
}

TEST_F(VLBMFontConfigurationTest, KerningPairsKeyOnBothWholeIds)
{
    VLBMFontConfiguration font;
    ASSERT_TRUE(
        font.initWithContents("kerning first=65 second=66 amount=4\n"
                              "kerning first=65 second=131138 amount=9\n"
                              "kerning first=65601 second=66 amount=7\n"
                              "kerning first=1 second=66 amount=3\n",
                              "k.fnt"));
    // The large ids share their low 16 bits with the small ones: 131138 is 2 * 65536 + 66, and
    // 65601 is 65536 + 65. A key that cut ids to 16 bits would mix up the first three pairs. The
    // last pair is the first one reversed and was never defined.
    const struct {
        unsigned int first, second;
        int amount;
    } pairs[] = {{65, 66, 4}, {65, 131138, 9}, {65601, 66, 7}, {1, 66, 3}, {66, 65, 0}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(font.kerningAmount(pair.first, pair.second), pair.amount) << pair.first << "," << pair.second;
    }
}

TEST_F(VLBMFontConfigurationTest, ValuesOutsideTheirRangeAreSkippedWithTheirLine)
{
    VLBMFontConfiguration font;
    // The valid line height comes first, so a later line that is wrongly accepted would replace
    // the 20.
    ASSERT_TRUE(
        font.initWithContents("common lineHeight=20\n"
                              "common lineHeight=2147483647\n"
                              "common lineHeight=-2147483648\n"
                              "common lineHeight=40000\n"
                              "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9\n"
                              "char id=66 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=70000\n"
                              "char id=67 x=0 y=0 width=8 height=8 xoffset=-40000 yoffset=1 xadvance=9\n"
                              "char id=68 x=0 y=0 width=8 height=nan xoffset=0 yoffset=1 xadvance=9\n"
                              "char id=4294967296 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9\n"
                              "kerning first=65 second=65 amount=2147483647\n"
                              "kerning first=65 second=66 amount=-32768\n",
                              "r.fnt"));
    // 2147483647 fits an int and is still refused, as is 40000; the accepted values here and in
    // the next test reach from -32768 to 32767.
    EXPECT_EQ(font.commonHeight, 20);
    // 66 fails on its xadvance, 67 on its xoffset and 68 on a height that is not a number. The id
    // 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits, yet no glyph 0 appears.
    EXPECT_EQ(*font.characterSet, (std::set<unsigned int>{65}));
    EXPECT_EQ(font.kerningAmount(65, 65), 0);
    // The lowest accepted amount, exactly at the limit.
    EXPECT_EQ(font.kerningAmount(65, 66), -32768);
}

TEST_F(VLBMFontConfigurationTest, LaysOutTextAtTheLimitsOfItsValuesWithoutOverflow)
{
    VLBMFontConfiguration font;
    ASSERT_TRUE(
        font.initWithContents("common lineHeight=32767\n"
                              "char id=65 x=0 y=0 width=8 height=8 xoffset=-32768 yoffset=-32768 "
                              "xadvance=32767\n"
                              "kerning first=65 second=65 amount=32767\n",
                              "l.fnt"));
    // More lines than an int holds line heights of, and kerned advances
    // beyond a short.
    std::vector<unsigned short> text(70000, '\n');
    text.insert(text.end(), {'A', 'A', 'A'});
    const VLBMTextLayout layout = font.layoutText(text.data(), text.size());
    // 70000 line ends make 70001 lines, and 32767 * 70001 = 2293722767 is above the int limit of
    // 2147483647.
    EXPECT_FLOAT_EQ(layout.size.height, 32767.0f * 70001);
    // Line ends yield no glyph entry but still count in the index, so the first A has index 70000.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].index, 70000);
    EXPECT_EQ(layout.glyphs[0].glyph, font.fontDefForCharacter(65));
    // Centre: pen + xoffset + half the width + kerning; line top + line height - yoffset - half the height.
    EXPECT_FLOAT_EQ(layout.glyphs[0].centre.x, -32768 + 4);
    // The letters stand on the last line, which adds no height of its own: 32767 + 32768 - 4 =
    // 65531.
    EXPECT_FLOAT_EQ(layout.glyphs[0].centre.y, 32767.0f + 32768 - 4);
    // Two advances and two kernings come before the third A, so its pen is at 4 * 32767 = 131068
    // and its centre at 98304.
    EXPECT_FLOAT_EQ(layout.glyphs[2].centre.x, 4 * 32767.0f - 32768 + 4);
    // Three advances but only two kernings, as the first A has no letter before it on its line.
    EXPECT_FLOAT_EQ(layout.size.width, 32767.0f * 3 + 2 * 32767);
}

TEST_F(VLBMFontConfigurationTest, CacheSharesOneConfigurationPerNameAsGiven)
{
    files.resource("a.fnt", kFont);
    VLBMFontConfiguration* first = FNTConfigLoadFile("a.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FNTConfigLoadFile("a.fnt"), first);
    // Names the same file, but the cache compares the name as written and so loads a second
    // configuration.
    VLBMFontConfiguration* dotted = FNTConfigLoadFile("./a.fnt");
    ASSERT_NE(dotted, nullptr);
    EXPECT_NE(dotted, first);

    EXPECT_EQ(FNTConfigLoadFile("missing.fnt"), nullptr);
    files.resource("missing.fnt", kFont);  // a failure was not cached
    EXPECT_NE(FNTConfigLoadFile("missing.fnt"), nullptr);

    // Keeps the old object alive past the cache clearing. Otherwise the reloaded one could be
    // given the same address, and comparing pointers would prove nothing.
    first->retain();
    FNTConfigRemoveCache();
    EXPECT_NE(FNTConfigLoadFile("a.fnt"), first);
    first->release();
}

}  // namespace vela
