#include "GLTestContext.h"
#include "LuaFixture.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::test {
namespace {

// A widget whose touch events the test can raise.
class TouchedWidget : public ui::Widget {
public:
    static TouchedWidget* create()
    {
        TouchedWidget* widget = new TouchedWidget();
        widget->init();
        widget->autorelease();
        return widget;
    }
    void touch(ui::TouchEventType type) { sendTouchEvent(type); }
};

// The widgets draw with GL programs, so a context is current.
class StudioBindingsTest : public LuaTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        LuaTest::SetUp();
    }
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        VLTextureCache::purgeSharedTextureCache();
        VLShaderCache::purgeSharedShaderCache();
        vlGLInvalidateStateCache();
        LuaTest::TearDown();
    }
    void expose(VLObject* object, const char* typeName, const char* name)
    {
        stack()->pushVLObject(object, typeName);
        lua_setglobal(L(), name);
    }

    GLTestContext gl{64, 64};
};

TEST_F(StudioBindingsTest, ASecondTouchListenerReplacesTheFirst)
{
    TouchedWidget* widget = TouchedWidget::create();
    expose(widget, "Widget", "widget");
    run("heard = '' "
        "widget:addTouchEventListener(function(sender, kind) heard = heard .. 'first' .. kind end) "
        "widget:addTouchEventListener(function(sender, kind) heard = heard .. 'second' .. kind .. "
        "tostring(rawequal(sender, widget)) end)");
    widget->touch(ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(global("heard"), "second2true");
    ASSERT_NE(widget->getScriptObjectDict(), nullptr);
    EXPECT_EQ(widget->getScriptObjectDict()->count(), 1u);
    EXPECT_NE(widget->getScriptObjectDict()->objectForKey("widgetTouchEvent"), nullptr);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(StudioBindingsTest, CheckBoxEventsReachTheScript)
{
    ui::CheckBox* box = ui::CheckBox::create();
    expose(box, "CheckBox", "box");
    run("heard = {} box:addEventListenerCheckBox(function(sender, kind) heard[#heard + 1] = kind end)");
    EXPECT_NE(box->getScriptObjectDict()->objectForKey("checkBoxEventListener"), nullptr);
    VLTouch finger;
    for (int i = 0; i < 2; ++i) {
        box->setFocused(true);
        box->onTouchEnded(&finger, nullptr);
    }
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "0,1");
    EXPECT_NE(run("local ok, err = pcall(function() box:addEventListenerCheckBox(1) end) result = err")
                  .find("error in function 'addEventListenerCheckBox'."),
              std::string::npos);
}

TEST_F(StudioBindingsTest, WidgetsMadeByScriptsAreClearedWhenTheyDie)
{
    run("bar = LoadingBar:create() bar:setName('bar') found = UIHelper:seekWidgetByName(bar, 'bar')");
    EXPECT_EQ(run("result = bar:getName() .. ' ' .. tostring(rawequal(found, bar))"), "bar true");
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_NE(run("local ok, err = pcall(function() return bar:getName() end) result = err")
                  .find("invalid 'self' in function 'getName'"),
              std::string::npos);
}

TEST_F(StudioBindingsTest, MarginsGoThroughTables)
{
    ui::LayoutParameter* parameter = ui::LayoutParameter::create();
    expose(parameter, "LayoutParameter", "parameter");
    run("parameter:setMargin({ left = 4 })");
    EXPECT_EQ(parameter->getMargin().left, 4);
    EXPECT_EQ(parameter->getMargin().top, 0);
    EXPECT_EQ(parameter->getMargin().bottom, 0);
    run("parameter:setMargin({ left = 1, top = 2, right = 3, bottom = 4 })");
    EXPECT_EQ(run("local m = parameter:getMargin() result = m.left .. m.top .. m.right .. m.bottom"), "1234");
    EXPECT_NE(run("local ok, err = pcall(function() parameter:setMargin(5) end) result = err")
                  .find("error in function 'setMargin'."),
              std::string::npos);
    EXPECT_NE(
        run("local ok, err = pcall(function() LayoutParameter.getMargin(nil) end) result = err").find("getMargin"),
        std::string::npos);
}

}  // namespace
}  // namespace vela::test
