/*
 * Checks the Label widget against the VLLabelTTF it draws with, which rendererOf() fetches so that
 * both sides of each setting can be compared. The tests cover defaults, the size following the
 * text or stretching it, the zoom while pressed, cloning, and the limit on font sizes. Expected
 * sizes come from a fixed text area, or are mere comparisons, so that they do not hang on the
 * metrics of a font. Touches go through a TouchGroup, which has to hold the label before a press
 * can reach it.
 */
#include "Studio/GUI/UIWidgets/UILabel.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "label_nodes/VLLabelTTF.h"
#include "touch_dispatcher/VLTouch.h"

#include "UILabelFixtures.h"

#include <gtest/gtest.h>

namespace vela::ui {

namespace {
class UILabelTest : public test::UILabelGLTest {
protected:
    // Gives null if the renderer is of another type. Callers use the result unchecked, so it is
    // meant for labels alone.
    static VLLabelTTF* rendererOf(Label* label) { return dynamic_cast<VLLabelTTF*>(label->getVirtualRenderer()); }
};

// A fixed widget size and the scales it should give a text whose content size is 40 x 20.
struct FitCase {
    VLSize widgetSize;
    float scaleX, scaleY;
};
}  // namespace

TEST_F(UILabelTest, ANewLabelRecordsItsOwnFontButDrawsWithTheRenderersDefaults)
{
    Label* label = Label::create();
    EXPECT_STREQ(label->getFontName(), "Thonburi");
    EXPECT_EQ(label->getFontSize(), 10);
    // The recorded font and the drawn font differ until a setter passes a value on, as
    // setFontSize(20) does below.
    EXPECT_STREQ(rendererOf(label)->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(rendererOf(label)->getFontSize(), 12);
    EXPECT_FALSE(label->isTouchEnabled());

    label->setText("\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97");  // three CJK characters
    // The length counts bytes, not characters: three characters of three UTF-8 bytes each give 9.
    EXPECT_EQ(label->getStringLength(), 9);

    // The size follows the text while it is ignored, at scale 1.
    label->setText("A");
    const float narrow = label->getSize().width;
    label->setText("AAAA");
    EXPECT_GT(label->getSize().width, narrow);
    EXPECT_TRUE(label->getSize().equals(label->getContentSize()));
    EXPECT_FLOAT_EQ(rendererOf(label)->getScaleX(), 1);

    label->setFontSize(20);
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_FLOAT_EQ(rendererOf(label)->getFontSize(), 20);
    // Just a lower bound, as the exact line height depends on the font.
    EXPECT_GT(label->getSize().height, 20);

    // Drawn where the label stands, and nowhere else.
    label->setPosition(VLPoint(32, 32));
    const VLSize size = label->getSize();
    label->visit();
    // The label is centred on its position, so its left edge is half a width before 32. The cast
    // drops the fraction because hasInk takes whole pixels.
    const int left = static_cast<int>(32 - size.width / 2);
    const int bottom = static_cast<int>(32 - size.height / 2);
    EXPECT_TRUE(hasInk(left, bottom, static_cast<int>(size.width), static_cast<int>(size.height)));
    // The strip below the label stops a row short of its bottom edge, so that rounding of that
    // edge cannot bring text into it.
    EXPECT_FALSE(hasInk(0, 0, kSize, bottom - 1));
}

TEST_F(UILabelTest, AFixedSizeStretchesTheText)
{
    // A text area of 40 x 20 makes the text's content size exactly that.
    const FitCase cases[] = {
        {VLSize(80, 40), 2, 2},
        {VLSize(20, 80), 0.5f, 4},
        {VLSize(0, 0), 0, 0},
    };
    // Each axis is divided on its own: 80 / 40 and 40 / 20 give 2 and 2, 20 / 40 and 80 / 20 give
    // 0.5 and 4, and a size of 0 gives scale 0.
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widgetSize.width << " x " << c.widgetSize.height);
        Label* label = Label::create();
        label->setTextAreaSize(VLSize(40, 20));
        label->setText("Hi");
        label->ignoreContentAdaptWithSize(false);
        label->setSize(c.widgetSize);
        // Stretching goes into the renderer's scale and leaves the content size alone.
        EXPECT_TRUE(label->getContentSize().equals(VLSize(40, 20)));
        EXPECT_FLOAT_EQ(rendererOf(label)->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(rendererOf(label)->getScaleY(), c.scaleY);
    }

    // An empty text has no width to divide by: scale 1.
    Label* empty = Label::create();
    empty->ignoreContentAdaptWithSize(false);
    empty->setSize(VLSize(40, 20));
    empty->setText("");
    EXPECT_FLOAT_EQ(rendererOf(empty)->getScaleX(), 1);
    EXPECT_FLOAT_EQ(rendererOf(empty)->getScaleY(), 1);
}

TEST_F(UILabelTest, TouchScaleChangeZoomsThePressedText)
{
    TouchGroup* group = TouchGroup::create();
    Label* label = Label::create();
    label->setText("Tap");
    label->setTouchEnabled(true);
    label->setPosition(VLPoint(32, 32));
    group->addWidget(label);
    VLTouch touch;
    // The touch falls on the label's centre, so the press hits it whatever the width of "Tap".
    touch.setTouchInfo(0, 32, 32);

    // Off: a press changes nothing.
    ASSERT_TRUE(group->vlTouchBegan(&touch, nullptr));
    EXPECT_FLOAT_EQ(rendererOf(label)->getScaleX(), 1);
    group->vlTouchEnded(&touch, nullptr);

    label->setTouchScaleChangeEnabled(true);
    group->vlTouchBegan(&touch, nullptr);
    // The pressed text grows by half on both axes, from 1 to 1.5, and the release has to bring it
    // back to exactly 1.
    EXPECT_FLOAT_EQ(rendererOf(label)->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(rendererOf(label)->getScaleY(), 1.5f);
    group->vlTouchEnded(&touch, nullptr);
    EXPECT_FLOAT_EQ(rendererOf(label)->getScaleX(), 1);
    EXPECT_FLOAT_EQ(rendererOf(label)->getScaleY(), 1);
}

TEST_F(UILabelTest, FlipsItsRendererAndACloneKeepsTheTextSettings)
{
    Label* label = Label::create();
    label->setFlipX(true);
    label->setFlipY(true);
    EXPECT_TRUE(rendererOf(label)->isFlipX());
    EXPECT_TRUE(rendererOf(label)->isFlipY());

    label->setFontName("Sans");
    label->setFontSize(18);
    label->setText("Copy me");
    label->setTouchScaleChangeEnabled(true);
    label->setTextHorizontalAlignment(kVLTextAlignmentRight);
    label->setTextVerticalAlignment(kVLVerticalTextAlignmentBottom);
    label->setTextAreaSize(VLSize(50, 30));
    label->setAnchorPoint(VLPoint(0, 1));
    // The anchor set on the widget is handed to the renderer as well, so the text moves with it.
    EXPECT_TRUE(rendererOf(label)->getAnchorPoint().equals(VLPoint(0, 1)));

    auto* copy = dynamic_cast<Label*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getFontName(), "Sans");
    EXPECT_EQ(copy->getFontSize(), 18);
    EXPECT_STREQ(copy->getStringValue(), "Copy me");
    EXPECT_TRUE(copy->isTouchScaleChangeEnabled());
    EXPECT_EQ(copy->getTextHorizontalAlignment(), kVLTextAlignmentRight);
    EXPECT_EQ(copy->getTextVerticalAlignment(), kVLVerticalTextAlignmentBottom);
    EXPECT_TRUE(copy->getTextAreaSize().equals(VLSize(50, 30)));
    // The copy still follows its text, whose size is the copied text area, hence exactly 50 x 30.
    EXPECT_TRUE(copy->getSize().equals(VLSize(50, 30)));
    EXPECT_TRUE(rendererOf(copy)->isFlipX());

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("Label");
    // The factory returns a plain Widget, so the cast is what shows that the name led to the right
    // class.
    ASSERT_NE(dynamic_cast<Label*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "Label");
}

// The largest size a layout file or a script can give, on each widget with
// text and on its copy: the renderers hold it in range.
TEST_F(UILabelTest, TheLargestFontSizeOnLabelsButtonsAndFieldsIsHeldInRange)
{
    // The largest 32-bit signed integer.
    constexpr int kLargest = 2147483647;
    const int held = static_cast<int>(VLLabelTTF::kMaxFontSize);
    Label* label = Label::create();
    label->setFontSize(kLargest);
    EXPECT_EQ(static_cast<int>(rendererOf(label)->getFontSize()), held);
    // A clone takes the size over by its own path, so the limit is checked there a second time.
    EXPECT_EQ(static_cast<int>(rendererOf(static_cast<Label*>(label->clone()))->getFontSize()), held);

    Button* button = Button::create();
    // A float cannot hold 2147483647 and rounds it to 2147483648, one more than an int can take,
    // so the button starts from a slightly larger value than the label.
    button->setTitleFontSize(static_cast<float>(kLargest));
    EXPECT_EQ(static_cast<int>(button->getTitleFontSize()), held);
    EXPECT_EQ(static_cast<int>(static_cast<Button*>(button->clone())->getTitleFontSize()), held);

    TextField* field = TextField::create();
    field->setFontSize(kLargest);
    // Here the field's own getter has to report the held size, whereas for the label the check
    // reads the renderer.
    EXPECT_EQ(field->getFontSize(), held);
    EXPECT_EQ(static_cast<TextField*>(field->clone())->getFontSize(), held);
}

}  // namespace vela::ui
