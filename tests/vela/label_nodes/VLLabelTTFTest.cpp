#include "label_nodes/VLLabelTTF.h"

#include "LabelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace vela {

namespace {

// Any font name the platform lacks falls back to its default, which covers CJK.
const char* const kTTFFont = "Helvetica";

class VLLabelTTFTest : public test::LabelGLTest {};

// Exposes what the label hands to the text renderer.
class DefinitionProbe : public VLLabelTTF {
public:
    using VLLabelTTF::_prepareTextDefinition;
};

}  // namespace

TEST_F(VLLabelTTFTest, RendersCjkTextWhereTheLabelStands)
{
    VLLabelTTF* label = VLLabelTTF::create("\xe4\xbd\xa0\xe5\xa5\xbd", kTTFFont, 20);  // two CJK characters
    ASSERT_NE(label, nullptr);
    const VLSize size = label->getContentSize();
    EXPECT_GT(size.width, 30);
    EXPECT_GE(size.height, 20);
    EXPECT_LT(size.height, 40);

    label->setPosition(32, 32);
    label->visit();
    const int left = static_cast<int>(32 - size.width / 2);
    const int bottom = static_cast<int>(32 - size.height / 2);
    EXPECT_TRUE(hasInk(left, bottom, static_cast<int>(size.width), static_cast<int>(size.height)));
    EXPECT_FALSE(hasInk(0, 0, kSize, bottom - 1));
    EXPECT_FALSE(hasInk(0, 0, left - 1, kSize));
}

TEST_F(VLLabelTTFTest, TheBoxSetsTheSizeAndTheAlignmentPlacesTheText)
{
    for (VLTextAlignment alignment : {kVLTextAlignmentLeft, kVLTextAlignmentRight}) {
        clear();
        VLLabelTTF* label = VLLabelTTF::create("A", kTTFFont, 16, VLSize(60, 20), alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize().width, 60);
        EXPECT_EQ(label->getContentSize().height, 20);
        label->setPosition(32, 32);  // the box spans x 2 to 62
        label->visit();
        const bool left = alignment == kVLTextAlignmentLeft;
        EXPECT_EQ(hasInk(2, 22, 20, 20), left);
        EXPECT_EQ(hasInk(42, 22, 20, 20), !left);
    }

    // The short create centres, the short init aligns left.
    EXPECT_EQ(VLLabelTTF::create("A", kTTFFont, 12)->getHorizontalAlignment(), kVLTextAlignmentCenter);
    VLLabelTTF* plain = new VLLabelTTF();
    ASSERT_TRUE(plain->initWithString("A", kTTFFont, 12));
    EXPECT_EQ(plain->getHorizontalAlignment(), kVLTextAlignmentLeft);
    plain->release();
}

TEST_F(VLLabelTTFTest, RendersInPixelsOfTheContentScale)
{
    VLDirector::sharedDirector()->setContentScaleFactor(2);
    auto* label = new DefinitionProbe();
    ASSERT_TRUE(label->initWithString("A", kTTFFont, 12.7f, VLSize(30, 10), kVLTextAlignmentLeft));
    label->enableStroke(vlRED, 1.5f, false);
    label->enableShadow(VLSize(2, -2), 0.5f, 1, false);
    const _vlFontDefinition pixels = label->_prepareTextDefinition(true);
    EXPECT_EQ(pixels.fontSize, 25);  // 25.4 truncated
    EXPECT_EQ(pixels.dimensions.width, 60);
    EXPECT_EQ(pixels.stroke.strokeSize, 3);
    EXPECT_EQ(pixels.shadow.shadowOffset.height, -4);
    EXPECT_EQ(pixels.shadow.shadowBlur, 1);  // never scaled
    EXPECT_EQ(label->_prepareTextDefinition(false).fontSize, 12);
    // The rendered texture is measured back in points.
    EXPECT_EQ(label->getContentSize().width, 30);
    label->release();
}

// Sizes from files and scripts: every one is held in range, so that the
// conversion to whole pixels is defined, also at a content scale of 2.
TEST_F(VLLabelTTFTest, FontSizesAreHeldWithinRange)
{
    const float huge = VLLabelTTF::kMaxFontSize;
    const struct {
        float size;
        float held;
    } cases[] = {
        {12.5f, 12.5f}, {2147483647.0f, huge},
        {1e30f, huge},  {std::numeric_limits<float>::infinity(), huge},
        {-5, 0},        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    VLDirector::sharedDirector()->setContentScaleFactor(2);
    for (const auto& c : cases) {
        auto* label = new DefinitionProbe();
        ASSERT_TRUE(label->initWithString("", kTTFFont, c.size));
        EXPECT_EQ(label->getFontSize(), c.held) << c.size;
        label->setFontSize(12);
        label->setFontSize(c.size);
        EXPECT_EQ(label->getFontSize(), c.held) << c.size;
        EXPECT_EQ(label->_prepareTextDefinition(true).fontSize, static_cast<int>(std::min(c.held * 2, huge))) << c.size;
        label->release();
    }
}

// A label shows no more pixels than a text bitmap holds, whatever its font
// size, and costs no more work: ten short labels at the largest size are
// refused by their size, before a glyph is loaded or measured, and show
// nothing; text within the pixels shows.
TEST_F(VLLabelTTFTest, ALabelIsCappedByItsPixels)
{
    for (int i = 0; i < 10; ++i) {
        testing::internal::CaptureStdout();
        VLLabelTTF* label = VLLabelTTF::create("Wm", kTTFFont, VLLabelTTF::kMaxFontSize);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getTexture()->getPixelsWide(), 0u);
        EXPECT_EQ(label->getContentSize().width, 0);
        EXPECT_NE(log.find("font size 4096 refused"), std::string::npos) << log;
        EXPECT_EQ(log.find("text of"), std::string::npos) << "measured: " << log;
    }
    const struct {
        float size;
        VLSize box;
        bool shown;
    } cases[] = {{400, VLSizeZero, true},
                 {1024, VLSize(16, 1024), true},
                 {1025, VLSize(16, 1024), false},
                 {12, VLSize(2048, 1024), true},
                 {12, VLSize(2048, 1025), false}};
    for (const auto& c : cases) {
        VLLabelTTF* label = VLLabelTTF::create("Wm", kTTFFont, c.size, c.box, kVLTextAlignmentLeft);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getTexture()->getPixelsWide() > 0, c.shown) << c.size << " " << c.box.height;
    }
}

TEST_F(VLLabelTTFTest, RendersAgainOnlyWhenAChangeNeedsIt)
{
    VLLabelTTF* empty = VLLabelTTF::create("", kTTFFont, 12);
    ASSERT_NE(empty, nullptr);
    VLTexture2D* white = empty->getTexture();
    empty->setHorizontalAlignment(kVLTextAlignmentRight);  // stored, nothing rendered
    EXPECT_EQ(empty->getTexture(), white);
    EXPECT_EQ(empty->getContentSize().width, 0);
    empty->setString("A");
    EXPECT_NE(empty->getTexture(), white);
    EXPECT_EQ(empty->getHorizontalAlignment(), kVLTextAlignmentRight);

    VLLabelTTF* label = VLLabelTTF::create("A", kTTFFont, 16);
    VLTexture2D* first = label->getTexture();
    const VLSize plain = label->getContentSize();
    label->setString("A");
    label->setFontFillColor(vlWHITE, true);
    label->enableShadow(VLSize(3, -3), 1, 0, false);
    EXPECT_EQ(label->getTexture(), first);

    // The next render draws the stored shadow, which widens the texture.
    label->setFontFillColor(vlRED, true);
    EXPECT_NE(label->getTexture(), first);
    EXPECT_EQ(label->getContentSize().width, plain.width + 3);
    EXPECT_EQ(label->getContentSize().height, plain.height + 3);
}

}  // namespace vela
