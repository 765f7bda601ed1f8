/*
 * Drives a text field the way a user would, with touches on its group, text and deletions through
 * the input dispatcher, and scheduler frames, then checks what it stores, draws and reports. Input
 * changes the text and the attachment at once but only raises flags; the next frame turns those
 * flags into listener events, so the tests compare the event list of a single frame. The stored
 * string and the drawn label are read separately, because mask and placeholder appear only in the
 * label. The dispatcher and the main scheduler outlive a test, so the fixture detaches and leaves
 * the stage at the end.
 */
#include "Studio/GUI/UIWidgets/UITextField.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "VLScheduler.h"
#include "text_input_node/VLIMEDispatcher.h"
#include "touch_dispatcher/VLTouch.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::ui {

namespace {
const char* const kZhong = "\xe4\xb8\xad";  // three bytes each
const char* const kWen = "\xe6\x96\x87";

class TextFieldRecorder : public VLObject {
public:
    void onEvent(VLObject*, TextFiledEventType type) { events.push_back(type); }
    // Held as int so that a braced list of event enumerators compares with it directly.
    std::vector<int> events;
};

// A field on stage under a touch group, centred at (32, 32), its events
// recorded; frame() runs the main scheduler once as the main loop would.
class UITextFieldTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        group = TouchGroup::create();
        field = TextField::create();
        // Font and placeholder replace the defaults, which the factory-made field in the last test
        // still shows.
        field->setFontName("DejaVu Sans");
        field->setPlaceHolder("MMMM");
        field->setPosition(VLPoint(32, 32));
        field->addEventListenerTextField(&recorder, textfieldeventselector(TextFieldRecorder::onEvent));
        group->addWidget(field);
        // Entered by hand, as no running scene does it here; onExit in TearDown is the matching
        // call.
        group->onEnter();
    }

    void TearDown() override
    {
        // A field still attached would stay the delegate of the shared dispatcher and receive the
        // next test's typing.
        ime->detachDelegateWithIME(ime->getAttachedDelegate());
        group->onExit();
        UIGLTest::TearDown();
    }

    UIVLTextField* renderer() { return static_cast<UIVLTextField*>(field->getVirtualRenderer()); }
    // The renderer, not the widget, is what the dispatcher knows as its delegate.
    bool attached() { return ime->getAttachedDelegate() == renderer(); }
    // What the label draws: the text, its mask or the placeholder.
    std::string shown() { return renderer()->VLLabelTTF::getString(); }
    // The length is in bytes, not characters: kZhong goes in as 3.
    void type(const std::string& text) { ime->dispatchInsertText(text.data(), static_cast<int>(text.size())); }
    void frame() { VLScheduler::getMainScheduler()->update(1.0f / 60); }
    // The events of the next frame.
    std::vector<int> nextFrameEvents()
    {
        // Drops what earlier frames recorded, so the result holds one frame's events only.
        recorder.events.clear();
        frame();
        return recorder.events;
    }

    // A tap: the touch begins and ends at the same point, with no move between.
    void touchAt(float x, float y)
    {
        touch.setTouchInfo(0, x, y);
        group->vlTouchBegan(&touch, nullptr);
        group->vlTouchEnded(&touch, nullptr);
    }

    // Pixels drawn red (the field's colour below) and grey (the placeholder's, not reached by red's edges).
    void countInk(int* red, int* grey)
    {
        const std::vector<uint8_t> pixels = gl.readPixels();
        *red = 0;
        *grey = 0;
        // Four bytes make a pixel. (200, 0, 0) counts as red, (120, 120, 120) as grey, and a red
        // edge blended down to (120, 0, 0) as neither.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            *red += pixels[i] > 150 && pixels[i + 1] < 40 ? 1 : 0;
            *grey += pixels[i] > 90 && pixels[i + 1] > 90 ? 1 : 0;
        }
    }

    VLIMEDispatcher* ime = VLIMEDispatcher::sharedDispatcher();
    TouchGroup* group = nullptr;
    TextField* field = nullptr;
    TextFieldRecorder recorder;
    VLTouch touch;
};
}  // namespace

TEST_F(UITextFieldTest, ATouchOnTheFieldAttachesAndTheEventsFollowOneFrameLater)
{
    EXPECT_TRUE(field->isTouchEnabled());
    EXPECT_EQ(field->getDescription(), "TextField");
    touchAt(2, 2);  // off the field
    EXPECT_FALSE(attached());

    touchAt(32, 32);
    EXPECT_TRUE(attached());
    // The attachment is immediate, but the listener hears nothing until a frame has run.
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME}));
    // Reporting clears the flag, so the same attachment is not told twice.
    EXPECT_TRUE(nextFrameEvents().empty());

    // Touched again while attached: the dispatcher asks it to let go, then to take over.
    touchAt(32, 32);
    EXPECT_TRUE(attached());
    // The frame reports flags in a fixed order, not in the order things happened: the detach came
    // first here but is listed second.
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME, TEXTFIELD_EVENT_DETACH_WITH_IME}));

    field->didNotSelectSelf();
    EXPECT_FALSE(attached());
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_DETACH_WITH_IME}));
    field->attachWithIME();
    EXPECT_TRUE(attached());
}

TEST_F(UITextFieldTest, TheTouchAreaReplacesTheFieldsBoxForHits)
{
    const VLSize box = field->getSize();
    ASSERT_GT(box.width, 0);
    // With a box 40 wide this is 32 + 20 + 4 = 56, beyond the box's edge at 52 but within the
    // area's edge at 62.
    const float outside = 32 + box.width / 2 + 4;  // right of the text, inside a touch area 20 wider
    field->setTouchSize(VLSize(box.width + 20, box.height));
    touchAt(outside, 32);
    // A touch size alone changes nothing; the box still decides until the area is enabled.
    EXPECT_FALSE(attached());

    field->setTouchAreaEnabled(true);
    EXPECT_TRUE(field->getTouchSize().equals(VLSize(box.width + 20, box.height)));
    touchAt(outside, 32);
    EXPECT_TRUE(attached());
    // Detached first, so that the next check can only pass through a new hit.
    field->didNotSelectSelf();
    touchAt(32 + box.width / 2 + 10, 32);  // the area's edge counts
    EXPECT_TRUE(attached());
    field->didNotSelectSelf();
    // The 20 extra units are split evenly, 10 on each side, so 11 is the first whole step that
    // misses.
    touchAt(32 + box.width / 2 + 11, 32);
    EXPECT_FALSE(attached());
}

TEST_F(UITextFieldTest, TypingInsertsDeletesWholeCharactersAndReturnDetaches)
{
    field->attachWithIME();
    // Uses up the attach event, which would otherwise lead the list compared below.
    frame();
    type("a");
    type(kZhong);
    EXPECT_STREQ(field->getStringValue(), (std::string("a") + kZhong).c_str());
    EXPECT_EQ(shown(), field->getStringValue());
    // Two insertions before the frame give one event, because a flag is raised and not a count.
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_INSERT_TEXT}));
    EXPECT_TRUE(field->getSize().equals(renderer()->getContentSize()));  // the fit step followed the text

    // One deletion takes away all three bytes of kZhong; removing a single byte would leave a
    // broken sequence.
    ime->dispatchDeleteBackward();
    EXPECT_STREQ(field->getStringValue(), "a");
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_DELETE_BACKWARD}));
    ime->dispatchDeleteBackward();
    EXPECT_STREQ(field->getStringValue(), "");
    EXPECT_EQ(shown(), "MMMM");
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_DELETE_BACKWARD}));

    // Return: what comes before it is kept, the keyboard goes, no insert event for the newline alone.
    type("\n");
    EXPECT_FALSE(attached());
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_DETACH_WITH_IME}));
    // With no delegate attached the dispatcher has nobody to give the text to, so it is dropped.
    type("lost");
    EXPECT_STREQ(field->getStringValue(), "");

    // Without a listener the flags still clear.
    field->attachWithIME();
    type("x");
    field->addEventListenerTextField(nullptr, nullptr);
    frame();
    EXPECT_FALSE(field->getAttachWithIME());
    EXPECT_FALSE(field->getInsertText());
}

TEST_F(UITextFieldTest, ACaretBlinksAfterTheTypedTextWhileTheKeyboardIsAttached)
{
    // Looks the caret up anew at each call, as the first colour layer among the renderer's
    // children. The child array may be null while there are no children, hence the test in the
    // loop condition.
    auto caret = [this]() -> VLNode* {
        VLArray* children = renderer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* layer = dynamic_cast<VLLayerColor*>(children->objectAtIndex(i))) {
                return layer;
            }
        }
        return nullptr;
    };
    EXPECT_EQ(caret(), nullptr) << "no caret before the keyboard comes";
    field->attachWithIME();
    ASSERT_NE(caret(), nullptr);
    EXPECT_TRUE(caret()->isVisible());
    EXPECT_EQ(caret()->getPositionX(), 0) << "an empty field's caret stands at its start, not after the placeholder";

    type("ab");
    // The caret stands one unit right of the drawn text, so it moves whenever the label's width
    // changes.
    EXPECT_EQ(caret()->getPositionX(), renderer()->getContentSize().width + 1);
    ime->dispatchDeleteBackward();
    EXPECT_EQ(caret()->getPositionX(), renderer()->getContentSize().width + 1) << "it follows a deletion";

    bool hid = false;
    // Gives the caret up to 60 frames, one second at frame()'s step, and stops at the first one
    // that hides it.
    for (int i = 0; i < 60 && !hid; ++i) {
        frame();
        hid = !caret()->isVisible();
    }
    EXPECT_TRUE(hid) << "it blinks";

    type("\n");
    // Watches a whole second, since a blink still running could start hidden and show the caret
    // later. The layer must remain a child after the detach, as caret() is dereferenced here.
    for (int i = 0; i < 60; ++i) {
        frame();
        ASSERT_FALSE(caret()->isVisible()) << "the keyboard gone, no caret at frame " << i;
    }
}

TEST_F(UITextFieldTest, TheLimitCountsCharactersOnTheKeyboardsPath)
{
    // One row: the text set in code, what is then typed, the limit, the text that must remain, and
    // whether the typing raises an insert event.
    struct Case {
        const char* present;
        std::string typed;
        int maxLength;
        std::string expected;
        bool event;
    };
    // In the first row 3 of 5 characters are taken, so only "de" of "defgh" fits. In the third the
    // limit of 2 keeps six bytes, which shows that characters are counted and not bytes.
    const Case cases[] = {
        {"abc", "defgh", 5, "abcde", true},
        {"abcde", "f", 5, "abcde", false},  // full: nothing, not even a flag
        {"", std::string(kZhong) + kWen + "a", 2, std::string(kZhong) + kWen, true},
        {"a", std::string(kZhong) + kWen, 2, std::string("a") + kZhong, true},
        {"ab", "cd", 0, "", false},  // a new limit cuts the present text too
    };
    field->setMaxLengthEnabled(true);
    field->attachWithIME();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Lifts the previous row's limit so that the present text goes in whole; the row's own
        // limit is applied to it afterwards.
        field->setMaxLength(100);
        field->setText(c.present);
        field->setMaxLength(c.maxLength);
        // Flushes flags raised so far, such as the attachment before the first row, so that only
        // the typing is judged.
        frame();
        type(c.typed);
        EXPECT_EQ(std::string(field->getStringValue()), c.expected);
        EXPECT_EQ(nextFrameEvents(), c.event ? std::vector<int>{TEXTFIELD_EVENT_INSERT_TEXT} : std::vector<int>{});
    }
}

TEST_F(UITextFieldTest, SetTextCutsToTheLimitAndOnlyANewLimitCutsThePresentText)
{
    field->setText("abcdefghij");
    field->setMaxLengthEnabled(true);
    EXPECT_STREQ(field->getStringValue(), "abcdefghij");  // enabling alone cuts nothing
    field->setMaxLength(4);
    EXPECT_STREQ(field->getStringValue(), "abcd");
    field->setText(std::string(kZhong) + "bcdefghij");
    // Four characters but six bytes: three for kZhong and one for each letter.
    EXPECT_EQ(std::string(field->getStringValue()), std::string(kZhong) + "bcd");
    field->setText("xyz");
    EXPECT_STREQ(field->getStringValue(), "xyz");
    EXPECT_TRUE(nextFrameEvents().empty());  // text set in code is silent without the password
    field->setText("");
    EXPECT_EQ(shown(), "MMMM");
}

TEST_F(UITextFieldTest, PasswordShowsOneMaskPerCharacterAndKeepsTheText)
{
    field->setPasswordEnabled(true);
    field->attachWithIME();
    type("secret");
    EXPECT_EQ(shown(), "******");
    EXPECT_STREQ(field->getStringValue(), "secret");

    // A new mask redraws the text already there, without waiting for the next input.
    field->setPasswordStyleText("#");
    EXPECT_EQ(shown(), "######");
    // Only a single visible one-byte character is taken as a mask. Two characters, a space, an
    // empty text and a two-byte sequence all leave "#" in use.
    for (const char* refused : {"##", " ", "", "\xc3\xa9"}) {
        field->setPasswordStyleText(refused);
        EXPECT_EQ(shown(), "######") << refused;
        EXPECT_STREQ(field->getPasswordStyleText(), refused);  // the widget keeps what it was given
    }

    ime->dispatchDeleteBackward();
    type(kZhong);
    // The deletion leaves five characters and kZhong makes six again: its three bytes get one
    // mask.
    EXPECT_EQ(shown(), "######");
    EXPECT_EQ(std::string(field->getStringValue()), std::string("secre") + kZhong);
    // The deletion came before the last insertion, yet the two insertions merge into one event
    // listed ahead of it.
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME, TEXTFIELD_EVENT_INSERT_TEXT,
                                                   TEXTFIELD_EVENT_DELETE_BACKWARD}));

    field->setPasswordEnabled(false);
    EXPECT_EQ(std::string(shown()), std::string("secre") + kZhong);
    field->setText("abc");
    EXPECT_TRUE(nextFrameEvents().empty());
    field->setPasswordEnabled(true);  // puts the text in again, as typed
    // The mask "#" has survived the password being switched off and on.
    EXPECT_EQ(shown(), "###");
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_INSERT_TEXT}));
}

TEST_F(UITextFieldTest, PasswordUnderALimitNeverShowsMoreMasksThanTheLimit)
{
    field->setPasswordEnabled(true);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->setText("abcdef");
    EXPECT_STREQ(field->getStringValue(), "abc");
    EXPECT_EQ(shown(), "***");
    field->attachWithIME();
    type("gh");
    EXPECT_EQ(shown(), "***");
    // Goes straight to the renderer, past the widget's own cut, so the renderer must limit the
    // masks itself: 7 characters, 3 masks.
    renderer()->setPasswordText("abcdefg");
    EXPECT_EQ(shown(), "***");
}

TEST_F(UITextFieldTest, ThePlaceholderDrawsGreyAndTheTextInTheFieldsColour)
{
    field->setColor(vlRED);
    int red = 0;
    int grey = 0;
    group->visit();
    countInk(&red, &grey);
    // The field's colour must not tint the placeholder.
    EXPECT_EQ(red, 0);
    EXPECT_GT(grey, 20);

    field->attachWithIME();
    // The same letters as the placeholder, so the two drawings differ in colour alone.
    type("MMMM");
    // Without clearing, pixels of the previous drawing would still be counted.
    clear();
    group->visit();
    countInk(&red, &grey);
    EXPECT_GT(red, 20);
    EXPECT_EQ(grey, 0);

    // Emptied from the keyboard: the placeholder is back, the delete event next frame.
    for (int i = 0; i < 4; ++i) {
        ime->dispatchDeleteBackward();
    }
    clear();
    group->visit();
    countInk(&red, &grey);
    EXPECT_EQ(red, 0);
    EXPECT_GT(grey, 20);
    // No frame has run since the attachment, so all three kinds arrive together, and the four
    // deletions as one event.
    EXPECT_EQ(nextFrameEvents(), (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME, TEXTFIELD_EVENT_INSERT_TEXT,
                                                   TEXTFIELD_EVENT_DELETE_BACKWARD}));
}

TEST_F(UITextFieldTest, WithoutIgnoringTheSizeTheTextWrapsInTheWidgetsBox)
{
    field->ignoreContentAdaptWithSize(false);
    field->setSize(VLSize(40, 30));
    EXPECT_TRUE(renderer()->getDimensions().equals(VLSize(40, 30)));
    // The label wraps at a width of 40 and is then scaled so that its content fills exactly that
    // width.
    EXPECT_FLOAT_EQ(renderer()->getScaleX(), 40 / renderer()->getContentSize().width);
    field->ignoreContentAdaptWithSize(true);
    // Zero dimensions switch the wrapping off, and the widget takes its size from the label again.
    EXPECT_TRUE(renderer()->getDimensions().equals(VLSizeZero));
    EXPECT_FLOAT_EQ(renderer()->getScaleX(), 1);
    EXPECT_TRUE(field->getSize().equals(renderer()->getContentSize()));
}

TEST_F(UITextFieldTest, ACloneCopiesTextPlaceholderFontLimitAndPassword)
{
    field->setFontSize(14);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    field->setText("abcdefg");
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    // Raises a pending flag by hand, to show that a clone takes over flags no frame has reported
    // yet.
    renderer()->setDeleteBackward(true);

    auto* copy = static_cast<TextField*>(field->clone());
    EXPECT_STREQ(copy->getStringValue(), "abcde");
    EXPECT_STREQ(copy->getPlaceHolder(), "MMMM");
    EXPECT_STREQ(copy->getFontName(), "DejaVu Sans");
    EXPECT_EQ(copy->getFontSize(), 14);
    EXPECT_TRUE(copy->isMaxLengthEnabled());
    EXPECT_EQ(copy->getMaxLength(), 5);
    EXPECT_TRUE(copy->isPasswordEnabled());
    EXPECT_STREQ(copy->getPasswordStyleText(), "#");
    // Read from the label, since the getters alone would not prove that the copy draws masks: five
    // characters, five "#".
    EXPECT_EQ(static_cast<UIVLTextField*>(copy->getVirtualRenderer())->VLLabelTTF::getString(), std::string("#####"));
    EXPECT_TRUE(copy->getDeleteBackward());

    // A field made by name has only the defaults, so none of the values set above may show up in
    // it.
    auto* made = dynamic_cast<TextField*>(extension::ObjectFactory::getInstance()->createObject("TextField"));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getPlaceHolder(), "input words here");
    EXPECT_STREQ(made->getFontName(), "Thonburi");
    EXPECT_EQ(made->getFontSize(), 20);
    EXPECT_STREQ(made->getPasswordStyleText(), "");
}

}  // namespace vela::ui
