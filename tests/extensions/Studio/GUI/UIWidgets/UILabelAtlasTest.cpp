#include "Studio/GUI/UIWidgets/UILabelAtlas.h"

#include "UILabelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::ui {

namespace {
// A character map of 4 cells of 4 x 8: red, green, blue, white. With start
// character "0", "01" centred at (32, 32) spans x 28..36 and y 28..36.
class UILabelAtlasTest : public test::UILabelGLTest {
protected:
    void SetUp() override
    {
        UILabelGLTest::SetUp();
        files.resource("fonts/cells.png", blocksPng(16, 8,
                                                    {{0, 0, 4, 8, 255, 0, 0},
                                                     {4, 0, 4, 8, 0, 255, 0},
                                                     {8, 0, 4, 8, 0, 0, 255},
                                                     {12, 0, 4, 8, 255, 255, 255}}));
    }

    ::testing::AssertionResult draws(LabelAtlas* label, int r, int g, int b)
    {
        clear();
        label->visit();
        return pixelIs(30, 32, r, g, b);
    }
};
}  // namespace

TEST_F(UILabelAtlasTest, TheMapDrawsTheTextFromItsStartCharacter)
{
    LabelAtlas* label = LabelAtlas::create();
    label->setPosition(VLPoint(32, 32));
    // No map yet: the text is only kept and nothing is drawn.
    label->setStringValue("12");
    EXPECT_STREQ(label->getStringValue(), "");
    clear();
    label->visit();
    EXPECT_FALSE(hasInk(0, 0, kSize, kSize));

    label->setProperty("01", "fonts/cells.png", 4, 8, "0");
    EXPECT_TRUE(label->getSize().equals(VLSize(8, 8)));
    EXPECT_TRUE(draws(label, 255, 0, 0));
    EXPECT_TRUE(pixelIs(34, 32, 0, 255, 0));
    label->setStringValue("32");
    EXPECT_STREQ(label->getStringValue(), "32");
    EXPECT_TRUE(draws(label, 255, 255, 255));
    // Flipping changes nothing on screen.
    label->setFlipX(true);
    EXPECT_TRUE(draws(label, 255, 255, 255));

    // An empty start character means code 0: byte 2 is the third cell.
    label->setProperty(std::string("\x02"), "fonts/cells.png", 4, 8, "");
    EXPECT_TRUE(label->getSize().equals(VLSize(4, 8)));
    clear();
    label->visit();
    EXPECT_TRUE(pixelIs(32, 32, 0, 0, 255));
}

TEST_F(UILabelAtlasTest, ACellWiderThanTheMapDrawsNothingAndTakesTextSafely)
{
    LabelAtlas* label = LabelAtlas::create();
    label->setPosition(VLPoint(32, 32));
    label->setProperty("1", "fonts/cells.png", 20, 8, "0");
    label->setStringValue("11");
    clear();
    label->visit();
    EXPECT_FALSE(hasInk(0, 0, kSize, kSize));

    // A missing map leaves the label as it was.
    label->setProperty("1", "fonts/cells.png", 4, 8, "0");
    label->setProperty("2", "fonts/none.png", 4, 8, "0");
    EXPECT_TRUE(draws(label, 0, 255, 0));
}

TEST_F(UILabelAtlasTest, ColourFitAndCloneFollowTheWidget)
{
    LabelAtlas* label = LabelAtlas::create();
    label->setColor(vlc3(255, 0, 0));
    label->setProperty("3", "fonts/cells.png", 4, 8, "0");
    label->setPosition(VLPoint(32, 32));
    EXPECT_TRUE(draws(label, 255, 0, 0));  // the white cell tinted

    label->ignoreContentAdaptWithSize(false);
    label->setSize(VLSize(8, 4));
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(label->getVirtualRenderer()->getScaleY(), 0.5f);

    auto* copy = dynamic_cast<LabelAtlas*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "3");
    EXPECT_TRUE(copy->getSize().equals(VLSize(8, 4)));
    EXPECT_TRUE(draws(copy, 255, 0, 0));

    // The opacity handed down by a parent becomes the renderer's own.
    auto* renderer = dynamic_cast<UIVLLabelAtlas*>(label->getVirtualRenderer());
    ASSERT_NE(renderer, nullptr);
    renderer->setCascadeOpacityEnabled(true);
    renderer->updateDisplayedOpacity(100);
    EXPECT_EQ(renderer->getOpacity(), 100);
    EXPECT_EQ(renderer->getDisplayedOpacity(), 100);

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("LabelAtlas");
    ASSERT_NE(dynamic_cast<LabelAtlas*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "LabelAtlas");
}

}  // namespace vela::ui
