/*
 * Drives LabelBMFont with a two-letter font held in memory and checks it by its getters and by
 * pixels read back after drawing. SetUp registers the image and the font description as resources,
 * so it has to run before a test names fonts/blocks.fnt. The tests then vary the order and
 * validity of font, text, colour and size calls. Most end in draws(), which redraws the label and
 * samples one pixel inside each letter.
 */
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"

#include "label_nodes/VLLabelBMFont.h"

#include "UILabelFixtures.h"

#include <gtest/gtest.h>

namespace vela::ui {

namespace {
// A white, B green, each 8 x 8 and advancing by 8: "AB" centred at (32, 32)
// spans x 24..40 and y 28..36.
const char* const kBlocksFont =
    "info face=\"Blocks\" size=8 padding=0,0,0,0 spacing=0,0\n"
    "common lineHeight=8 base=8 scaleW=16 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"blocks.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=0\n"
    "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=0\n";

class UILabelBMFontTest : public test::UILabelGLTest {
protected:
    void SetUp() override
    {
        UILabelGLTest::SetUp();
        // The two blocks lie where the char lines of kBlocksFont look for them: x 0..8 for A and x
        // 8..16 for B.
        files.resource("fonts/blocks.png", blocksPng(16, 8, {{0, 0, 8, 8, 255, 255, 255}, {8, 0, 8, 8, 0, 255, 0}}));
        files.resource("fonts/blocks.fnt", kBlocksFont);
    }

    ::testing::AssertionResult draws(LabelBMFont* label, const int a[3], const int b[3])
    {
        // The samples are the middles of the two letter cells, 24..32 and 32..40, so the label
        // must stand centred at (32, 32) at its natural 16 x 8. The second pixel is read only when
        // the first matches, so a failure reports the first wrong letter.
        clear();
        label->visit();
        ::testing::AssertionResult first = pixelIs(28, 32, a[0], a[1], a[2]);
        return first ? pixelIs(36, 32, b[0], b[1], b[2]) : first;
    }

    static constexpr int kWhite[3] = {255, 255, 255};
    static constexpr int kRed[3] = {255, 0, 0};
    static constexpr int kGreen[3] = {0, 255, 0};
    static constexpr int kBlack[3] = {0, 0, 0};
};
}  // namespace

TEST_F(UILabelBMFontTest, ATextSetBeforeTheFontShowsOnceTheFontIsSet)
{
    LabelBMFont* label = LabelBMFont::create();
    label->setPosition(VLPoint(32, 32));
    label->setText("AB");
    // A null text is ignored and "AB" stays.
    label->setText(nullptr);
    EXPECT_STREQ(label->getStringValue(), "AB");
    clear();
    label->visit();
    EXPECT_FALSE(hasInk(0, 0, kSize, kSize));
    EXPECT_TRUE(label->getSize().equals(VLSizeZero));

    // The colour set before the font is kept by the renderer the font brings.
    label->setColor(vlc3(255, 0, 0));
    // The renderer's address tells whether a font was taken: an empty or null file name leaves it,
    // a font that loads replaces it.
    VLNode* before = label->getVirtualRenderer();
    label->setFntFile("");
    label->setFntFile(nullptr);
    EXPECT_EQ(label->getVirtualRenderer(), before);
    label->setFntFile("fonts/blocks.fnt");
    EXPECT_NE(label->getVirtualRenderer(), before);
    EXPECT_TRUE(label->getSize().equals(VLSize(16, 8)));
    // The colour multiplies the glyph: white A times red is red, green B times red is (0, 0, 0).
    EXPECT_TRUE(draws(label, kRed, kBlack));
    label->setColor(vlWHITE);
    EXPECT_TRUE(draws(label, kWhite, kGreen));

    label->setText("BA");
    EXPECT_TRUE(draws(label, kGreen, kWhite));
    // Flipping changes nothing on screen.
    label->setFlipX(true);
    EXPECT_TRUE(draws(label, kGreen, kWhite));
}

TEST_F(UILabelBMFontTest, AFontThatDoesNotLoadLeavesTheLabelAsItWas)
{
    files.resource("fonts/corrupt.fnt", "no font here\n");
    LabelBMFont* label = LabelBMFont::create();
    label->setPosition(VLPoint(32, 32));
    label->setFntFile("fonts/blocks.fnt");
    label->setText("AB");
    VLNode* renderer = label->getVirtualRenderer();
    // One file does not exist, the other exists but holds no font. Both must leave the same
    // renderer attached and drawing.
    for (const char* bad : {"fonts/missing.fnt", "fonts/corrupt.fnt"}) {
        label->setFntFile(bad);
        EXPECT_EQ(label->getVirtualRenderer(), renderer) << bad;
        EXPECT_EQ(renderer->getParent(), label) << bad;
        EXPECT_TRUE(draws(label, kWhite, kGreen)) << bad;
    }
    // A clone asks for the font that loaded.
    auto* copy = static_cast<LabelBMFont*>(label->clone());
    EXPECT_TRUE(draws(copy, kWhite, kGreen));
}

TEST_F(UILabelBMFontTest, AFixedSizeStretchesTheTextAndACloneKeepsFontAndText)
{
    LabelBMFont* label = LabelBMFont::create();
    label->setFntFile("fonts/blocks.fnt");
    label->setText("AB");
    label->ignoreContentAdaptWithSize(false);
    // The scale is the fixed size over the text's own 16 x 8: 32 / 16 = 2 across and 4 / 8 = 0.5
    // down. The content size stays unscaled.
    label->setSize(VLSize(32, 4));
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleY(), 0.5f);
    EXPECT_TRUE(label->getContentSize().equals(VLSize(16, 8)));

    // Following the text again brings the size back to 16 x 8, which the copy's size and the
    // sampled pixels below rely on.
    label->ignoreContentAdaptWithSize(true);
    auto* copy = dynamic_cast<LabelBMFont*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "AB");
    EXPECT_TRUE(copy->getSize().equals(VLSize(16, 8)));
    copy->setPosition(VLPoint(32, 32));
    EXPECT_TRUE(draws(copy, kWhite, kGreen));

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("LabelBMFont");
    ASSERT_NE(dynamic_cast<LabelBMFont*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "LabelBMFont");
}

}  // namespace vela::ui
