/*
 * Drives Button with simulated touches and direct calls, then checks what it drew, how its images
 * are scaled and which events it sent. buttonOf builds a button from named frames, hooks it to the
 * shared recorder and adds it to the touch group; press and touchAt then send one touch object
 * through that group. The normal, pressed and disabled images differ in colour, so a pixel read
 * back after draws tells which one is showing. getVirtualRenderer follows the current look, so a
 * test has to fetch a renderer while its image is the one on display.
 */
#include "Studio/GUI/UIWidgets/UIButton.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "actions/VLActionManager.h"
#include "label_nodes/VLLabelTTF.h"
#include "touch_dispatcher/VLTouch.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::ui {

namespace {
// Keeps the event types in order of arrival and ignores the sender, so events from several buttons
// in one test would run together in a single list.
class Recorder : public VLObject {
public:
    void onTouch(VLObject*, TouchEventType type) { events.push_back(type); }
    std::vector<int> events;
};

// Buttons centred at (32, 32) in a touch group; each image a colour of its own.
class UIButtonTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        addSolidFrame("normal", 10, 10, 255, 0, 0);
        addSolidFrame("pressed", 10, 10, 0, 255, 0);
        addSolidFrame("disabled", 10, 10, 0, 0, 255);
        addSolidFrame("wide", 20, 10, 255, 0, 0);
        addSolidFrame("white", 10, 10, 255, 255, 255);
        // 12 x 12: a white frame 4 wide round a red 4 x 4 centre.
        std::vector<uint8_t> rgba;
        // The pattern is symmetric, so it looks the same whichever end row 0 is drawn at. Pixel
        // (5, 5) lies in the centre and becomes 255, 0, 0; pixel (3, 5) lies in the frame and
        // becomes 255, 255, 255.
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool centre = x >= 4 && x < 8 && y >= 4 && y < 8;
                // The casts are required: a braced list of uint8_t does not accept a non-constant
                // int, while the literal 255 is known to fit.
                rgba.insert(rgba.end(), {255, uint8_t(centre ? 0 : 255), uint8_t(centre ? 0 : 255), 255});
            }
        }
        addFrame("framed", textureOf(rgba, 12, 12));
        group = TouchGroup::create();
    }

    // A 10 x 10 image gives a button spanning 27..37 on both axes, which decides whether the touch
    // points in the tests fall inside or outside. Images left out are passed on as null.
    Button* buttonOf(const char* normal, const char* pressed = nullptr, const char* disabled = nullptr)
    {
        Button* button = Button::create();
        button->loadTextures(normal, pressed, disabled, UI_TEX_TYPE_PLIST);
        button->setPosition(VLPoint(32, 32));
        button->addTouchEventListener(&recorder, toucheventselector(Recorder::onTouch));
        group->addWidget(button);
        return button;
    }

    ::testing::AssertionResult draws(Button* button, int x, int y, int r, int g, int b)
    {
        // Clearing first keeps pixels of an earlier look from passing for the current one.
        clear();
        button->visit();
        return pixelIs(x, y, r, g, b);
    }

    // Takes the group's handler as a member pointer, so moves and releases share one helper. It
    // reuses the touch that press began, with the same id 0, so the group sees one continuing
    // touch.
    void touchAt(void (TouchGroup::*step)(VLTouch*, VLEvent*), float x, float y)
    {
        touch.setTouchInfo(0, x, y);
        (group->*step)(&touch, nullptr);
    }

    void press(float x, float y)
    {
        touch.setTouchInfo(0, x, y);
        group->vlTouchBegan(&touch, nullptr);
    }

    TouchGroup* group = nullptr;
    // googletest builds a new fixture for each test, so the list starts empty; within a test it
    // has to be cleared by hand between touch sequences.
    Recorder recorder;
    VLTouch touch;
};
}  // namespace

TEST_F(UIButtonTest, TheLookAndTheEventsFollowTheTouch)
{
    Button* button = buttonOf("normal", "pressed", "disabled");
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(draws(button, 32, 32, 255, 0, 0));

    press(32, 32);
    EXPECT_TRUE(draws(button, 32, 32, 0, 255, 0));
    // (35, 35) is still inside the box, which ends at 37, so the pressed image stays. (50, 50)
    // further down is outside.
    touchAt(&TouchGroup::vlTouchMoved, 35, 35);
    EXPECT_TRUE(draws(button, 32, 32, 0, 255, 0));
    // Leaving the box shows the normal image; releasing outside cancels.
    touchAt(&TouchGroup::vlTouchMoved, 50, 50);
    EXPECT_TRUE(draws(button, 32, 32, 255, 0, 0));
    touchAt(&TouchGroup::vlTouchEnded, 50, 50);
    // Both moves are reported, the one outside the box included, and the release outside arrives
    // as CANCELED in place of ENDED.
    EXPECT_EQ(recorder.events,
              (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_MOVED, TOUCH_EVENT_CANCELED}));

    recorder.events.clear();
    // (28, 36) is near a corner but inside 27..37, so the release counts as ENDED. No move is
    // sent, and none is recorded.
    press(28, 36);
    touchAt(&TouchGroup::vlTouchEnded, 28, 36);
    EXPECT_EQ(recorder.events, (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}));
    EXPECT_TRUE(draws(button, 32, 32, 255, 0, 0));

    button->setBright(false);
    EXPECT_TRUE(draws(button, 32, 32, 0, 0, 255));
    // Not being bright changes the image shown but does not hide the button, unlike
    // setEnabled(false) below.
    EXPECT_TRUE(button->getVirtualRenderer()->isVisible());
    button->setBright(true);
    EXPECT_TRUE(draws(button, 32, 32, 255, 0, 0));

    // A disabled button is neither touched nor drawn.
    recorder.events.clear();
    button->setEnabled(false);
    press(32, 32);
    touchAt(&TouchGroup::vlTouchEnded, 32, 32);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(draws(button, 32, 32, 0, 0, 0));
}

TEST_F(UIButtonTest, WithoutAPressedImageAPlainImageZoomsAndANineSliceImageGreys)
{
    Button* plain = buttonOf("normal");
    plain->ignoreContentAdaptWithSize(false);
    plain->setSize(VLSize(20, 10));
    VLNode* image = plain->getVirtualRenderer();
    // The 10 x 10 image fills a 20 x 10 box at scales 2 and 1. Pressing adds 0.1 to each scale,
    // giving 2.1 and 1.1; multiplying by 1.1 would give 2.2 across.
    press(32, 32);
    EXPECT_FLOAT_EQ(image->getScaleX(), 2.1f);
    EXPECT_FLOAT_EQ(image->getScaleY(), 1.1f);
    touchAt(&TouchGroup::vlTouchMoved, 60, 60);
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    EXPECT_FLOAT_EQ(image->getScaleY(), 1);
    touchAt(&TouchGroup::vlTouchEnded, 60, 60);
    // Both buttons sit at (32, 32) in the same group, so the first has to go before the second is
    // pressed there.
    group->removeWidget(plain);

    Button* nineSlice = buttonOf("white");
    nineSlice->setScale9Enabled(true);
    nineSlice->setSize(VLSize(20, 20));
    press(32, 32);
    // The image is white, so the pixel read back is the grey tint itself. After the release the
    // same pixel returns to plain white, and a colour set on the widget then shows unmixed.
    EXPECT_TRUE(draws(nineSlice, 32, 32, 166, 166, 166));
    touchAt(&TouchGroup::vlTouchEnded, 32, 32);
    EXPECT_TRUE(draws(nineSlice, 32, 32, 255, 255, 255));
    nineSlice->setColor(vlc3(255, 0, 0));
    EXPECT_TRUE(draws(nineSlice, 32, 32, 255, 0, 0));
}

TEST_F(UIButtonTest, ThePressedActionZoomsInAndOutOverAFiftiethOfASecond)
{
    Button* button = buttonOf("normal", "pressed");
    // Switching the style to and fro is how the test gets hold of both renderers, as
    // getVirtualRenderer hands out the one for the current style.
    button->setBrightStyle(BRIGHT_HIGHLIGHT);
    VLNode* pressed = button->getVirtualRenderer();
    button->setBrightStyle(BRIGHT_NORMAL);
    VLNode* normal = button->getVirtualRenderer();
    button->setPressedActionEnabled(true);
    button->onEnter();  // runs the renderers' actions
    // The test steps the shared action manager by hand, so the scales depend on the time passed to
    // update and not on a running clock.
    VLActionManager* actions = VLActionManager::getMainActionManager();

    press(32, 32);
    // The hidden normal image is put at 1.1 at once, so that on release it can take over at the
    // size the pressed image has grown to.
    EXPECT_FLOAT_EQ(normal->getScaleX(), 1.1f);
    const float zoomIn[] = {1.0f, 1.05f, 1.1f};
    for (float expected : zoomIn) {
        // An update of 0 starts the action at its first value. Two updates of 0.025 follow, so the
        // scale reads 1.0, 1.05 and 1.1 over 0.05 seconds. The exact comparison works because both
        // sides come from the same literal.
        actions->update(expected == 1.0f ? 0 : 0.025f);
        EXPECT_FLOAT_EQ(pressed->getScaleX(), expected);
        EXPECT_FLOAT_EQ(pressed->getScaleY(), expected);
    }
    touchAt(&TouchGroup::vlTouchEnded, 32, 32);
    // The pressed image drops straight back to 1, ready for the next press, while the normal image
    // does the visible zoom from 1.1 down to 1.0.
    EXPECT_FLOAT_EQ(pressed->getScaleX(), 1);
    const float zoomOut[] = {1.1f, 1.05f, 1.0f};
    for (float expected : zoomOut) {
        actions->update(expected == 1.1f ? 0 : 0.025f);
        EXPECT_FLOAT_EQ(normal->getScaleX(), expected);
    }
    // A finished zoom must leave no action behind on the renderer.
    EXPECT_EQ(normal->numberOfRunningActions(), 0u);
    button->onExit();
}

TEST_F(UIButtonTest, AFixedSizeStretchesEachImageAndAnIgnoredSizeTakesTheNormalImage)
{
    Button* button = buttonOf("wide", "pressed", "disabled");
    EXPECT_TRUE(button->getSize().equals(VLSize(20, 10)));
    button->ignoreContentAdaptWithSize(false);
    button->setSize(VLSize(40, 20));  // spans 12..52 x 22..42
    EXPECT_FLOAT_EQ(button->getVirtualRenderer()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(button->getVirtualRenderer()->getScaleY(), 2);
    EXPECT_TRUE(draws(button, 13, 23, 255, 0, 0));
    EXPECT_TRUE(pixelIs(51, 41, 255, 0, 0));
    EXPECT_TRUE(pixelIs(10, 32, 0, 0, 0));
    button->setBright(false);
    // The scale is worked out per image: the disabled one is 10 wide, so filling 40 takes 4, where
    // the 20 wide normal image took 2.
    EXPECT_FLOAT_EQ(button->getVirtualRenderer()->getScaleX(), 4);
    EXPECT_TRUE(draws(button, 13, 23, 0, 0, 255));
    button->setBright(true);

    // The title keeps to the centre of the box whatever the anchor.
    button->setTitleText("OK");
    button->setAnchorPoint(VLPoint(0, 0));
    VLNode* title = nullptr;
    // The qualified call bypasses any override of getChildren and reads the node's own child list,
    // where the title label is found among the renderers.
    for (VLObject* child : *static_cast<VLNode*>(button)->VLNode::getChildren()) {
        if (auto* label = dynamic_cast<VLLabelTTF*>(child)) {
            title = label;
        }
    }
    ASSERT_NE(title, nullptr);
    // (20, 10) is half of the 40 x 20 size. The title stays there while the image takes over the
    // new anchor.
    EXPECT_TRUE(title->getPosition().equals(VLPoint(20, 10)));
    EXPECT_TRUE(button->getVirtualRenderer()->getAnchorPoint().equals(VLPointZero));

    // A frame that is not cached keeps the old image and size.
    button->loadTextureNormal("missing", UI_TEX_TYPE_PLIST);
    button->loadTextureNormal("", UI_TEX_TYPE_PLIST);
    EXPECT_TRUE(button->getContentSize().equals(VLSize(20, 10)));
    // Following the image again drops the fixed 40 x 20: the size returns to that of the normal
    // image and its scale to 1.
    button->ignoreContentAdaptWithSize(true);
    EXPECT_TRUE(button->getSize().equals(VLSize(20, 10)));
    EXPECT_FLOAT_EQ(button->getVirtualRenderer()->getScaleX(), 1);
}

TEST_F(UIButtonTest, NineSliceKeepsTheCapsAndHoldsTheSizeUntilTurnedOff)
{
    Button* button = buttonOf("framed");
    button->setCapInsets(VLRect(4, 4, 4, 4));
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    button->ignoreContentAdaptWithSize(true);  // refused
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    button->setSize(VLSize(40, 20));  // spans 12..52 x 22..42
    // No pressed image was loaded, yet setCapInsets reached that renderer's insets too.
    EXPECT_TRUE(button->getCapInsetPressedRenderer().equals(VLRect(4, 4, 4, 4)));

    // The corners and edges keep their 4 pixels; the centre takes the rest.
    clear();
    button->visit();
    // With caps of 4 the stretched centre spans 16..48 x 26..38. So x 14 and 50 and y 40 fall in
    // the white frame, while x 17 and 47 and y 27 fall just inside the red centre.
    EXPECT_TRUE(pixelIs(14, 32, 255, 255, 255));
    EXPECT_TRUE(pixelIs(17, 32, 255, 0, 0));
    EXPECT_TRUE(pixelIs(47, 32, 255, 0, 0));
    EXPECT_TRUE(pixelIs(50, 32, 255, 255, 255));
    EXPECT_TRUE(pixelIs(32, 40, 255, 255, 255));
    EXPECT_TRUE(pixelIs(32, 27, 255, 0, 0));

    // Turning nine-slice off brings back the fit from before it was turned on, so the size follows
    // the 12 x 12 image and the 40 x 20 is no longer used.
    button->setScale9Enabled(false);
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(button->getSize().equals(VLSize(12, 12)));
    EXPECT_NE(dynamic_cast<VLSprite*>(button->getVirtualRenderer()), nullptr);
}

TEST_F(UIButtonTest, TheTitlePassesToItsLabel)
{
    Button* button = Button::create();
    EXPECT_STREQ(button->getTitleFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 12);
    button->setTitleText("Go");
    button->setTitleFontName("Sans");
    button->setTitleFontSize(20);
    button->setTitleColor(vlc3(255, 255, 0));
    EXPECT_STREQ(button->getTitleText(), "Go");
    EXPECT_STREQ(button->getTitleFontName(), "Sans");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 20);
    EXPECT_EQ(button->getTitleColor().b, 0);
    EXPECT_EQ(button->getTitleColor().g, 255);

    // Drawn yellow at the centre of a 40 x 30 button.
    button->ignoreContentAdaptWithSize(false);
    button->setSize(VLSize(40, 30));
    button->setPosition(VLPoint(32, 32));
    clear();
    button->visit();
    bool yellow = false;
    // Where the glyphs put their ink depends on the font, so the test searches a 16 x 16 square
    // round the centre and stops at the first pixel that is near enough to yellow. The button has
    // no images that could supply the colour.
    for (int x = 24; x < 40 && !yellow; ++x) {
        for (int y = 24; y < 40 && !yellow; ++y) {
            const test::GLTestContext::Pixel p = gl.readPixel(x, y);
            yellow = p.r > 200 && p.g > 200 && p.b < 60;
        }
    }
    EXPECT_TRUE(yellow);
}

TEST_F(UIButtonTest, ACloneKeepsImagesTitleAndNineSliceAndTheFactoryMakesOneByName)
{
    Button* button = buttonOf("framed", "pressed");
    button->setCapInsets(VLRect(4, 4, 4, 4));
    button->setScale9Enabled(true);
    button->setSize(VLSize(40, 20));
    button->setTitleText("Copy");
    button->setTitleFontSize(18);
    button->setPressedActionEnabled(true);

    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_TRUE(copy->getSize().equals(VLSize(40, 20)));
    EXPECT_TRUE(copy->getCapInsetNormalRenderer().equals(VLRect(4, 4, 4, 4)));
    EXPECT_STREQ(copy->getTitleText(), "Copy");
    EXPECT_FLOAT_EQ(copy->getTitleFontSize(), 18);
    copy->setPosition(VLPoint(32, 32));
    // Without a title no glyph can cover (32, 32), so the pixel there comes from the nine-slice
    // centre.
    copy->setTitleText("");
    clear();
    copy->visit();
    EXPECT_TRUE(pixelIs(14, 32, 255, 255, 255));
    EXPECT_TRUE(pixelIs(32, 32, 255, 0, 0));
    copy->setScale9Enabled(false);  // back to what the model had before nine-slice
    EXPECT_TRUE(copy->isIgnoreContentAdaptWithSize());

    // The factory returns a plain Widget, so the cast is what proves that the name led to a
    // Button.
    Widget* made = extension::ObjectFactory::getInstance()->createGUI("Button");
    ASSERT_NE(dynamic_cast<Button*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "Button");
    EXPECT_TRUE(made->isTouchEnabled());
}

}  // namespace vela::ui
