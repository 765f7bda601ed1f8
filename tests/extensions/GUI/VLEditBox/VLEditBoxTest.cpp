#include "GUI/VLEditBox/VLEditBox.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "GUI/VLEditBox/VLEditBoxImplLinux.h"
#include "VLConfiguration.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "cocoa/VLAutoreleasePool.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLGL.h"
#include "platform/VLSurfaceView.h"
#include "platform/linux/VLEGLView.h"
#include "text_input_node/VLIMEDispatcher.h"
#include "text_input_node/VLTextFieldTTF.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include "FakeScriptEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::extension {
namespace {

// One log for the delegate ("d:") and the script handler ("s:"), so their
// interleaving shows.
std::vector<std::string> g_events;

class RecordingEditBoxDelegate : public VLEditBoxDelegate {
public:
    void editBoxEditingDidBegin(VLEditBox*) override { g_events.push_back("d:began"); }
    void editBoxEditingDidEnd(VLEditBox*) override { g_events.push_back("d:ended"); }
    void editBoxTextChanged(VLEditBox*, const std::string& text) override { g_events.push_back("d:changed " + text); }
    void editBoxReturn(VLEditBox*) override { g_events.push_back("d:return"); }
};

// Records like the recording delegate and removes the box from its parent
// on one event ("began", "changed" or "return").
class RemovingEditBoxDelegate : public RecordingEditBoxDelegate {
public:
    explicit RemovingEditBoxDelegate(std::string on) : on(std::move(on)) {}
    void editBoxEditingDidBegin(VLEditBox* box) override
    {
        RecordingEditBoxDelegate::editBoxEditingDidBegin(box);
        removeOn("began", box);
    }
    void editBoxTextChanged(VLEditBox* box, const std::string& text) override
    {
        RecordingEditBoxDelegate::editBoxTextChanged(box, text);
        removeOn("changed", box);
    }
    void editBoxReturn(VLEditBox* box) override
    {
        RecordingEditBoxDelegate::editBoxReturn(box);
        removeOn("return", box);
    }

private:
    void removeOn(const char* event, VLEditBox* box)
    {
        if (on == event && box->getParent() != nullptr) {
            box->removeFromParent();
        }
    }

    std::string on;
};

class RecordingScriptEngine : public test::FakeScriptEngine {
public:
    int executeEvent(int handler, const char* name, VLObject*, const char*) override
    {
        g_events.push_back("s:" + std::to_string(handler) + " " + name);
        return 0;
    }
};

// A 128 x 96 pixel headless view showing a 64 x 48 design (scale 2) under
// the director, a stage on the scene, and the window's keyboard and
// pointer fed to the surface as its back-end would feed them.
class VLEditBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendHeadless;
        options.width = 128;
        options.height = 96;
        options.pixelFormat = VLGLViewOptions::kPixelFormatRGBA8;
        view = VLEGLView::createWithOptions(options);
        ASSERT_NE(view, nullptr);
        director = VLDirector::sharedDirector();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(64, 48, kResolutionExactFit);
        director->setProjection(kVLDirectorProjection2D);
        surface = view->getSurfaceView();
        director->getTouchDispatcher()->init();
        stage = VLScene::create();
        stage->retain();
        stage->onEnter();
    }

    void TearDown() override
    {
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        if (stage != nullptr) {
            stage->onExit();
            stage->removeAllChildrenWithCleanup(true);
            stage->release();
        }
        VLPoolManager::sharedPoolManager()->pop();
        if (VLDirector* current = VLDirector::existingDirector()) {
            current->end();
            current->mainLoop();
        }
        VLConfiguration::purgeConfiguration();
    }

    // A w x h box centred at (x, y) on the stage, listened to by the delegate.
    VLEditBox* stagedBox(float x, float y, float w = 40, float h = 8)
    {
        VLEditBox* box = VLEditBox::create(VLSize(w, h), VLScale9Sprite::create());
        EXPECT_NE(box, nullptr);
        box->setPosition(VLPoint(x, y));
        box->setDelegate(&delegate);
        stage->addChild(box);
        return box;
    }

    static VLEditBoxImplLinux* impl(VLEditBox* box)
    {
        return static_cast<VLEditBoxImplLinux*>(box->getImplementation());
    }

    // A press and release at a design point, in window pixels (origin top left).
    void click(float x, float y)
    {
        const float px = x * 2;
        const float py = (48 - y) * 2;
        surface->onPointerDown(px, py);
        surface->onPointerUp(px, py);
    }
    void type(const std::string& text) { surface->onText(text); }
    void backspace() { surface->onDeleteBackward(); }
    void enter() { surface->onText("\n"); }
    void tick(float dt) { director->getScheduler()->update(dt); }

    static int viewportY()
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[1];
    }

    VLEGLView* view = nullptr;
    VLDirector* director = nullptr;
    VLSurfaceView* surface = nullptr;
    VLScene* stage = nullptr;
    RecordingEditBoxDelegate delegate;
};

TEST_F(VLEditBoxTest, CreationDefaultsAndIgnoredSettings)
{
    EXPECT_EQ(VLEditBox::create(VLSize(40, 8), nullptr), nullptr);

    VLScale9Sprite* pressed = VLScale9Sprite::create();
    VLEditBox* box = VLEditBox::create(VLSize(40, 8), VLScale9Sprite::create(), pressed, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBackgroundSpriteForState(VLControlStateHighlighted), pressed);
    EXPECT_FALSE(box->getZoomOnTouchDown());
    EXPECT_TRUE(box->getContentSize().equals(VLSize(40, 8)));
    EXPECT_EQ(box->getMaxLength(), 0);
    EXPECT_EQ(box->getImplementation()->getMaxLength(), -1);
    EXPECT_STREQ(box->getText(), "");

    box->setText("kept");
    box->setPlaceHolder("name");
    box->setText(nullptr);
    box->setPlaceHolder(nullptr);
    EXPECT_STREQ(box->getText(), "kept");
    EXPECT_STREQ(box->getPlaceHolder(), "name");

    // The labels sit 5 points in and vertically centred, at any later size.
    box->setPreferredSize(VLSize(30, 20));
    VLLabelTTF* label = impl(box)->getTextLabel();
    EXPECT_TRUE(label->getPosition().equals(VLPoint(5, 10)));
    EXPECT_TRUE(impl(box)->getTextField()->getPosition().equals(VLPoint(5, 10)));

    box->registerScriptEditBoxHandler(7);
    EXPECT_EQ(box->getScriptEditBoxHandler(), 7);
}

TEST_F(VLEditBoxTest, FontSettersReachTheLabelsOnceNameAndSizeAreKnown)
{
    VLEditBox* box = stagedBox(30, 24, 40, 15);
    VLLabelTTF* text = impl(box)->getTextLabel();
    VLLabelTTF* placeholder = impl(box)->getPlaceholderLabel();
    EXPECT_FLOAT_EQ(text->getFontSize(), 10);  // two thirds of the height
    box->setFontSize(20);                      // no name set yet: nothing passed on
    EXPECT_FLOAT_EQ(text->getFontSize(), 10);
    box->setFontName("DejaVu Serif");
    EXPECT_STREQ(text->getFontName(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(text->getFontSize(), 20);
    EXPECT_FLOAT_EQ(impl(box)->getTextField()->getFontSize(), 20);
    box->setFont(nullptr, 30);
    box->setFontName(nullptr);
    EXPECT_FLOAT_EQ(text->getFontSize(), 20);

    // The placeholder keeps the text's font on this platform.
    box->setPlaceholderFont("DejaVu Sans Mono", 8);
    box->setPlaceholderFontName("DejaVu Sans Mono");
    box->setPlaceholderFontSize(8);
    EXPECT_STREQ(placeholder->getFontName(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(placeholder->getFontSize(), 20);
}

TEST_F(VLEditBoxTest, TypingThroughTheWindowKeyboardSendsTheEventsInOrder)
{
    auto* engine = new RecordingScriptEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    VLEditBox* box = stagedBox(30, 24);
    box->registerScriptEditBoxHandler(3);
    box->setPlaceHolder("name");
    VLEditBoxImplLinux* platform = impl(box);
    EXPECT_TRUE(platform->getPlaceholderLabel()->isVisible());

    type("x");  // nobody edits: dropped
    click(30, 24);
    ASSERT_TRUE(platform->isEditing());
    EXPECT_TRUE(surface->isKeyboardShown());
    EXPECT_TRUE(platform->getTextField()->isVisible());
    EXPECT_FALSE(platform->getPlaceholderLabel()->isVisible());

    type("ab");
    type("\xC3\xA9");  // e acute, two bytes
    backspace();
    enter();
    EXPECT_FALSE(platform->isEditing());
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_STREQ(box->getText(), "ab");  // no line break
    EXPECT_TRUE(platform->getTextLabel()->isVisible());
    EXPECT_STREQ(platform->getTextLabel()->getString(), "ab");
    EXPECT_FALSE(platform->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(platform->getTextField()->isVisible());

    const std::vector<std::string> expected = {
        "d:began",     "s:3 began",    "d:changed ab", "s:3 changed", "d:changed ab\xC3\xA9",
        "s:3 changed", "d:changed ab", "s:3 changed",  "d:ended",     "d:return",
        "s:3 ended",   "s:3 return",
    };
    EXPECT_EQ(g_events, expected);

    // Emptied by the program, the box shows its placeholder again; a
    // replaced handler is given back to the script engine.
    box->setText("");
    EXPECT_FALSE(platform->getTextLabel()->isVisible());
    EXPECT_TRUE(platform->getPlaceholderLabel()->isVisible());
    box->registerScriptEditBoxHandler(4);
    EXPECT_EQ(engine->calls, std::vector<std::string>{"removeHandler 3"});
}

TEST_F(VLEditBoxTest, TheLengthLimitCountsUtf16UnitsAndNeverBlocksDeletion)
{
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    const struct {
        int maxLength;
        const char* start;
        std::string typed;
        const char* expected;
    } cases[] = {
        {10, "123456789", "x", "123456789x"},
        {10, "123456789", "xy", "123456789"},  // a pasted pair does not fit
        {10, "12345678", emoji, "12345678\xF0\x9F\x98\x80"},
        {10, "123456789", emoji, "123456789"},
        {0, "", "a", ""},
        {-1, "", "as long as it likes", "as long as it likes"},
        {3, "", "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // two 3-byte characters
    };
    for (const auto& c : cases) {
        VLEditBox* box = stagedBox(30, 24);
        box->setMaxLength(c.maxLength);
        box->setText(c.start);
        box->touchDownAction(nullptr, 0);
        type(c.typed);
        EXPECT_STREQ(box->getText(), c.expected) << c.maxLength << " " << c.start << " + " << c.typed;
        box->getImplementation()->closeKeyboard();
        box->removeFromParent();
    }

    // A new box has no limit; text set by the program is not limited, and
    // typing can still shorten it.
    VLEditBox* box = stagedBox(30, 24);
    box->touchDownAction(nullptr, 0);
    type(std::string(40, 'a'));
    EXPECT_EQ(std::string(box->getText()).size(), 40u);
    box->getImplementation()->closeKeyboard();
    box->setMaxLength(2);
    box->setText("12345");
    EXPECT_STREQ(box->getText(), "12345");
    box->touchDownAction(nullptr, 0);
    backspace();
    type("x");
    EXPECT_STREQ(box->getText(), "1234");
}

TEST_F(VLEditBoxTest, InputModesFlagsAndReturnTypesSetTheFieldsKeyboard)
{
    VLEditBox* box = stagedBox(30, 24);
    CustomUITextField* field = impl(box)->getTextField();
    const VLTextInputTraits initial = field->traits();
    EXPECT_EQ(initial.keyboardType, 0);
    EXPECT_EQ(initial.autocapitalizationType, 0);  // the box's initial flag is not applied

    const std::pair<int, int> modes[] = {{kEditBoxInputModeAny, 0},        {kEditBoxInputModeEmailAddr, 7},
                                         {kEditBoxInputModeNumeric, 2},    {kEditBoxInputModePhoneNumber, 5},
                                         {kEditBoxInputModeUrl, 3},        {kEditBoxInputModeDecimal, 8},
                                         {kEditBoxInputModeSingleLine, 0}, {42, 0}};
    for (const auto& [mode, keyboard] : modes) {
        box->setInputMode(kEditBoxInputModeEmailAddr);
        box->setInputMode(static_cast<EditBoxInputMode>(mode));
        EXPECT_EQ(field->traits().keyboardType, keyboard) << mode;
    }
    const std::pair<int, int> returns[] = {{kKeyboardReturnTypeDefault, 0}, {kKeyboardReturnTypeDone, 9},
                                           {kKeyboardReturnTypeSend, 7},    {kKeyboardReturnTypeSearch, 6},
                                           {kKeyboardReturnTypeGo, 1},      {-3, 0}};
    for (const auto& [kind, key] : returns) {
        box->setReturnType(static_cast<KeyboardReturnType>(kind));
        EXPECT_EQ(field->traits().returnKeyType, key) << kind;
    }

    // Each flag sets one property and leaves the others.
    box->setInputFlag(kEditBoxInputFlagInitialCapsWord);
    EXPECT_EQ(field->traits().autocapitalizationType, 1);
    box->setInputFlag(kEditBoxInputFlagInitialCapsSentence);
    EXPECT_EQ(field->traits().autocapitalizationType, 2);
    box->setInputFlag(kEditBoxInputFlagSensitive);
    box->setInputFlag(static_cast<EditBoxInputFlag>(9));
    EXPECT_EQ(field->traits().autocorrectionType, 1);
    EXPECT_EQ(field->traits().autocapitalizationType, 2);
    EXPECT_FALSE(field->isSecureTextEntry());
    box->setInputFlag(kEditBoxInputFlagPassword);
    box->setInputFlag(kEditBoxInputFlagInitialCapsAllCharacters);
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(field->traits().autocapitalizationType, 3);

    // A password shows one mask per byte while nobody edits.
    box->setText("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");  // three 3-byte characters
    std::string nine;
    for (int i = 0; i < 9; ++i) {
        nine += "\xE2\x97\x8F";
    }
    EXPECT_EQ(impl(box)->getTextLabel()->getString(), nine);
}

// The first click after typing is not lost to the keyboard: it ends the
// editing and reaches what it lands on.
TEST_F(VLEditBoxTest, AClickOutsideTheFieldEndsTheEditingAndReachesWhatItLandsOn)
{
    VLEditBox* box = stagedBox(30, 24);
    VLEditBox* other = stagedBox(30, 8);
    click(30, 24);
    ASSERT_TRUE(impl(box)->isEditing());

    click(45, 25);  // inside the field: stays its own
    EXPECT_TRUE(impl(box)->isEditing());
    type("a");
    click(30, 8);  // on another box: ends this editing and opens that one
    EXPECT_FALSE(impl(box)->isEditing());
    EXPECT_TRUE(impl(other)->isEditing());
    EXPECT_TRUE(surface->isKeyboardShown());
    EXPECT_EQ(g_events, (std::vector<std::string>{"d:began", "d:changed a", "d:ended", "d:return", "d:began"}));

    // Leaving the stage ends the editing.
    other->removeFromParent();
    EXPECT_FALSE(impl(other)->isEditing());
    EXPECT_FALSE(surface->isKeyboardShown());
}

TEST_F(VLEditBoxTest, TheViewSlidesOutOfTheKeyboardsWayAndBack)
{
    // A strip 40 design units (80 pixels) tall coming in over half a second.
    surface->setKeyboardStrip(80, 0.5f);
    VLEditBox* low = stagedBox(30, 4);           // bottom edge at 0
    VLEditBox* high = stagedBox(30, 47, 40, 2);  // bottom edge at 46, clear of the strip by more than 4
    click(30, 4);
    ASSERT_TRUE(impl(low)->isEditing());
    EXPECT_FLOAT_EQ(low->getAdjustHeight(), 44);
    EXPECT_FLOAT_EQ(high->getAdjustHeight(), 0);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 0);
    tick(0.25f);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 44);
    tick(0.25f);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 88);
    EXPECT_EQ(viewportY(), 88);
    // The caret line lies just above the keyboard.
    EXPECT_TRUE(surface->getCaretRect().equals(VLRect(0, 4, 128, 0)));

    // The picture moved up, and so do clicks: one where the field now shows
    // is inside it.
    surface->onPointerDown(60, 4);
    surface->onPointerUp(60, 4);
    EXPECT_TRUE(impl(low)->isEditing());

    enter();
    EXPECT_TRUE(surface->getCaretRect().equals(VLRect()));
    tick(0.5f);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 0);
    EXPECT_EQ(viewportY(), 0);

    // The box above the keyboard asks for no move.
    click(30, 47);
    ASSERT_TRUE(impl(high)->isEditing());
    tick(0.5f);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 0);
}

TEST_F(VLEditBoxTest, ASecondBoxOpenedWhileTheKeyboardIsUpHearsTheShowAgain)
{
    surface->setKeyboardStrip(80, 0);
    VLEditBox* first = stagedBox(30, 30);   // bottom edge at 26: 18 below the top (plus 4)
    VLEditBox* second = stagedBox(30, 10);  // bottom edge at 6
    first->touchDownAction(nullptr, 0);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 36);
    g_events.clear();

    second->touchDownAction(nullptr, 0);  // as its touch-up-inside would
    EXPECT_FALSE(impl(first)->isEditing());
    EXPECT_TRUE(impl(second)->isEditing());
    EXPECT_TRUE(surface->isKeyboardShown());
    EXPECT_EQ(g_events, (std::vector<std::string>{"d:ended", "d:return", "d:began"}));
    EXPECT_FLOAT_EQ(second->getAdjustHeight(), 38);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 76);
}

TEST_F(VLEditBoxTest, ADelegateMayRemoveTheBoxFromAnyEvent)
{
    VLScriptEngineManager::sharedManager()->setScriptEngine(new RecordingScriptEngine());
    const struct {
        const char* on;
        std::vector<std::string> expected;
    } cases[] = {
        {"began", {"d:began", "d:ended", "d:return", "s:3 ended", "s:3 return", "s:3 began"}},
        {"changed",
         {"d:began", "s:3 began", "d:changed a", "d:ended", "d:return", "s:3 ended", "s:3 return", "s:3 changed"}},
        {"return",
         {"d:began", "s:3 began", "d:changed a", "s:3 changed", "d:ended", "d:return", "s:3 ended", "s:3 return"}},
    };
    for (const auto& c : cases) {
        g_events.clear();
        RemovingEditBoxDelegate remover(c.on);
        VLEditBox* box = stagedBox(30, 24);
        box->setDelegate(&remover);
        box->registerScriptEditBoxHandler(3);
        // The stage holds the only reference: removing the box frees it.
        VLPoolManager::sharedPoolManager()->pop();
        click(30, 24);
        type("a");
        enter();
        EXPECT_EQ(stage->getChildrenCount(), 0u) << c.on;
        EXPECT_FALSE(surface->isKeyboardShown()) << c.on;
        EXPECT_EQ(g_events, c.expected) << c.on;
        type("after");  // reaches nobody
    }
}

TEST_F(VLEditBoxTest, AClickEndsTheEditingOfAPlainTextFieldAndReachesTheBoxUnderIt)
{
    VLTextFieldTTF* field = VLTextFieldTTF::textFieldWithPlaceHolder("", "DejaVu Sans", 10);
    ASSERT_NE(field, nullptr);
    stage->addChild(field);
    ASSERT_TRUE(field->attachWithIME());
    ASSERT_TRUE(surface->isKeyboardShown());

    VLEditBox* box = stagedBox(30, 24);
    click(30, 24);  // ends the field's editing and opens the box
    EXPECT_NE(VLIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), static_cast<VLIMEDelegate*>(field));
    EXPECT_TRUE(impl(box)->isEditing());
}

TEST_F(VLEditBoxTest, AKeyboardWithNoHeightMovesNothing)
{
    VLEditBox* low = stagedBox(30, 4);  // bottom edge at 0
    click(30, 4);
    ASSERT_TRUE(impl(low)->isEditing());
    EXPECT_FLOAT_EQ(low->getAdjustHeight(), 0);
    tick(0.5f);
    EXPECT_FLOAT_EQ(surface->getViewOffset(), 0);
}

TEST_F(VLEditBoxTest, ABoxDestroyedWhileEditingGivesTheKeyboardBackQuietly)
{
    VLEditBox* box = VLEditBox::create(VLSize(40, 8), VLScale9Sprite::create());
    box->retain();
    box->setDelegate(&delegate);
    box->touchDownAction(nullptr, 0);
    ASSERT_TRUE(surface->isKeyboardShown());
    g_events.clear();
    box->release();
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_TRUE(g_events.empty());
    type("after");  // reaches nobody
}

TEST_F(VLEditBoxTest, DrawsThePlaceholderOrTheTextCutToTheBox)
{
    VLEditBox* box = stagedBox(32, 24, 40, 16);
    box->setPlaceholderFontColor(vlc3(255, 0, 0));
    box->setFontColor(vlc3(0, 255, 0));
    box->setPlaceHolder("WW");
    // Counts the pixels of a colour (more red or green than anything else)
    // between two columns and two rows (design points; the box spans
    // x 12..52 and y 16..32).
    auto count = [this](bool green, int fromX, int toX, int fromY = 0, int toY = 48) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        stage->visit();
        std::vector<uint8_t> rgba(128 * 96 * 4);
        glReadPixels(0, 0, 128, 96, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int n = 0;
        for (int y = fromY * 2; y < toY * 2; ++y) {
            for (int x = fromX * 2; x < toX * 2; ++x) {
                const uint8_t* p = &rgba[(y * 128 + x) * 4];
                n += green ? (p[1] > 100 && p[0] < 60) : (p[0] > 100 && p[1] < 60);
            }
        }
        return n;
    };
    EXPECT_GT(count(false, 12, 52), 0);
    EXPECT_EQ(count(true, 0, 64), 0);

    box->setText("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_LE(impl(box)->getTextLabel()->getContentSize().width, 30);
    EXPECT_GT(count(true, 12, 52), 0);
    EXPECT_EQ(count(true, 48, 64), 0);  // cut 5 points short of the right edge
    EXPECT_EQ(count(false, 0, 64), 0);

    // While editing, the field is cut at the same place.
    click(32, 24);
    ASSERT_TRUE(impl(box)->isEditing());
    type("WWWW");
    EXPECT_GT(count(true, 12, 48), 0);
    EXPECT_EQ(count(true, 48, 64), 0);
    EXPECT_EQ(count(true, 0, 12), 0);

    // Text taller than the box shows only 5 points in from its top and
    // bottom edges too.
    box->setFont("", 24);
    EXPECT_GT(count(true, 12, 48, 21, 27), 0);
    EXPECT_EQ(count(true, 0, 64, 0, 21), 0);
    EXPECT_EQ(count(true, 0, 64, 27, 48), 0);
}

}  // namespace
}  // namespace vela::extension
