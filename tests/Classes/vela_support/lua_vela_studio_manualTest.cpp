/*
 * Drives the studio widget and armature bindings from Lua: scripts register listeners, native code
 * raises touches or steps time, and the listeners write what they hear into script globals that
 * the tests read back. `StudioBindingsTest` keeps a GL context current and sends touches through a
 * touch group, while `ArmatureBindingsTest` puts the default Lua engine on top of the armature
 * stage. Further tests cover argument checks, file arguments outside the resources, and script
 * references to objects that have died. Most objects here belong to the autorelease pool, so
 * popping it ends their lives unless something else retains them.
 */
#include "ArmatureStage.h"
#include "FramePump.h"
#include "GLTestContext.h"
#include "LuaFixture.h"

#include "Studio/ActionTimeline/NodeReader.h"
#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLImage.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "text_input_node/VLIMEDispatcher.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"
#include "touch_dispatcher/VLTouch.h"
#include "vela_support/VLLuaObjcBridge.h"

namespace vela::test {
namespace {

// A widget whose touch events the test can raise.
class TouchedWidget : public ui::Widget {
public:
    // After `autorelease` the caller holds no reference of its own: the widget lives until the
    // pool is popped, at the latest in `TearDown`, unless something else retains it.
    static TouchedWidget* create()
    {
        TouchedWidget* widget = new TouchedWidget();
        widget->init();
        widget->autorelease();
        return widget;
    }
    // Raises the event directly, with no touch group or hit test between, so a test chooses
    // exactly which kinds the listener gets.
    void touch(ui::TouchEventType type) { sendTouchEvent(type); }
};

// The widgets draw with GL programs, so a context is current.
class StudioBindingsTest : public LuaTest {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no widget is built without
        // a context. `TearDown` still runs.
        ASSERT_TRUE(gl.isValid());
        LuaTest::SetUp();
    }
    void TearDown() override
    {
        // The pool goes first, so that objects only it owns drop their frames and textures before
        // the caches are purged. The GL context is a member of the fixture and outlives this whole
        // method, so GL objects can still be deleted in it.
        VLPoolManager::sharedPoolManager()->pop();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        VLTextureCache::purgeSharedTextureCache();
        VLShaderCache::purgeSharedShaderCache();
        // The cached GL state describes this test's context. The next test makes a new one, where
        // remembered bindings would no longer be true.
        vlGLInvalidateStateCache();
        LuaTest::TearDown();
    }
    void expose(VLObject* object, const char* typeName, const char* name)
    {
        // The push leaves one value on the Lua stack and `lua_setglobal` pops it, so the stack
        // ends as it began.
        stack()->pushVLObject(object, typeName);
        lua_setglobal(L(), name);
    }
    // The native object of a script global.
    template <typename T>
    T* scriptObject(const char* name)
    {
        // Nothing checks that the global holds a `T`, so the caller must name the right class. The
        // pointer comes without a reference: it is good only while the pool or another owner keeps
        // the object.
        lua_getglobal(L(), name);
        T* object = static_cast<T*>(tolua_tousertype(L(), -1, nullptr));
        lua_pop(L(), 1);
        return object;
    }
    // A touch group holding the widget: presses at the first point, moves
    // through the others and releases at the last.
    void gesture(ui::Widget* widget, std::initializer_list<VLPoint> points)
    {
        // The widget must have an owner besides this group, since it is taken out again at the
        // end. That removal also lets one widget go through several gestures, each with a new
        // group.
        ui::TouchGroup* group = ui::TouchGroup::create();
        group->addWidget(widget);
        VLTouch finger;
        finger.setTouchInfo(0, points.begin()->x, points.begin()->y);
        group->vlTouchBegan(&finger, nullptr);
        // The loop starts with the first point again, so every press is followed by a move that
        // goes nowhere. One point therefore makes a tap, and two points make a press, two moves
        // and a release. The list must not be empty, because its first element is read
        // unconditionally.
        for (const VLPoint& point : points) {
            finger.setTouchInfo(0, point.x, point.y);
            group->vlTouchMoved(&finger, nullptr);
        }
        group->vlTouchEnded(&finger, nullptr);
        group->removeWidget(widget);
    }
    // Caches a sprite frame of one opaque colour.
    static void addSolidFrame(const char* name, int width, int height)
    {
        // Four bytes a pixel, all 255, give opaque white: a 40 x 10 frame takes 1600 bytes.
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
        auto* image = new VLImage();
        ASSERT_TRUE(image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, width,
                                             height, 8));
        auto* texture = new VLTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        image->release();
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(texture,
                                             VLRect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name);
        // Drops the reference from `new` only after the frame has been built on the texture. From
        // then on the cached frame keeps it alive, until `TearDown` purges the cache.
        texture->release();
    }
    // A plain container of fixed size, used both as a page of a page view and as an item of a
    // list.
    static ui::Layout* page(float width, float height)
    {
        ui::Layout* layout = ui::Layout::create();
        layout->setSize(VLSize(width, height));
        return layout;
    }

    // Built with the fixture, before `SetUp`, and destroyed after `TearDown`, so it spans every GL
    // call of a test.
    GLTestContext gl{64, 64};
};

TEST_F(StudioBindingsTest, ASecondTouchListenerReplacesTheFirst)
{
    TouchedWidget* widget = TouchedWidget::create();
    expose(widget, "Widget", "widget");
    // `rawequal` ignores metamethods, so it is true only if the sender is the very userdata stored
    // in `widget`, not a second wrapper of the same native object.
    run("heard = '' "
        "widget:addTouchEventListener(function(sender, kind) heard = heard .. 'first' .. kind end) "
        "widget:addTouchEventListener(function(sender, kind) heard = heard .. 'second' .. kind .. "
        "tostring(rawequal(sender, widget)) end)");
    widget->touch(ui::TOUCH_EVENT_ENDED);
    // The text reads as 'second', kind 2 for the ended touch, and 'true' for the identical sender.
    // Nothing from 'first' may appear.
    EXPECT_EQ(global("heard"), "second2true");
    ASSERT_NE(widget->getScriptObjectDict(), nullptr);
    // Listeners are kept in a dictionary under a fixed key for each kind of event, so registering
    // again replaces the entry and the count stays at one.
    EXPECT_EQ(widget->getScriptObjectDict()->count(), 1u);
    EXPECT_NE(widget->getScriptObjectDict()->objectForKey("widgetTouchEvent"), nullptr);
    // Neither registering nor calling a listener may leave values behind on the Lua stack.
    EXPECT_EQ(lua_gettop(L()), 0);
}

// The listener being called is released when its function registers another:
// nothing of it is used after the script returns.
TEST_F(StudioBindingsTest, AListenerMayReplaceItselfWhileItRuns)
{
    TouchedWidget* widget = TouchedWidget::create();
    expose(widget, "Widget", "widget");
    // The began touch runs the first function, which adds 'old' and then registers its successor.
    // The ended touch must reach only that successor, which adds 'new', giving 'oldnew'.
    run("heard = '' widget:addTouchEventListener(function(sender, kind) heard = heard .. 'old' "
        "sender:addTouchEventListener(function() heard = heard .. 'new' end) end)");
    widget->touch(ui::TOUCH_EVENT_BEGAN);
    widget->touch(ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(global("heard"), "oldnew");
    EXPECT_EQ(widget->getScriptObjectDict()->count(), 1u);
}

TEST_F(StudioBindingsTest, CheckBoxEventsReachTheScript)
{
    ui::CheckBox* box = ui::CheckBox::create();
    expose(box, "CheckBox", "box");
    run("heard = {} box:addEventListenerCheckBox(function(sender, kind) heard[#heard + 1] = kind end)");
    EXPECT_NE(box->getScriptObjectDict()->objectForKey("checkBoxEventListener"), nullptr);
    VLTouch finger;
    // The box gets its releases directly, without a touch group, so the focus a press would give
    // is set by hand before each one. The two releases must report different kinds, 0 and then 1.
    for (int i = 0; i < 2; ++i) {
        box->setFocused(true);
        box->onTouchEnded(&finger, nullptr);
    }
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "0,1");
    EXPECT_NE(run("local ok, err = pcall(function() box:addEventListenerCheckBox(1) end) result = err")
                  .find("error in function 'addEventListenerCheckBox'."),
              std::string::npos);
}

TEST_F(StudioBindingsTest, SliderSteppedByATouchReportsEachPercentToTheScript)
{
    // The frame must be in the cache before the script runs, because UI_TEX_TYPE_PLIST makes 'bar'
    // the name of a sprite frame instead of a file.
    addSolidFrame("bar", 40, 10);
    run("slider = Slider:create() slider:loadBarTexture('bar', UI_TEX_TYPE_PLIST) slider:setTouchEnabled(true) "
        "heard = {} slider:addEventListenerSlider(function(sender, kind) "
        "heard[#heard + 1] = kind .. ':' .. sender:getPercent() .. tostring(rawequal(sender, slider)) end)");
    ui::Slider* slider = scriptObject<ui::Slider>("slider");
    ASSERT_NE(slider, nullptr);
    slider->setPosition(VLPoint(32, 32));
    // The bar spans x 12..52: the press at its middle, the move to its right end.
    gesture(slider, {VLPoint(32, 32), VLPoint(52, 32)});
    // The percent is the distance from the bar's left end: (32 - 12) / 40 is 50 and (52 - 12) / 40
    // is 100. The 50 comes twice because `gesture` follows the press with a move to the same
    // point. The release adds no event.
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "0:50true,0:50true,0:100true");
    EXPECT_EQ(slider->getScriptObjectDict()->count(), 1u);
    EXPECT_NE(slider->getScriptObjectDict()->objectForKey("sliderEventListener"), nullptr);
}

TEST_F(StudioBindingsTest, PageTurnsReachTheScriptOnceTheTurnEnds)
{
    ui::PageView* view = ui::PageView::create();
    view->setSize(VLSize(400, 200));
    view->addPage(page(400, 200));
    view->addPage(page(400, 200));
    expose(view, "PageView", "view");
    run("heard = {} view:addEventListenerPageView(function(sender, kind) "
        "heard[#heard + 1] = kind .. ':' .. sender:getCurPageIndex() end)");
    // Drags 250 to the left on a page 400 wide, far enough to turn to the next page.
    gesture(view, {VLPoint(300, 100), VLPoint(50, 100)});
    // The finger is already up, but the page still has to slide into place, so nothing is reported
    // yet.
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "");
    // Six steps of 0.05 make 0.3 seconds, enough to finish the slide. The single event '0:1' is
    // kind 0 with page index 1, so the index is already the new one when the listener runs.
    for (int i = 0; i < 6; ++i) {
        view->update(0.05f);
    }
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "0:1");
}

// A list 100 x 250 of three items of 100: a tap on the second selects it, a
// drag scrolls; the list's and the scroll view's listeners are kept apart.
TEST_F(StudioBindingsTest, ListSelectionsAndScrollsReachTheirOwnHandlers)
{
    ui::ListView* list = ui::ListView::create();
    list->setSize(VLSize(100, 250));
    for (int i = 0; i < 3; ++i) {
        ui::Layout* item = page(100, 100);
        item->setTouchEnabled(true);
        list->pushBackCustomItem(item);
    }
    list->visit();  // lays the items out
    expose(list, "ListView", "list");
    run("selected, scrolled = {}, {} "
        "list:addEventListenerListView(function(sender, kind) "
        "selected[#selected + 1] = kind .. ':' .. sender:getCurSelectedIndex() end) "
        "list:addEventListenerScrollView(function(sender, kind) scrolled[#scrolled + 1] = kind end)");
    // The y axis points up and items are stacked from the top of the list: the first covers y 150
    // to 250, the second 50 to 150. A tap at y 90 therefore hits index 1.
    gesture(list, {VLPoint(50, 90)});
    // One tap gives two events, kinds 0 and 1, and the selected index is already 1 at the first of
    // them.
    EXPECT_EQ(run("result = table.concat(selected, ',')"), "0:1,1:1");
    // Forgets anything the tap may have sent to the scroll listener, so that the first entry read
    // below belongs to the drag.
    run("scrolled = {}");
    gesture(list, {VLPoint(50, 90), VLPoint(50, 120)});
    EXPECT_EQ(run("result = scrolled[1]"), std::to_string(ui::SCROLLVIEW_EVENT_SCROLLING));
    // Two entries, since the list listener and the scroll listener have separate keys and neither
    // registration displaces the other.
    EXPECT_EQ(list->getScriptObjectDict()->count(), 2u);
}

TEST_F(StudioBindingsTest, ATouchedTextFieldReportsItsAttachOnTheNextFrame)
{
    ui::TouchGroup* group = ui::TouchGroup::create();
    ui::TextField* field = ui::TextField::create();
    field->setFontName("DejaVu Sans");
    field->setPlaceHolder("MMMM");
    field->setPosition(VLPoint(32, 32));
    group->addWidget(field);
    // No running scene holds this group, so the test enters it by hand and leaves it again at the
    // end.
    group->onEnter();
    expose(field, "TextField", "field");
    run("heard = {} field:addEventListenerTextField(function(sender, kind) heard[#heard + 1] = kind end)");
    VLTouch finger;
    finger.setTouchInfo(0, 32, 32);
    group->vlTouchBegan(&finger, nullptr);
    group->vlTouchEnded(&finger, nullptr);
    // The touch alone reports nothing. The event comes from the scheduler's next update, which the
    // test triggers itself.
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "");
    VLScheduler::getMainScheduler()->update(1.0f / 60);
    EXPECT_EQ(run("result = table.concat(heard, ',')"), std::to_string(ui::TEXTFIELD_EVENT_ATTACH_WITH_IME));
    VLIMEDispatcher* ime = VLIMEDispatcher::sharedDispatcher();
    // The dispatcher is shared by the whole process. Without the detach it would still have the
    // field as its delegate when the test's objects are freed.
    ime->detachDelegateWithIME(ime->getAttachedDelegate());
    group->onExit();
}

TEST_F(StudioBindingsTest, ListenerRegistrationsCheckTheirArguments)
{
    run("slider = Slider:create() view = PageView:create()");
    // Covers a missing function, an extra argument, a value that is no function, and a `self` of
    // the wrong class or type. Only a nil `self` gets the 'invalid self' message; a wrong object
    // or a number is reported as an argument error.
    const char* const calls[][2] = {
        {"slider:addEventListenerSlider()", "error in function 'addEventListenerSlider'."},
        {"slider:addEventListenerSlider(function() end, 1)", "error in function 'addEventListenerSlider'."},
        {"Slider.addEventListenerSlider(view, function() end)", "error in function 'addEventListenerSlider'."},
        {"view:addEventListenerPageView('x')", "error in function 'addEventListenerPageView'."},
        {"TextField.addEventListenerTextField(nil, function() end)",
         "invalid 'self' in function 'addEventListenerTextField'"},
        {"ScrollView.addEventListenerScrollView(slider, function() end)",
         "error in function 'addEventListenerScrollView'."},
        {"ListView.addEventListenerListView(1, function() end)", "error in function 'addEventListenerListView'."},
    };
    for (const auto& call : calls) {
        // `result` holds the error if the call raised one and nil if it went through, so a call
        // that is wrongly accepted fails the search below.
        const std::string error =
            run(std::string("local ok, err = pcall(function() ") + call[0] + " end) result = err");
        EXPECT_NE(error.find(call[1]), std::string::npos) << call[0] << ": " << error;
    }
}

TEST_F(StudioBindingsTest, TheWidgetAndArmatureClassesAreScriptVisible)
{
    // Each class should be a global table. The script gathers the absent names instead of stopping
    // at the first, so a failure prints them all at once.
    EXPECT_EQ(run("local missing = {} "
                  "for _, name in ipairs({'VLArmature', 'VLArmatureAnimation', 'VLSkin', 'VLBone', "
                  "'VLArmatureDataManager', 'VLBatchNode', 'VLTween', 'VLBaseData', 'VLDisplayManager', 'UIHelper', "
                  "'Widget', 'Layout', 'Button', 'CheckBox', 'ImageView', 'Label', 'LabelAtlas', 'LabelBMFont', "
                  "'LoadingBar', 'Slider', 'TextField', 'ScrollView', 'PageView', 'ListView', 'LayoutParameter', "
                  "'LinearLayoutParameter', 'UIRelativeLayoutParameter', 'TouchGroup', 'RichElement', "
                  "'RichElementText', 'RichElementImage', 'RichElementCustomNode', 'RichText'}) do "
                  "if type(_G[name]) ~= 'table' then missing[#missing + 1] = name end end "
                  "result = table.concat(missing, ',')"),
              "");
    EXPECT_EQ(run("local label = Label:create() label:setText('hi') local button = Button:create() "
                  "button:setTitleText('ok') result = label:getStringValue() .. button:getTitleText() .. "
                  "tostring(RichText:create() ~= nil)"),
              "hioktrue");
}

TEST_F(StudioBindingsTest, WidgetsMadeByScriptsAreClearedWhenTheyDie)
{
    // The search starts at the bar itself and finds it. `rawequal` shows that the result is the
    // userdata the script already had, not a new one.
    run("bar = LoadingBar:create() bar:setName('bar') found = UIHelper:seekWidgetByName(bar, 'bar')");
    EXPECT_EQ(run("result = bar:getName() .. ' ' .. tostring(rawequal(found, bar))"), "bar true");
    // The pool is the bar's only owner, so this destroys it while the script still holds its
    // userdata. The next call must then fail on `self` instead of reaching the dead object.
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_NE(run("local ok, err = pcall(function() return bar:getName() end) result = err")
                  .find("invalid 'self' in function 'getName'"),
              std::string::npos);
}

TEST_F(StudioBindingsTest, MarginsGoThroughTables)
{
    ui::LayoutParameter* parameter = ui::LayoutParameter::create();
    expose(parameter, "LayoutParameter", "parameter");
    // Sides the table leaves out become 0: with only `left` given, top and bottom read 0
    // afterwards.
    run("parameter:setMargin({ left = 4 })");
    EXPECT_EQ(parameter->getMargin().left, 4);
    EXPECT_EQ(parameter->getMargin().top, 0);
    EXPECT_EQ(parameter->getMargin().bottom, 0);
    run("parameter:setMargin({ left = 1, top = 2, right = 3, bottom = 4 })");
    // Four different values joined in a fixed order, so two swapped sides would show: anything but
    // '1234' means a mix-up.
    EXPECT_EQ(run("local m = parameter:getMargin() result = m.left .. m.top .. m.right .. m.bottom"), "1234");
    EXPECT_NE(run("local ok, err = pcall(function() parameter:setMargin(5) end) result = err")
                  .find("error in function 'setMargin'."),
              std::string::npos);
    EXPECT_NE(
        run("local ok, err = pcall(function() LayoutParameter.getMargin(nil) end) result = err").find("getMargin"),
        std::string::npos);
}

// Every binding whose argument names a file refuses one outside the search
// folders as a script error; the state textures a widget may leave out take
// an empty name, and a sprite frame's name.
TEST_F(StudioBindingsTest, EveryBoundFileArgumentRefusesAFileOutsideTheResources)
{
    // The file really exists, so a refusal is about where it lies and not about a failed lookup.
    const std::string outside = files.dir.write("secret.png", "secret");
    run("outside = '" + outside + "'");
    // `refused` tells whether the call must raise the resource error or run to its end. The table
    // tries several argument positions, since each file argument needs its own check, and includes
    // a relative path that climbs out with '..'.
    const struct {
        const char* call;
        bool refused;
    } cases[] = {
        {"Button:create():loadTextures(outside, '', '')", true},
        {"Button:create():loadTextures('a.png', '', outside)", true},
        {"Button:create():loadTextureNormal(outside)", true},
        {"Button:create():loadTexturePressed(outside)", true},
        {"Button:create():loadTextureDisabled(outside)", true},
        {"Button:create():loadTextures('a.png', '', '')", false},
        {"Slider:create():loadSlidBallTextures('a.png', outside, '')", true},
        {"Slider:create():loadSlidBallTextures('ball', '', '', UI_TEX_TYPE_PLIST)", false},
        {"VLMenuItemImage:create('a.png', 'b.png', outside)", true},
        {"VLControlSlider:create(outside, 'p.png', 't.png')", true},
        {"VLControlPotentiometer:create(outside, 'p.png', 't.png')", true},
        {"VLTileMapAtlas:create(outside, 'map.tga', 8, 8)", true},
        {"RichElementImage:create(1, vlc3(1, 2, 3), 255, outside)", true},
        {"TextureFrame:create():setTextureName(outside)", true},
        {"NodeReader:getInstance():setJsonPath(outside)", true},
        {"NodeReader:getInstance():setJsonPath('')", false},
        {"VLFileUtils:sharedFileUtils():addSearchPath(outside)", true},
        {"VLArmatureDataManager:sharedArmatureDataManager():addArmatureFileInfoAsync(outside, function() end)", true},
        {"VLArmatureDataManager:sharedArmatureDataManager():addArmatureFileInfoAsync('a.png', '../a.plist', "
         "'a.json', function() end)",
         true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.call);
        // The row's call is pasted into a function, so `result` is 'ran' when it returns and the
        // message when it raises. An accepted row must give exactly 'ran', so an unrelated error
        // fails it too.
        const std::string error =
            run(std::string("local ok, err = pcall(function() ") + row.call + " end) result = ok and 'ran' or err");
        if (row.refused) {
            EXPECT_NE(error.find("names no file inside the resources"), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "ran");
        }
    }
}

// A file named inside content a script hands a reader is checked where it is
// opened: the picture the engine's own load of the content shows is no
// sprite when a script loads it.
TEST_F(StudioBindingsTest, ContentAScriptLoadsNamesNoFileOutsideTheResources)
{
    const std::string outside = files.dir.file("secret.png");
    std::vector<unsigned char> pixels(2 * 2 * 4, 255);
    VLImage image;
    ASSERT_TRUE(image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), VLImage::kFmtRawData, 2, 2, 8));
    ASSERT_TRUE(image.saveToFile(outside.c_str(), false));
    // The raw string is split in two so that the path lands inside the JSON as the sprite's
    // `fileName`.
    const std::string content =
        R"({"nodeTree": {"classname": "Node", "children": [{"classname": "Sprite", "options": {"fileName": ")" +
        outside + R"("}}]}})";
    // The same content loaded by native code does show the sprite. This proves that the picture
    // and the JSON are good, so the missing child below can only come from the script's load.
    VLNode* own = studio::timeline::NodeReader::getInstance()->loadNodeWithContent(content);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getChildrenCount(), 1u);
    // The native load left the picture in the texture cache. Kept there, it could be served to the
    // script without the file being opened, and the check would not be reached.
    VLTextureCache::sharedTextureCache()->removeAllTextures();
    // The long brackets take the JSON with its quotes unescaped. This works only as long as the
    // content holds no ']]'.
    run("content = [[" + content + "]]");
    // The node itself still loads and only its sprite is left out: '0' children is expected, and
    // 'no node' would mean that the whole load failed.
    EXPECT_EQ(run("local node = NodeReader:getInstance():loadNodeWithContent(content) "
                  "result = node and tostring(node:getChildrenCount()) or 'no node'"),
              "0");
}

// The rig armature of the armature tests, driven from a script on the
// default engine.
class ArmatureBindingsTest : public ArmatureStage {
protected:
    void SetUp() override
    {
        ArmatureStage::SetUp();
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
    }
    void TearDown() override
    {
        // The engine goes before the stage it was set up on, in the reverse order of `SetUp`.
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        ArmatureStage::TearDown();
    }
    std::string run(const std::string& code)
    {
        // `result` is a global and keeps its value between calls, so a snippet that does not
        // assign it gives back the earlier text.
        VLLuaEngine::defaultEngine()->executeString(code.c_str());
        lua_State* L = VLLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
        lua_getglobal(L, "result");
        // `lua_isstring` also accepts numbers, which is why `#heard` can be read as '2'. The text
        // is copied before the pop, because Lua's pointer is valid only while the value stays on
        // the stack.
        const std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "nil";
        lua_pop(L, 1);
        return text;
    }
    template <typename T>
    T* scriptObject(const char* name)
    {
        lua_State* L = VLLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
        lua_getglobal(L, name);
        T* object = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return object;
    }
};

TEST_F(ArmatureBindingsTest, MovementAndFrameEventsOfASteppedMovementReachTheScript)
{
    run("heard = {} armature = VLArmature:create('rig') animation = armature:getAnimation() "
        "animation:setMovementEventCallFunc(function(sender, kind, id) "
        "heard[#heard + 1] = 'move ' .. kind .. ' ' .. id .. ' ' .. tostring(rawequal(sender, armature)) end) "
        "animation:setFrameEventCallFunc(function(bone, event, origin, current) "
        "heard[#heard + 1] = bone:getName() .. ' ' .. event .. ' ' .. origin .. '/' .. current end) "
        "animation:play('walk')");
    extension::VLArmature* armature = scriptObject<extension::VLArmature>("armature");
    ASSERT_NE(armature, nullptr);
    // Fifteen frames are the 5 of the blend and one pass of 10, just enough to hear the first loop
    // event.
    for (int i = 0; i < 15; ++i) {
        armature->update(kFrame);
    }
    // As the native listeners hear it: the blend ends on frame 5, a pass loops after 10.
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "root step 0/0,move 0 walk true,root mid 4/4,move 2 walk true");
    // The listeners are stored on the animation, not on the armature, with one entry for movement
    // events and one for frame events.
    VLDictionary* dict = armature->getAnimation()->getScriptObjectDict();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->count(), 2u);

    // A second movement function replaces the first.
    run("heard = {} animation:setMovementEventCallFunc(function(sender, kind, id) heard[#heard + 1] = 'again' end) "
        "animation:play('jump')");
    for (int i = 0; i < 7; ++i) {
        armature->update(kFrame);
    }
    // The start and the end of 'jump' each call the new function once. Nothing from the old
    // movement function or the frame function may appear between them.
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "again,again");
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_NE(run("local ok, err = pcall(function() animation:setFrameEventCallFunc(1) end) result = err")
                  .find("error in function 'setFrameEventCallFunc'."),
              std::string::npos);
}

TEST_F(ArmatureBindingsTest, EventsAfterTheEngineWasRemovedBuildNoEngine)
{
    // The armature is left with a registered listener and a movement in progress, so the updates
    // below have events to deliver.
    run("armature = VLArmature:create('rig') "
        "armature:getAnimation():setMovementEventCallFunc(function() heard = true end) "
        "armature:getAnimation():play('jump')");
    extension::VLArmature* armature = scriptObject<extension::VLArmature>("armature");
    ASSERT_NE(armature, nullptr);
    armature->retain();  // native code keeps it past the engine
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    // Makes sure the bridge has no state before the updates, as otherwise the same check after
    // them would prove nothing.
    ASSERT_EQ(VLLuaObjcBridge::getLuaState(), nullptr);
    for (int i = 0; i < 8; ++i) {
        armature->update(kFrame);  // the start and the end of the movement
    }
    // A new engine would have opened the bridge in its new state.
    EXPECT_EQ(VLLuaObjcBridge::getLuaState(), nullptr);
    EXPECT_EQ(VLScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    armature->release();
}

TEST_F(ArmatureBindingsTest, AsynchronousLoadsReportTheirProgressToTheScriptInBothForms)
{
    files.resource("armature/hero.ExportJson", kArmatureJson);
    // 'five' and 'three' are the argument counts including `self`: three paths and a function, or
    // one path and a function. The second load names a missing file on purpose.
    run("heard = {} manager = VLArmatureDataManager:sharedArmatureDataManager() "
        "manager:addArmatureFileInfoAsync('armature/rig.png', 'armature/rig.plist', 'armature/hero.ExportJson', "
        "function(progress) heard[#heard + 1] = 'five ' .. progress end) "
        "manager:addArmatureFileInfoAsync('armature/missing.json', function(progress) heard[#heard + 1] = "
        "'three ' .. progress end)");
    // The loads finish in the background, so frames are pumped until both functions have been
    // called once.
    ASSERT_TRUE(pumpUntil([&] { return run("result = #heard") == "2"; }));
    // Progress is the share of all requested loads that are done: 1 of 2 gives 0.5, then 2 of 2
    // gives 1. The missing file counts as done too, so a script waiting for 1 is not left hanging.
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "five 0.5,three 1");
    // Two paths and a function fit neither form, so the call must raise an error.
    EXPECT_NE(run("local ok, err = pcall(function() manager:addArmatureFileInfoAsync('a', 'b', function() end) end) "
                  "result = err")
                  .find("error in function 'addArmatureFileInfoAsync'."),
              std::string::npos);
}

}  // namespace
}  // namespace vela::test
