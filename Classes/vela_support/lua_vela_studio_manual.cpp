/*
 * Lets scripts pass plain functions where widgets, armature animations, timelines and the armature
 * loader want a callback object with a member function. A binding checks its arguments, stores the
 * function under an integer id, puts the id into a new adapter object and registers that adapter
 * with the native object. When the event fires, the adapter's callback goes through callHandler,
 * which pushes the event's values and runs the function by its id. Adapters are created
 * autoreleased, so they are put in the native object's script-object dictionary before
 * registration; the loader's wrapper is the exception. The margin functions convert between a Lua
 * table and the native value instead.
 */
#include "vela_support/lua_vela_studio_manual.h"

#include "Studio/ActionTimeline/ActionTimeline.h"
#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/VLBone.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "cocoa/VLDictionary.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLLuaEngine.h"

extern "C" {
#include <lauxlib.h>
}

namespace vela {

namespace {

// Calls the handler with what push pushed (count values) on the installed
// Lua engine's stack; nothing without a handler or such an engine, so that an
// event from an object that outlived its engine builds no new one.
template <typename Push>
void callHandler(int handler, int count, Push push)
{
    // Handler ids start at 1, because toluafix_ref_function increments its counter before use, so
    // 0 can stand for no handler.
    VLLuaEngine* engine = handler ? VLLuaEngine::installed() : nullptr;
    if (!engine) {
        return;
    }
    VLLuaStack* stack = engine->getLuaStack();
    // The values are pushed only once an engine is known to exist. push must leave exactly count
    // values, since count is what tells the call how many arguments belong to it.
    push(stack);
    stack->executeFunctionByHandler(handler, count);
    stack->clean();
}

}  // namespace

LuaStudioEventListener* LuaStudioEventListener::create()
{
    LuaStudioEventListener* listener = new LuaStudioEventListener();
    listener->autorelease();
    return listener;
}

void LuaStudioEventListener::eventCallbackFunc(VLObject* sender, int eventType)
{
    // The lambda may capture by reference because callHandler runs it before returning and does
    // not keep it.
    callHandler(handler, 2, [&](VLLuaStack* stack) {
        stack->pushVLObject(sender, "VLObject");
        stack->pushInt(eventType);
    });
}

LuaArmatureWrapper* LuaArmatureWrapper::create()
{
    LuaArmatureWrapper* wrapper = new LuaArmatureWrapper();
    wrapper->autorelease();
    return wrapper;
}

void LuaArmatureWrapper::movementEventCallback(extension::VLArmature* armature, extension::MovementEventType type,
                                               const char* movementID)
{
    callHandler(handler, 3, [&](VLLuaStack* stack) {
        stack->pushVLObject(armature, "VLArmature");
        stack->pushInt(type);
        // A null id is replaced, not skipped, so that three values are pushed in every case and
        // match the count given above.
        stack->pushString(movementID ? movementID : "");
    });
}

void LuaArmatureWrapper::frameEventCallback(extension::VLBone* bone, const char* eventName, int originFrameIndex,
                                            int currentFrameIndex)
{
    callHandler(handler, 4, [&](VLLuaStack* stack) {
        stack->pushVLObject(bone, "VLBone");
        stack->pushString(eventName ? eventName : "");
        stack->pushInt(originFrameIndex);
        stack->pushInt(currentFrameIndex);
    });
}

void LuaArmatureWrapper::addArmatureFileInfoAsyncCallback(float progress)
{
    callHandler(handler, 1, [&](VLLuaStack* stack) { stack->pushFloat(progress); });
}

LuaActionTimelineWrapper* LuaActionTimelineWrapper::create()
{
    LuaActionTimelineWrapper* wrapper = new LuaActionTimelineWrapper();
    wrapper->autorelease();
    return wrapper;
}

void LuaActionTimelineWrapper::frameEventCallback(studio::timeline::Frame* frame)
{
    // Both kinds arrive as a Frame pointer, so only the runtime type can tell them apart. A null
    // frame makes the cast yield null and takes the plain name.
    const bool event = dynamic_cast<studio::timeline::EventFrame*>(frame) != nullptr;
    callHandler(handler, 1, [&](VLLuaStack* stack) { stack->pushVLObject(frame, event ? "EventFrame" : "Frame"); });
}

namespace {

using extension::VLArmatureAnimation;
using extension::VLArmatureDataManager;
using studio::timeline::ActionTimeline;
using ui::CheckBox;
using ui::LayoutParameter;
using ui::ListView;
using ui::Margin;
using ui::PageView;
using ui::ScrollView;
using ui::Slider;
using ui::TextField;
using ui::Widget;

// The widgets' callback types, forwarded to eventCallbackFunc.
class WidgetListener : public LuaStudioEventListener {
public:
    // Hides the base class's create, which would build a plain LuaStudioEventListener; the
    // selectors registered below point at on, which only this class has.
    static WidgetListener* create()
    {
        WidgetListener* listener = new WidgetListener();
        listener->autorelease();
        return listener;
    }
    // Each event enum gets its own instance, so the member's signature matches the widget's
    // selector type exactly instead of passing an enum through a function declared with int. The
    // enum converts to int in the call below, which an enum class would not do implicitly.
    template <typename EventType>
    void on(VLObject* sender, EventType type)
    {
        eventCallbackFunc(sender, type);
    }
};

// The argument error of the function `name`, raised in the calling script.
void raiseStudioArgumentError(lua_State* L, const char* name, tolua_Error* error)
{
    // The leading "#f" is a tolua marker, not text for the reader: it makes tolua_error add the
    // argument's index, its actual type and the expected type from error. The formatted string
    // stays on the stack, which keeps its pointer valid during the call.
    lua_pushfstring(L, "#ferror in function '%s'.", name);
    tolua_error(L, lua_tostring(L, -1), error);
}

// Whether the arguments are (object of className, `strings` strings,
// function, nothing more).
bool matchesObjectStringsFunction(lua_State* L, const char* className, int strings, tolua_Error* error)
{
    if (!tolua_isusertype(L, 1, className, 0, error)) {
        return false;
    }
    for (int i = 0; i < strings; ++i) {
        if (!tolua_isstring(L, 2 + i, 0, error)) {
            return false;
        }
    }
    // Positions follow from the number of strings. With 3, the strings are at 2 to 4, the function
    // at 5 and nothing may be at 6; with 0, the function is at 2 and nothing may be at 3. The
    // check that fails fills error for the later report.
    return toluafix_isfunction(L, 2 + strings, "LUA_FUNCTION", 0, error) && tolua_isnoobj(L, 3 + strings, error);
}

// The object at 1; a null one raises the binding's self error.
void* checkSelf(lua_State* L, const char* name)
{
    // The class check alone is not enough: when a native object dies,
    // toluafix_remove_ccobject_by_refid nulls the pointer inside its userdata, but the script may
    // still hold that userdata. Such a dead object shows up here as null.
    void* self = tolua_tousertype(L, 1, nullptr);
    if (!self) {
        lua_pushfstring(L, "invalid 'self' in function '%s'", name);
        tolua_error(L, lua_tostring(L, -1), nullptr);
    }
    return self;
}

// Checks (object of className, function, nothing more); raises the
// binding's argument errors. Returns the object.
template <typename T>
T* checkObjectAndFunction(lua_State* L, const char* className, const char* name)
{
    // The cast from void* at the end is unchecked, so className must name the script class whose
    // objects really are T. tolua_error leaves through a Lua error, so callers use the result
    // without testing it for null.
    tolua_Error error;
    if (!matchesObjectStringsFunction(L, className, 0, &error)) {
        raiseStudioArgumentError(L, name, &error);
        return nullptr;
    }
    return static_cast<T*>(checkSelf(L, name));
}

// Stores `adapter` in the holder's script-object dictionary under `key`, in
// place (and so in release) of the one before; makes the dictionary if need be.
template <typename Holder>
void keepAdapter(Holder* holder, VLObject* adapter, const char* key)
{
    // All adapters of one holder share this dictionary, so different kinds of event need different
    // keys; two registrations under one key would drop the first adapter.
    VLDictionary* dict = holder->getScriptObjectDict();
    if (!dict) {
        dict = VLDictionary::create();
        holder->setScriptObjectDict(dict);
    }
    dict->setObject(adapter, key);
}

// A new listener for the function at 2, kept by the widget under `key`.
WidgetListener* keepListener(lua_State* L, Widget* widget, const char* key)
{
    WidgetListener* listener = WidgetListener::create();
    // The index was checked to be a function before this point, so the id is not 0. The registry
    // table entry under that id keeps the Lua function from being collected while native code
    // holds only the number.
    listener->setHandler(toluafix_ref_function(L, 2, 0));
    keepAdapter(widget, listener, key);
    return listener;
}

// Binds (widget, function) to the widget's listener registration `add` with
// a selector of the event type `EventType`, the listener kept under `key`.
template <typename W, typename EventType, typename Selector>
int addWidgetListener(lua_State* L, const char* className, const char* name, const char* key,
                      void (W::*add)(VLObject*, Selector))
{
    // The checks come first, so a bad call stores no function and leaves the current listener in
    // place.
    W* widget = checkObjectAndFunction<W>(L, className, name);
    // The listener goes into the dictionary before the widget learns of it, because until then
    // only the autorelease pool holds it. The selector's type is deduced from add, while EventType
    // has to be named by the caller to choose the matching instance of on.
    WidgetListener* listener = keepListener(L, widget, key);
    (widget->*add)(listener, static_cast<Selector>(&WidgetListener::on<EventType>));
    return 0;
}

int addTouchEventListener(lua_State* L)
{
    // This key differs from those of the specific widget events, so for example a slider can hold
    // a touch listener and a slider listener at the same time.
    return addWidgetListener<Widget, ui::TouchEventType>(L, "Widget", "addTouchEventListener", "widgetTouchEvent",
                                                         &Widget::addTouchEventListener);
}

int addEventListenerCheckBox(lua_State* L)
{
    return addWidgetListener<CheckBox, ui::CheckBoxEventType>(
        L, "CheckBox", "addEventListenerCheckBox", "checkBoxEventListener", &CheckBox::addEventListenerCheckBox);
}

int addEventListenerSlider(lua_State* L)
{
    return addWidgetListener<Slider, ui::SliderEventType>(L, "Slider", "addEventListenerSlider", "sliderEventListener",
                                                          &Slider::addEventListenerSlider);
}

int addEventListenerTextField(lua_State* L)
{
    return addWidgetListener<TextField, ui::TextFiledEventType>(
        L, "TextField", "addEventListenerTextField", "textfieldEventListener", &TextField::addEventListenerTextField);
}

int addEventListenerPageView(lua_State* L)
{
    return addWidgetListener<PageView, ui::PageViewEventType>(
        L, "PageView", "addEventListenerPageView", "pageViewEventListener", &PageView::addEventListenerPageView);
}

int addEventListenerScrollView(lua_State* L)
{
    return addWidgetListener<ScrollView, ui::ScrollviewEventType>(L, "ScrollView", "addEventListenerScrollView",
                                                                  "scrollViewEventListener",
                                                                  &ScrollView::addEventListenerScrollView);
}

int addEventListenerListView(lua_State* L)
{
    return addWidgetListener<ListView, ui::ListViewEventType>(
        L, "ListView", "addEventListenerListView", "listViewEventListener", &ListView::addEventListenerListView);
}

// A new wrapper for the function at `functionIndex`.
LuaArmatureWrapper* wrapperFor(lua_State* L, int functionIndex)
{
    // A wrapper has a single handler for all three of its callbacks, so each registration makes
    // its own. The function is at 2 for the animation setters and at 3 or 5 for the loader,
    // depending on the form.
    LuaArmatureWrapper* wrapper = LuaArmatureWrapper::create();
    wrapper->setHandler(toluafix_ref_function(L, functionIndex, 0));
    return wrapper;
}

int setMovementEventCallFunc(lua_State* L)
{
    auto* animation = checkObjectAndFunction<VLArmatureAnimation>(L, "VLArmatureAnimation", "setMovementEventCallFunc");
    LuaArmatureWrapper* wrapper = wrapperFor(L, 2);
    // The movement and frame wrappers have separate keys, so setting one callback leaves the
    // other's wrapper alive.
    keepAdapter(animation, wrapper, "moveEvent");
    animation->setMovementEventCallFunc(
        wrapper, static_cast<extension::SEL_MovementEventCallFunc>(&LuaArmatureWrapper::movementEventCallback));
    return 0;
}

int setFrameEventCallFunc(lua_State* L)
{
    auto* animation = checkObjectAndFunction<VLArmatureAnimation>(L, "VLArmatureAnimation", "setFrameEventCallFunc");
    LuaArmatureWrapper* wrapper = wrapperFor(L, 2);
    keepAdapter(animation, wrapper, "frameEvent");
    animation->setFrameEventCallFunc(
        wrapper, static_cast<extension::SEL_FrameEventCallFunc>(&LuaArmatureWrapper::frameEventCallback));
    return 0;
}

int setTimelineFrameEventCallFunc(lua_State* L)
{
    auto* timeline = checkObjectAndFunction<ActionTimeline>(L, "ActionTimeline", "setFrameEventCallFunc");
    LuaActionTimelineWrapper* wrapper = LuaActionTimelineWrapper::create();
    wrapper->setHandler(toluafix_ref_function(L, 2, 0));
    // The key is the same as for an armature animation's frame wrapper, but the two cannot collide
    // because it is looked up in the timeline's own dictionary.
    keepAdapter(timeline, wrapper, "frameEvent");
    timeline->setFrameEventCallFunc(
        wrapper, static_cast<studio::timeline::SEL_FrameEventCallFunc>(&LuaActionTimelineWrapper::frameEventCallback));
    return 0;
}

int clearTimelineFrameEventCallFunc(lua_State* L)
{
    const char* name = "clearFrameEventCallFunc";
    tolua_Error error;
    if (!tolua_isusertype(L, 1, "ActionTimeline", 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        raiseStudioArgumentError(L, name, &error);
        return 0;
    }
    auto* timeline = static_cast<ActionTimeline*>(checkSelf(L, name));
    // The timeline drops its callback before the wrapper leaves the dictionary; in the other order
    // it could briefly point at a wrapper that has already been released.
    timeline->clearFrameEventCallFunc();
    // There is no dictionary if nothing was ever registered on this timeline, and clearing is then
    // still a valid call.
    if (VLDictionary* dict = timeline->getScriptObjectDict()) {
        dict->removeObjectForKey("frameEvent");
    }
    return 0;
}

// Each of the first count arguments after self names a file inside the search folders.
void checkFileArguments(lua_State* L, int count)
{
    // Index 1 is the manager. A count of 3 covers indexes 2 to 4 and a count of 1 just index 2, so
    // the function behind them is not read as a file name.
    for (int index = 2; index < 2 + count; ++index) {
        if (!vela_script_file_allowed(lua_tostring(L, index))) {
            vela_binding_error(L, "addArmatureFileInfoAsync: a file argument names no file inside the resources");
        }
    }
}

// (manager, config, function) or (manager, image, plist, config, function).
// The wrapper is autoreleased: the loader holds it until it reports.
int addArmatureFileInfoAsync(lua_State* L)
{
    const char* name = "addArmatureFileInfoAsync";
    // Progress is one float, the same signature as a scheduler selector, which is why the loader's
    // callback has that type.
    const auto callback = static_cast<SEL_SCHEDULE>(&LuaArmatureWrapper::addArmatureFileInfoAsyncCallback);
    tolua_Error error;
    // The long form is tried first. For (manager, config, function) it fails at index 3, where a
    // function stands instead of a string, and the short form is tried next. If that fails too, it
    // has overwritten error, so the message describes the short form.
    if (matchesObjectStringsFunction(L, "VLArmatureDataManager", 3, &error)) {
        checkFileArguments(L, 3);
        auto* manager = static_cast<VLArmatureDataManager*>(checkSelf(L, name));
        manager->addArmatureFileInfoAsync(lua_tostring(L, 2), lua_tostring(L, 3), lua_tostring(L, 4), wrapperFor(L, 5),
                                          callback);
        return 0;
    }
    if (!matchesObjectStringsFunction(L, "VLArmatureDataManager", 1, &error)) {
        raiseStudioArgumentError(L, name, &error);
        return 0;
    }
    // File names are checked before wrapperFor stores the function and before the load is started.
    checkFileArguments(L, 1);
    auto* manager = static_cast<VLArmatureDataManager*>(checkSelf(L, name));
    manager->addArmatureFileInfoAsync(lua_tostring(L, 2), wrapperFor(L, 3), callback);
    return 0;
}

LayoutParameter* checkParameter(lua_State* L, int argumentCount, const char* name)
{
    tolua_Error error;
    // argumentCount includes self: setMargin passes 2, so a table must be at 2 and nothing at 3;
    // getMargin passes 1, so nothing may be at 2. The table is tested before the class, so if both
    // are wrong the class check writes error last and the report names argument 1.
    const bool tableArgument = argumentCount < 2 || tolua_istable(L, 2, 0, &error);
    if (!tolua_isusertype(L, 1, "LayoutParameter", 0, &error) || !tableArgument ||
        !tolua_isnoobj(L, argumentCount + 1, &error)) {
        raiseStudioArgumentError(L, name, &error);
        return nullptr;
    }
    return static_cast<LayoutParameter*>(checkSelf(L, name));
}

float marginField(lua_State* L, const char* field)
{
    lua_getfield(L, 2, field);
    tolua_Error error;
    // Only a value that counts as a number can fail the range check; one of another type, like a
    // missing field, becomes 0 below. So {left = 5, top = true} gives 5 for left and 0 for top.
    if (lua_isnumber(L, -1) && !vela_isnumber<float>(L, -1, 0, &error)) {
        lua_pushfstring(L, "setMargin: the margin's %s is no number in range", field);
        vela_binding_error(L, lua_tostring(L, -1));
    }
    const float value = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
    lua_pop(L, 1);
    return value;
}

int setMargin(lua_State* L)
{
    // The table describes the whole margin and is not merged with the old one: {left = 5} sets the
    // other three sides to 0. All four fields are read before the parameter is changed.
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
    // The script gets a fresh table with copies of the numbers. Changing it does not move anything
    // until it is passed to setMargin, which reads the same four field names.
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

// Unlike a wrapper around an earlier function, this replaces any entry of the same name. rawset
// writes into the class table directly, bypassing its metamethods. The last pop removes either the
// table or the nil pushed for an unknown class.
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

// Has to run after the classes themselves are registered, because extend silently skips a class
// whose table is not there yet.
int register_all_vela_studio_manual(lua_State* L)
{
    using namespace vela;
    extend(L, "Widget", "addTouchEventListener", addTouchEventListener);
    extend(L, "CheckBox", "addEventListenerCheckBox", addEventListenerCheckBox);
    extend(L, "Slider", "addEventListenerSlider", addEventListenerSlider);
    extend(L, "TextField", "addEventListenerTextField", addEventListenerTextField);
    extend(L, "PageView", "addEventListenerPageView", addEventListenerPageView);
    extend(L, "ScrollView", "addEventListenerScrollView", addEventListenerScrollView);
    extend(L, "ListView", "addEventListenerListView", addEventListenerListView);
    extend(L, "VLArmatureAnimation", "setMovementEventCallFunc", setMovementEventCallFunc);
    extend(L, "VLArmatureAnimation", "setFrameEventCallFunc", setFrameEventCallFunc);
    extend(L, "VLArmatureDataManager", "addArmatureFileInfoAsync", addArmatureFileInfoAsync);
    extend(L, "ActionTimeline", "setFrameEventCallFunc", setTimelineFrameEventCallFunc);
    extend(L, "ActionTimeline", "clearFrameEventCallFunc", clearTimelineFrameEventCallFunc);
    extend(L, "LayoutParameter", "setMargin", setMargin);
    extend(L, "LayoutParameter", "getMargin", getMargin);
    return 0;
}
