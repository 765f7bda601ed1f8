#include "vela_support/lua_vela_studio_manual.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "cocoa/VLDictionary.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLLuaEngine.h"

extern "C" {
#include <lauxlib.h>
}

namespace vela {

LuaStudioEventListener* LuaStudioEventListener::create()
{
    LuaStudioEventListener* listener = new LuaStudioEventListener();
    listener->autorelease();
    return listener;
}

void LuaStudioEventListener::eventCallbackFunc(VLObject* sender, int eventType)
{
    if (!handler) {
        return;
    }
    VLLuaStack* stack = VLLuaEngine::defaultEngine()->getLuaStack();
    stack->pushVLObject(sender, "VLObject");
    stack->pushInt(eventType);
    stack->executeFunctionByHandler(handler, 2);
    stack->clean();
}

namespace {

using ui::CheckBox;
using ui::CheckBoxEventType;
using ui::LayoutParameter;
using ui::Margin;
using ui::TouchEventType;
using ui::Widget;

// The widgets' callback types, forwarded to eventCallbackFunc.
class WidgetListener : public LuaStudioEventListener {
public:
    static WidgetListener* create()
    {
        WidgetListener* listener = new WidgetListener();
        listener->autorelease();
        return listener;
    }
    void onTouch(VLObject* sender, TouchEventType type) { eventCallbackFunc(sender, type); }
    void onCheckBox(VLObject* sender, CheckBoxEventType type) { eventCallbackFunc(sender, type); }
};

// Checks (object of className, function, nothing more); raises the
// binding's argument errors. Returns the object.
void* checkObjectAndFunction(lua_State* L, const char* className, const char* name)
{
    tolua_Error error;
    if (!tolua_isusertype(L, 1, className, 0, &error) || !toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &error) ||
        !tolua_isnoobj(L, 3, &error)) {
        lua_pushfstring(L, "#ferror in function '%s'.", name);
        tolua_error(L, lua_tostring(L, -1), &error);
        return nullptr;
    }
    void* self = tolua_tousertype(L, 1, nullptr);
    if (!self) {
        lua_pushfstring(L, "invalid 'self' in function '%s'", name);
        tolua_error(L, lua_tostring(L, -1), nullptr);
    }
    return self;
}

// A new listener for the function at 2, kept in the widget's dictionary
// under `key` in place of the one before.
WidgetListener* keepListener(lua_State* L, Widget* widget, const char* key)
{
    WidgetListener* listener = WidgetListener::create();
    listener->setHandler(toluafix_ref_function(L, 2, 0));
    VLDictionary* dict = widget->getScriptObjectDict();
    if (!dict) {
        dict = VLDictionary::create();
        widget->setScriptObjectDict(dict);
    }
    dict->setObject(listener, key);
    return listener;
}

int addTouchEventListener(lua_State* L)
{
    Widget* widget = static_cast<Widget*>(checkObjectAndFunction(L, "Widget", "addTouchEventListener"));
    WidgetListener* listener = keepListener(L, widget, "widgetTouchEvent");
    widget->addTouchEventListener(listener, static_cast<ui::SEL_TouchEvent>(&WidgetListener::onTouch));
    return 0;
}

int addEventListenerCheckBox(lua_State* L)
{
    CheckBox* box = static_cast<CheckBox*>(checkObjectAndFunction(L, "CheckBox", "addEventListenerCheckBox"));
    WidgetListener* listener = keepListener(L, box, "checkBoxEventListener");
    box->addEventListenerCheckBox(listener, static_cast<ui::SEL_SelectedStateEvent>(&WidgetListener::onCheckBox));
    return 0;
}

LayoutParameter* checkParameter(lua_State* L, int argumentCount, const char* name)
{
    tolua_Error error;
    const bool tableArgument = argumentCount < 2 || tolua_istable(L, 2, 0, &error);
    if (!tolua_isusertype(L, 1, "LayoutParameter", 0, &error) || !tableArgument ||
        !tolua_isnoobj(L, argumentCount + 1, &error)) {
        lua_pushfstring(L, "#ferror in function '%s'.", name);
        tolua_error(L, lua_tostring(L, -1), &error);
        return nullptr;
    }
    LayoutParameter* self = static_cast<LayoutParameter*>(tolua_tousertype(L, 1, nullptr));
    if (!self) {
        lua_pushfstring(L, "invalid 'self' in function '%s'", name);
        tolua_error(L, lua_tostring(L, -1), nullptr);
    }
    return self;
}

float marginField(lua_State* L, const char* field)
{
    lua_getfield(L, 2, field);
    const float value = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
    lua_pop(L, 1);
    return value;
}

int setMargin(lua_State* L)
{
    LayoutParameter* parameter = checkParameter(L, 2, "setMargin");
    const float left = marginField(L, "left");
    const float top = marginField(L, "top");
    const float right = marginField(L, "right");
    const float bottom = marginField(L, "bottom");
    parameter->setMargin(Margin(left, top, right, bottom));
    return 0;
}

int getMargin(lua_State* L)
{
    LayoutParameter* parameter = checkParameter(L, 1, "getMargin");
    const Margin& margin = parameter->getMargin();
    lua_newtable(L);
    lua_pushnumber(L, margin.left);
    lua_setfield(L, -2, "left");
    lua_pushnumber(L, margin.top);
    lua_setfield(L, -2, "top");
    lua_pushnumber(L, margin.right);
    lua_setfield(L, -2, "right");
    lua_pushnumber(L, margin.bottom);
    lua_setfield(L, -2, "bottom");
    return 1;
}

void extend(lua_State* L, const char* className, const char* name, lua_CFunction fn)
{
    luaL_getmetatable(L, className);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, name);
        lua_pushcfunction(L, fn);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

}  // namespace
}  // namespace vela

int register_all_vela_studio_manual(lua_State* L)
{
    using namespace vela;
    extend(L, "Widget", "addTouchEventListener", addTouchEventListener);
    extend(L, "CheckBox", "addEventListenerCheckBox", addEventListenerCheckBox);
    extend(L, "LayoutParameter", "setMargin", setMargin);
    extend(L, "LayoutParameter", "getMargin", getMargin);
    return 0;
}
