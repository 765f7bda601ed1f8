/*
 * Renders text through VLImage and checks the pixels: measuring, alignment, wrapping, strokes and
 * shadows, the glyph cache, colours, font lookup and refused input. Most tests call render, which
 * copies the bitmap into a Rendered, and then compare sizes, whole pixel buffers or the ink bounds
 * found by inkBox. Expected values come mainly from other renderings rather than fixed numbers, so
 * the checks don't depend on the exact metrics of the fonts. The named fonts have to be installed.
 * Glyphs and font aliases live in the renderer across calls, so one rendering can affect the next.
 */
#include "platform/VLImage.h"

#include "ScopedFileUtils.h"
#include "TempDir.h"

#include "platform/VLTextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Text rendering through VLImage, read back as pixels.
namespace vela {

namespace {

constexpr const char* kFont = "DejaVu Sans";
constexpr int kSize = 20;

// The defaults give plain white text. A positive dx moves the shadow right and a positive dy moves
// it up, against the direction in which bitmap rows are counted.
struct Style {
    float fill[3] = {1, 1, 1};
    bool shadow = false;
    float dx = 0, dy = 0, blur = 0;
    bool stroke = false;
    float strokeColour[3] = {1, 1, 1};
    float strokeSize = 1;
};

// A copy of the image's result that outlives the image. The pixels are RGBA, four bytes each, row
// after row from the top; after a failed rendering without data the vector is empty.
struct Rendered {
    bool ok = false;
    int width = 0, height = 0;
    bool premultiplied = false;
    std::vector<uint8_t> rgba;

    // No bounds check: x and y have to be inside the bitmap. In a bitmap 10 wide, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// A width or height of 0 sets no constraint, and the bitmap then takes its size from the text.
// Callers have to check ok before they rely on the pixels.
Rendered render(const char* text, int width = 0, int height = 0, VLImage::ETextAlign align = VLImage::kAlignTopLeft,
                const char* font = kFont, int size = kSize, const Style& s = {})
{
    VLImage* image = new VLImage();
    Rendered out;
    out.ok = image->initWithStringShadowStroke(text, width, height, align, font, size, s.fill[0], s.fill[1], s.fill[2],
                                               s.shadow, s.dx, s.dy, 0.5f, s.blur, s.stroke, s.strokeColour[0],
                                               s.strokeColour[1], s.strokeColour[2], s.strokeSize);
    out.width = image->getWidth();
    out.height = image->getHeight();
    out.premultiplied = image->isPremultipliedAlpha();
    if (image->getData() != nullptr) {
        // getDataLen counts pixels here, not bytes, hence the factor of 4. The copy has to be made
        // before the release below.
        out.rgba.assign(image->getData(), image->getData() + image->getDataLen() * 4);
    }
    image->release();
    return out;
}

// The bounding box (right and bottom exclusive) of the pixels that pass.
struct Box {
    // The start values are an empty box that changes nothing when united with another, so inkBox
    // can begin with it. 1 << 30 rather than the largest int leaves room for shifted to add an
    // offset without overflow.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    Box shifted(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Box unite(const Box& o) const
    {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
};

bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest prints boxes with this too when a comparison of two of them fails.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "[" << b.left << "," << b.top << " - " << b.right << "," << b.bottom << ")";
}

// Without a test of its own, a pixel counts as ink at any alpha above 0, so shadows and soft edges
// are included. If no pixel passes, the box stays empty.
Box inkBox(
    const Rendered& r, const std::function<bool(const uint8_t*)>& inked = [](const uint8_t* p) { return p[3] > 0; })
{
    Box box;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (inked(r.at(x, y))) {
                // One pixel is a box of size 1: a lone pixel at (3, 4) gives [3,4 - 4,5).
                box = box.unite({x, y, x + 1, y + 1});
            }
        }
    }
    return box;
}

void expectBoxNear(const Box& actual, const Box& expected, int tolerance)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.top, expected.top, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.right, expected.right, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance) << actual << " vs " << expected;
}

}  // namespace

TEST(VLTextRendererLinuxTest, LinesMeasureAsTheWidestAndTheSumOfHeights)
{
    const Rendered wide = render("abcdef");
    const Rendered narrow = render("ab");
    const Rendered both = render("ab\nabcdef");
    ASSERT_TRUE(wide.ok && narrow.ok && both.ok);
    EXPECT_TRUE(both.premultiplied);
    EXPECT_LT(narrow.width, wide.width);
    EXPECT_EQ(narrow.height, wide.height);
    EXPECT_EQ(both.width, wide.width);
    EXPECT_EQ(both.height, 2 * wide.height);
    // Ink of the second line sits in the lower half.
    EXPECT_GT(inkBox(both).bottom, wide.height);
}

TEST(VLTextRendererLinuxTest, AlignmentPlacesTheTextInTheConstraint)
{
    const Rendered alone = render("Hi");
    const Rendered topLeft = render("Hi", 200, 100, VLImage::kAlignTopLeft);
    ASSERT_TRUE(alone.ok && topLeft.ok);
    const Box origin = inkBox(topLeft);
    ASSERT_FALSE(origin.empty());
    // Top left adds no offset, so the ink has to match the unconstrained text exactly and can
    // serve as the origin for the other alignments.
    EXPECT_EQ(origin, inkBox(alone));
    // The room left beside the text: none of it goes before the text for left or top, half for
    // centre, all for right or bottom. For a text 21 wide the slack is 179 and half of it is 89;
    // the tolerance of 1 below allows the renderer to place an odd slack at 90.
    const int slackX = 200 - alone.width;
    const int slackY = 100 - alone.height;
    struct Case {
        VLImage::ETextAlign align;
        int dx, dy;
    };
    for (const Case& c : std::vector<Case>{{VLImage::kAlignTop, slackX / 2, 0},
                                           {VLImage::kAlignTopRight, slackX, 0},
                                           {VLImage::kAlignLeft, 0, slackY / 2},
                                           {VLImage::kAlignCenter, slackX / 2, slackY / 2},
                                           {VLImage::kAlignRight, slackX, slackY / 2},
                                           {VLImage::kAlignBottomLeft, 0, slackY},
                                           {VLImage::kAlignBottom, slackX / 2, slackY},
                                           {VLImage::kAlignBottomRight, slackX, slackY}}) {
        SCOPED_TRACE(std::to_string(c.align));
        const Rendered r = render("Hi", 200, 100, c.align);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.width, 200);
        EXPECT_EQ(r.height, 100);
        expectBoxNear(inkBox(r), origin.shifted(c.dx, c.dy), 1);
    }
}

TEST(VLTextRendererLinuxTest, WrapsAtSpacesBetweenCharactersAndAroundCjk)
{
    const int lineHeight = render("x").height;
    struct Case {
        const char* name;
        const char* text;
        const char* font;
        int width;
    };
    for (const Case& c :
         std::vector<Case>{{"words", "one two three four five six", kFont, 70},
                           {"one long word", "abcdefghijklmnopqrstuvwxyz", kFont, 50},
                           {"CJK without spaces", "中文字符测试中文字符测试", "WenQuanYi Micro Hei", 50}}) {
        SCOPED_TRACE(c.name);
        const Rendered single = render(c.text, 0, 0, VLImage::kAlignTopLeft, c.font);
        const Rendered wrapped = render(c.text, c.width, 0, VLImage::kAlignTopLeft, c.font);
        ASSERT_TRUE(single.ok && wrapped.ok);
        // Makes sure the case is worth running: a text more than twice as wide as the constraint
        // can be expected to fill the three lines asked for below.
        ASSERT_GT(single.width, c.width * 2);
        // The bitmap takes the constraint's width, not that of the widest line.
        EXPECT_EQ(wrapped.width, c.width);
        EXPECT_GE(wrapped.height, 3 * single.height);
        // The height has to be a whole number of lines. The single line is drawn in the same font,
        // as another font may have another line height.
        EXPECT_EQ(wrapped.height % single.height, 0);
        EXPECT_LE(inkBox(wrapped).right, c.width);
    }
    // "three" does not fit after "one two", and no word is cut.
    const int twoWords = render("one two").width;
    // Two pixels to spare let "one two" fit on the first line but leave no room for the third
    // word.
    const Rendered words = render("one two three", twoWords + 2, 0);
    EXPECT_EQ(words.height, 2 * lineHeight);
    // Moved up by one line, the ink of the second line has to end on the same row as the word
    // drawn alone.
    EXPECT_EQ(inkBox(words).bottom - lineHeight, inkBox(render("three")).bottom);

    // A height constraint keeps only the lines that fit.
    const Rendered clipped = render("one two three four five six", 70, 2 * lineHeight);
    EXPECT_EQ(clipped.height, 2 * lineHeight);
    EXPECT_LE(inkBox(clipped).bottom, 2 * lineHeight);
}

TEST(VLTextRendererLinuxTest, StrokeAndShadowGrowTheBitmapAndDrawOnTheirSide)
{
    const Rendered plain = render("Ag");
    ASSERT_TRUE(plain.ok);
    const Box text = inkBox(plain);
    struct Case {
        const char* name;
        Style style;
        int extraWidth, extraHeight;
    };
    Style stroke15;
    stroke15.stroke = true;
    stroke15.strokeSize = 1.5f;
    Style shadowAndStroke = stroke15;
    shadowAndStroke.strokeSize = 2;
    shadowAndStroke.shadow = true;
    shadowAndStroke.dx = 3;
    shadowAndStroke.dy = -5;
    Style shadowUpLeft;
    shadowUpLeft.shadow = true;
    shadowUpLeft.dx = -4;
    shadowUpLeft.dy = 2;
    Style fractional = shadowUpLeft;
    fractional.dx = 2.7f;
    fractional.dy = -0.9f;
    // The growth follows from the style. A stroke of 1.5 adds 2 each way. Shadow and stroke share
    // their room instead of adding up: (3, -5) with a stroke of 2 adds 3 and 5, not 5 and 7. The
    // sign of an offset doesn't matter to the size, and fractions are cut off, so (2.7, -0.9) adds
    // 2 and 0.
    for (const Case& c : std::vector<Case>{{"stroke 1.5", stroke15, 2, 2},
                                           {"shadow (3, -5) and stroke 2", shadowAndStroke, 3, 5},
                                           {"shadow (-4, 2)", shadowUpLeft, 4, 2},
                                           {"shadow (2.7, -0.9)", fractional, 2, 0}}) {
        SCOPED_TRACE(c.name);
        const Rendered r = render("Ag", 0, 0, VLImage::kAlignTopLeft, kFont, kSize, c.style);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.width, plain.width + c.extraWidth);
        EXPECT_EQ(r.height, plain.height + c.extraHeight);
    }

    // Without blur the shadow is the text's shape, black at a third of full
    // alpha, moved by (dx, -dy); the text moves off the shadow's side.
    for (const Style& style : {shadowUpLeft, [] {
                                   Style s;
                                   s.shadow = true;
                                   s.dx = 3;
                                   s.dy = -5;
                                   return s;
                               }()}) {
        SCOPED_TRACE(std::to_string(style.dx) + ", " + std::to_string(style.dy));
        const Rendered r = render("Ag", 0, 0, VLImage::kAlignTopLeft, kFont, kSize, style);
        // The text makes room only when the shadow falls to its left or above it. For (-4, 2) the
        // text moves to (4, 2) and the shadow, shifted by (-4, -2) from there, is back at the
        // origin. For (3, -5) the text stays at (0, 0) and the shadow lies at (3, 5).
        const int textX = style.dx < 0 ? static_cast<int>(-style.dx) : 0;
        const int textY = style.dy > 0 ? static_cast<int>(style.dy) : 0;
        const Box moved = text.shifted(textX, textY);
        const Box shadow = moved.shifted(static_cast<int>(style.dx), static_cast<int>(-style.dy));
        // The fill is white and the shadow black, so red above 0 marks the text alone, while alpha
        // above 0 marks both.
        EXPECT_EQ(inkBox(r, [](const uint8_t* p) { return p[0] > 0; }), moved);
        EXPECT_EQ(inkBox(r), moved.unite(shadow));
        // The highest alpha among pixels without red, which are those the text doesn't touch.
        // Transparent pixels also pass the test but add 0. A third of 255 is 85.
        int darkest = 0;
        for (size_t i = 0; i < r.rgba.size(); i += 4) {
            if (r.rgba[i] == 0) {
                darkest = std::max<int>(darkest, r.rgba[i + 3]);
            }
        }
        EXPECT_NEAR(darkest, 85, 1);
    }

    Style blurred;
    blurred.shadow = true;
    blurred.dx = 3;
    blurred.dy = -5;
    blurred.blur = 4;
    Style sharpStyle = blurred;
    sharpStyle.blur = 0;
    // Blur spreads the shadow over more pixels at a lower peak.
    auto shadowOnly = [](const Rendered& r, int* peak) {
        int count = 0;
        for (size_t i = 0; i < r.rgba.size(); i += 4) {
            if (r.rgba[i] == 0 && r.rgba[i + 3] > 0) {
                ++count;
                *peak = std::max<int>(*peak, r.rgba[i + 3]);
            }
        }
        return count;
    };
    int softPeak = 0;
    int sharpPeak = 0;
    const int soft = shadowOnly(render("Ag", 0, 0, VLImage::kAlignTopLeft, kFont, kSize, blurred), &softPeak);
    const int sharp = shadowOnly(render("Ag", 0, 0, VLImage::kAlignTopLeft, kFont, kSize, sharpStyle), &sharpPeak);
    EXPECT_GT(soft, sharp);
    EXPECT_LT(softPeak, sharpPeak);
}

// Glyphs are kept between texts by face, size and index: a text drawn
// again, from kept glyphs or from glyphs loaded anew once the cache has
// forgotten them, gives the same pixels, and each size its own glyphs.
TEST(VLTextRendererLinuxTest, TextsDrawnAgainFromKeptGlyphsGiveTheSamePixels)
{
    Style stroke;
    stroke.stroke = true;
    stroke.strokeSize = 2;
    const struct {
        const char* text;
        int size;
        Style style;
    } cases[] = {
        {"Ag wave", 20, {}},
        {"Ag wave", 30, {}},
        {"Ag wave", 20, stroke},
        {"汉字 text", 20, {}},
    };
    std::vector<Rendered> first;
    for (const auto& c : cases) {
        first.push_back(render(c.text, 0, 0, VLImage::kAlignTopLeft, kFont, c.size, c.style));
        ASSERT_TRUE(first.back().ok) << c.text << " " << c.size;
    }
    // The same text at 30 has to be taller than at 20, which would fail if the cache mixed up
    // glyphs of different sizes.
    EXPECT_GT(inkBox(first[1]).bottom - inkBox(first[1]).top, inkBox(first[0]).bottom - inkBox(first[0]).top);
    const auto expectAsFirst = [&](const char* when) {
        // Goes backwards, from index 3 to 0, so the cases follow one another in a different order
        // than at first. The decrement sits in the condition because an unsigned index can't go
        // below 0.
        for (size_t i = std::size(cases); i-- > 0;) {
            const Rendered again =
                render(cases[i].text, 0, 0, VLImage::kAlignTopLeft, kFont, cases[i].size, cases[i].style);
            EXPECT_EQ(first[i].width, again.width) << when << ": " << cases[i].text << " " << cases[i].size;
            // Compared as a plain bool so that a failure doesn't print the whole pixel buffers.
            EXPECT_TRUE(first[i].rgba == again.rgba) << when << ": " << cases[i].text << " " << cases[i].size;
        }
    };
    expectAsFirst("kept");
    // More distinct glyphs than the cache holds make it forget the cases' glyphs.
    std::string many;
    // Each code point is written as three bytes of UTF-8: 0x4E00 becomes E4 B8 80. This form holds
    // from 0x0800 to 0xFFFF, surrogates excepted, so a much larger kKeptGlyphs would need another
    // range or encoding.
    for (char32_t c = 0x4E00; c < 0x4E00 + VLTextRenderer::kKeptGlyphs + 100; ++c) {
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    // All the characters go into one unwrapped line, and the small size keeps that bitmap narrow.
    // It has to succeed, or the second round would say nothing about glyphs loaded anew.
    ASSERT_TRUE(render(many.c_str(), 0, 0, VLImage::kAlignTopLeft, kFont, 8).ok);
    expectAsFirst("loaded again");
}

TEST(VLTextRendererLinuxTest, ColoursArePremultiplied)
{
    Style style;
    style.fill[0] = 1;
    style.fill[1] = 0.5f;
    style.fill[2] = 0;
    style.stroke = true;
    style.strokeColour[0] = 0;
    style.strokeColour[1] = 0;
    style.strokeColour[2] = 1;
    style.strokeSize = 2;
    // The large size gives strokes thick enough to have solid fill inside them, which the orange
    // count needs.
    const Rendered r = render("Wo", 0, 0, VLImage::kAlignTopLeft, kFont, 64, style);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.premultiplied);
    int blueEdge = 0;
    int orangeCore = 0;
    for (size_t i = 0; i < r.rgba.size(); i += 4) {
        const uint8_t* p = &r.rgba[i];
        // In premultiplied form no colour can exceed its alpha. A straight orange on a half
        // covered edge would have red 255 over alpha 128 and fail here.
        ASSERT_LE(std::max({p[0], p[1], p[2]}), p[3]) << "pixel " << i / 4;
        // The blue stroke adds neither red nor green, so the fill's ratio of 1 to 0.5 holds even
        // where the two blend. The tolerance covers rounding: 255 / 2 is 127 here, while the
        // renderer may give 128.
        EXPECT_NEAR(p[1], p[0] / 2, 1) << "green is half of red wherever fill shows";
        // Adds 1 for a pixel of pure stroke. The next line counts pixels of pure, opaque fill,
        // which also shows that the stroke doesn't cover the inside of the letters.
        blueEdge += p[2] > 0 && p[0] == 0;
        orangeCore += p[3] == 255 && p[0] == 255 && p[2] == 0;
    }
    EXPECT_GT(blueEdge, 20);
    EXPECT_GT(orangeCore, 20);
}

TEST(VLTextRendererLinuxTest, FontNamesReduceAndFallBackToACjkFont)
{
    test::ScopedFileUtils files;
    const Rendered sans = render("Wide text 12");
    const Rendered mono = render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, "DejaVu Sans Mono");
    ASSERT_TRUE(sans.ok && mono.ok);
    // The two fonts have to differ visibly, or the comparisons with mono below would pass
    // whichever font was used.
    ASSERT_NE(sans.rgba, mono.rgba);
    // A path and an extension are dropped from an installed font's name.
    EXPECT_EQ(render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, "fonts/DejaVu Sans Mono.ttf").rgba, mono.rgba);
    // A font file among the resources is used as it is.
    files.resource("fonts/Story.ttf", test::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    EXPECT_EQ(render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, "fonts/Story.ttf").rgba, mono.rgba);
    // One outside them is never opened, by its full path or by a way up: the
    // name is an unknown font's.
    const Rendered unknown = render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, "No Such Font");
    ASSERT_NE(unknown.rgba, mono.rgba);
    const std::string outside =
        files.dir.write("Outside.ttf", test::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    // The file lies beside the resource root, so each of these names would reach it if it were
    // followed. Since it holds the monospaced font, opening it would give the pixels of mono,
    // which the check above tells apart from unknown.
    for (const std::string& name : {outside, std::string("../Outside.ttf"), std::string("fonts/../../Outside.ttf")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, name.c_str()).rgba, unknown.rgba);
    }

    // Unknown fonts, and characters the chosen font lacks, use the default
    // font, which has Chinese.
    for (const char* font : {"No Such Font", "DejaVu Sans", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(font != nullptr ? font : "null");
        const Rendered cjk = render("你好世界", 0, 0, VLImage::kAlignTopLeft, font);
        ASSERT_TRUE(cjk.ok);
        const Box box = inkBox(cjk);
        ASSERT_FALSE(box.empty());
        // Four characters, each about as wide as the font size, have to span at least 3 * 20 = 60
        // pixels.
        EXPECT_GE(box.right - box.left, 3 * kSize);
        EXPECT_GE(box.bottom - box.top, kSize / 2);
    }
}

TEST(VLTextRendererLinuxTest, AnAliasSelectsItsFontForANameOfAnotherPlatform)
{
    test::ScopedFileUtils files;
    const Rendered mono = render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, "DejaVu Sans Mono");
    const char* foreign = "\xCE\xA2\xC8\xED";  // not even UTF-8
    // Rendered before the alias exists, so that the renderer has already looked the name up once
    // when the alias is set.
    const Rendered before = render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, foreign);
    ASSERT_TRUE(mono.ok && before.ok);
    ASSERT_NE(before.rgba, mono.rgba) << "unknown: the default font";
    VLTextRenderer::setFontAlias(foreign, "DejaVu Sans Mono");
    EXPECT_EQ(render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, foreign).rgba, mono.rgba)
        << "a name looked up before the alias follows it";
    // Aliases are held by the renderer, not by an image, and would reach later tests. Once this
    // one is taken back, the name has to draw as it did before.
    VLTextRenderer::setFontAlias(foreign, "");
    EXPECT_EQ(render("Wide text 12", 0, 0, VLImage::kAlignTopLeft, foreign).rgba, before.rgba);
}

TEST(VLTextRendererLinuxTest, RefusesWhatCannotBeDrawn)
{
    VLImage* image = new VLImage();
    EXPECT_FALSE(image->initWithString(nullptr, 0, 0, VLImage::kAlignCenter, kFont, kSize));
    EXPECT_FALSE(image->initWithString("text", 0, 0, VLImage::kAlignCenter, kFont, 0));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(image->initWithString("text", 70000, 0, VLImage::kAlignCenter, kFont, kSize));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos) << "a bad size is a fault";
    // Nothing to draw (a typewriter's blank, a text not set yet) is no fault and logs nothing.
    for (const char* blank : {"", " ", "  "}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(image->initWithString(blank, 0, 0, VLImage::kAlignCenter, kFont, kSize)) << '"' << blank << '"';
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << '"' << blank << '"';
    }
    // The same image went through all the failed calls above, and none of them may leave pixels or
    // a size behind.
    EXPECT_EQ(image->getData(), nullptr);
    EXPECT_EQ(image->getWidth(), 0);
    image->release();
    // With a width, an empty text is an empty line.
    const Rendered empty = render("", 10, 0);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.width, 10);
    EXPECT_TRUE(inkBox(empty).empty());
}

}  // namespace vela
