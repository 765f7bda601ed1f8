/*
 * Turns engine events into calls of Lua functions that scripts registered as numeric handlers. An
 * event method looks up its handler, checks its input, pushes the arguments in order and then runs
 * the handler through the shared VLLuaStack. Many go through callHandler, which also cleans the
 * stack; the table view, argument array and config calls go to the stack directly. A result of 0
 * also stands for "nothing was called".
 */
#include "vela_support/VLLuaEngine.h"

#include "GUI/VLScrollView/VLTableView.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLSet.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "menu_nodes/VLMenuItem.h"
#include "platform/VLAccelerometerDelegate.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"

extern "C" {
#include <lauxlib.h>
}

namespace vela {

// Set before init() runs and cleared by the destructor, so it does not outlive the engine it
// points to.
VLLuaEngine* VLLuaEngine::m_defaultEngine = nullptr;

namespace {

// Null marks an event scripts are not told about; executeNodeEvent then calls nothing.
const char* nodeEventName(int event)
{
    switch (event) {
    case kVLNodeOnEnter:
        return "enter";
    case kVLNodeOnExit:
        return "exit";
    case kVLNodeOnEnterTransitionDidFinish:
        return "enterTransitionFinish";
    case kVLNodeOnExitTransitionDidStart:
        return "exitTransitionStart";
    case kVLNodeOnCleanup:
        return "cleanup";
    default:
        return nullptr;
    }
}

// Shared by the single-touch and multi-touch events, so both report the same phase names. Null
// makes them skip the call.
const char* touchPhaseName(int phase)
{
    switch (phase) {
    case kVLTouchEventBegan:
        return "began";
    case kVLTouchEventMoved:
        return "moved";
    case kVLTouchEventEnded:
        return "ended";
    case kVLTouchEventCancelled:
        return "cancelled";
    default:
        return nullptr;
    }
}

// A layer without a registered entry gives 0, the same value as no handler, so callers need one
// test for both.
int entryHandler(const VLScriptHandlerEntry* entry)
{
    return entry ? entry->getHandler() : 0;
}

// Touches are stored in view coordinates; scripts receive them converted to the director's GL
// coordinates.
VLPoint touchInGL(VLTouch* touch)
{
    return VLDirector::sharedDirector()->convertToGL(touch->getLocationInView());
}

}  // namespace

VLLuaEngine* VLLuaEngine::defaultEngine()
{
    // When init() fails, the delete below resets the pointer, so this call returns null and the
    // next one tries again.
    if (!m_defaultEngine) {
        m_defaultEngine = new VLLuaEngine();
        if (!m_defaultEngine->init()) {
            delete m_defaultEngine;  // clears m_defaultEngine
        }
    }
    return m_defaultEngine;
}

VLLuaEngine* VLLuaEngine::installed()
{
    // The cast gives null both for no engine and for an engine of another kind. It does not go
    // through defaultEngine(), which would create one.
    return dynamic_cast<VLLuaEngine*>(VLScriptEngineManager::sharedManager()->getScriptEngine());
}

bool VLLuaEngine::init()
{
    // The engine owns this reference. It is stored before init() so that the destructor releases
    // it on failure too.
    stack = new VLLuaStack();
    return stack->init();
}

VLLuaEngine::~VLLuaEngine()
{
    vlReleaseNull(stack);
    // Compared before clearing, so that only the engine the pointer names can reset it.
    if (m_defaultEngine == this) {
        m_defaultEngine = nullptr;
    }
}

void VLLuaEngine::addSearchPath(const char* path)
{
    stack->addSearchPath(path);
}

void VLLuaEngine::addLuaLoader(lua_CFunction fn)
{
    stack->addLuaLoader(fn);
}

void VLLuaEngine::removeScriptObjectByVLObject(VLObject* object)
{
    stack->removeScriptObjectByVLObject(object);
}

void VLLuaEngine::removeScriptHandler(int handler)
{
    stack->removeScriptHandler(handler);
}

int VLLuaEngine::reallocateScriptHandler(int handler)
{
    const int result = stack->reallocateScriptHandler(handler);
    stack->clean();
    return result;
}

int VLLuaEngine::executeString(const char* codes)
{
    const int result = stack->executeString(codes);
    stack->clean();
    return result;
}

int VLLuaEngine::executeScriptFile(const char* filename)
{
    const int result = stack->executeScriptFile(filename);
    stack->clean();
    return result;
}

int VLLuaEngine::executeGlobalFunction(const char* functionName)
{
    const int result = stack->executeGlobalFunction(functionName);
    stack->clean();
    return result;
}

// Exactly numArgs values must already be pushed, first argument first. The result is taken before
// clean() discards what the stack still holds.
int VLLuaEngine::callHandler(int handler, int numArgs)
{
    const int result = stack->executeFunctionByHandler(handler, numArgs);
    stack->clean();
    return result;
}

int VLLuaEngine::executeNodeEvent(VLNode* node, int event)
{
    const int handler = node ? node->getScriptHandler() : 0;
    const char* name = nodeEventName(event);
    // Checked before anything is pushed, because an early return does not clean the stack. The
    // other event methods keep the same order.
    if (!handler || !name) {
        return 0;
    }
    stack->pushString(name);
    return callHandler(handler, 1);
}

int VLLuaEngine::executeMenuItemEvent(VLMenuItem* menuItem)
{
    const int handler = menuItem ? menuItem->getScriptTapHandler() : 0;
    if (!handler) {
        return 0;
    }
    stack->pushInt(menuItem->getTag());
    stack->pushVLObject(menuItem, "VLMenuItem");
    return callHandler(handler, 2);
}

int VLLuaEngine::executeNotificationEvent(int handler, const char* name)
{
    // Negative handlers are refused here as well as 0.
    if (handler <= 0) {
        return 0;
    }
    stack->pushString(name);
    return callHandler(handler, 1);
}

int VLLuaEngine::executeCallFuncActionEvent(VLCallFunc* action, VLObject* target)
{
    const int handler = action ? action->getScriptHandler() : 0;
    if (!handler) {
        return 0;
    }
    // The script function then runs without arguments and sees nil for its first parameter.
    if (!target) {
        return callHandler(handler, 0);
    }
    stack->pushVLObject(target, "VLNode");
    return callHandler(handler, 1);
}

// The node is unused; the handler alone decides which function runs.
int VLLuaEngine::executeSchedule(int handler, float dt, VLNode*)
{
    if (!handler) {
        return 0;
    }
    stack->pushFloat(dt);
    return callHandler(handler, 1);
}

int VLLuaEngine::executeLayerTouchesEvent(VLLayer* layer, int eventType, VLSet* touches)
{
    const int handler = layer ? entryHandler(layer->getScriptTouchHandlerEntry()) : 0;
    const char* phase = touchPhaseName(eventType);
    if (!handler || !phase || !touches) {
        return 0;
    }
    stack->pushString(phase);
    lua_State* L = stack->getLuaState();
    // Built on the raw state as one flat array, so the number of touches does not change the
    // number of arguments: it stays at two.
    lua_newtable(L);
    // Lua arrays start at 1. With two touches the first fills 1 to 3 and the second 4 to 6, so a
    // script steps through the table by three.
    int index = 1;
    for (VLObject* member : *touches) {
        // The cast is unchecked: the set must hold nothing but VLTouch objects.
        VLTouch* touch = static_cast<VLTouch*>(member);
        const VLPoint point = touchInGL(touch);
        lua_pushnumber(L, point.x);
        // The table is at -2 while the value lies on top; storing pops the value, which brings the
        // table back to -1 for the next one.
        lua_rawseti(L, -2, index++);
        lua_pushnumber(L, point.y);
        lua_rawseti(L, -2, index++);
        lua_pushinteger(L, touch->getID());
        lua_rawseti(L, -2, index++);
    }
    return callHandler(handler, 2);
}

int VLLuaEngine::executeLayerTouchEvent(VLLayer* layer, int eventType, VLTouch* touch)
{
    const int handler = layer ? entryHandler(layer->getScriptTouchHandlerEntry()) : 0;
    const char* phase = touchPhaseName(eventType);
    if (!handler || !phase || !touch) {
        return 0;
    }
    // Unlike the multi-touch event, this passes the coordinates as separate arguments and leaves
    // out the touch id.
    const VLPoint point = touchInGL(touch);
    stack->pushString(phase);
    stack->pushFloat(point.x);
    stack->pushFloat(point.y);
    return callHandler(handler, 3);
}

int VLLuaEngine::executeLayerKeypadEvent(VLLayer* layer, int eventType)
{
    const int handler = layer ? entryHandler(layer->getScriptKeypadHandlerEntry()) : 0;
    // Any other key event leaves the name null and reaches no script.
    const char* name = eventType == kTypeBackClicked   ? "backClicked"
                       : eventType == kTypeMenuClicked ? "menuClicked"
                                                       : nullptr;
    if (!handler || !name) {
        return 0;
    }
    stack->pushString(name);
    return callHandler(handler, 1);
}

int VLLuaEngine::executeAccelerometerEvent(VLLayer* layer, VLAcceleration* acceleration)
{
    const int handler = layer ? entryHandler(layer->getScriptAccelerateHandlerEntry()) : 0;
    if (!handler || !acceleration) {
        return 0;
    }
    stack->pushFloat(static_cast<float>(acceleration->x));
    stack->pushFloat(static_cast<float>(acceleration->y));
    stack->pushFloat(static_cast<float>(acceleration->z));
    stack->pushFloat(static_cast<float>(acceleration->timestamp));
    return callHandler(handler, 4);
}

int VLLuaEngine::executeEvent(int handler, const char* eventName, VLObject* object, const char* typeName)
{
    if (!handler) {
        return 0;
    }
    stack->pushString(eventName);
    // Without an object the handler gets one argument, not a second one that is nil.
    if (!object) {
        return callHandler(handler, 1);
    }
    stack->pushVLObject(object, typeName ? typeName : "VLObject");
    return callHandler(handler, 2);
}

// A null array calls nothing, while an empty one calls the handler without arguments. The extra
// slot asked for below leaves room for the function itself.
int VLLuaEngine::executeEventWithArgs(int handler, VLArray* args)
{
    if (!args) {
        return 0;
    }
    // The interpreter guarantees only a few free slots: make room first.
    if (!lua_checkstack(stack->getLuaState(), static_cast<int>(args->count()) + 1)) {
        VLLog("[LUA ERROR] too many arguments (%u) for a script handler", args->count());
        return 0;
    }
    int count = 0;
    // One value is pushed per element, in array order, so count ends as the number of arguments.
    for (unsigned int i = 0; i < args->count(); ++i, ++count) {
        VLObject* arg = args->objectAtIndex(i);
        if (auto* integer = dynamic_cast<VLInteger*>(arg)) {
            stack->pushInt(integer->getValue());
        } else if (auto* text = dynamic_cast<VLString*>(arg)) {
            stack->pushString(text->getCString());
        } else if (auto* number = dynamic_cast<VLDouble*>(arg)) {
            // The value passes through float, so large whole numbers are rounded: 16777217 arrives
            // as 16777216.
            stack->pushFloat(static_cast<float>(number->getValue()));
        } else if (auto* single = dynamic_cast<VLFloat*>(arg)) {
            stack->pushFloat(single->getValue());
        } else if (auto* flag = dynamic_cast<VLBool*>(arg)) {
            stack->pushBoolean(flag->getValue());
        } else {
            // Also reached by a null element, since every cast above fails for it.
            stack->pushVLObject(arg, "VLObject");
        }
    }
    return stack->executeFunctionByHandler(handler, count);
}

int VLLuaEngine::executeTableViewEvent(int kind, extension::VLTableView* view, void* value, VLArray* results)
{
    using namespace extension;
    const int handler = view ? view->getScriptHandler(kind) : 0;
    // This test and the next compare kinds as ranges, so they depend on the order of the enum
    // values. A new kind must be placed with that in mind.
    if (!handler || kind < kScrollViewScroll || kind > kNumberOfCellsInTableView) {
        return 0;
    }
    // The cell and index kinds read value; without one there is nothing to pass.
    if (!value && kind >= kTableCellTouched && kind <= kTableCellSizeAtIndex) {
        return 0;
    }
    stack->pushVLObject(view, "VLTableView");
    switch (kind) {
    case kScrollViewScroll:
    case kScrollViewZoom:
        return stack->executeFunctionByHandler(handler, 1);
    case kTableCellSizeForIndex:
    case kTableCellSizeAtIndex:
        // For these two kinds value must point to an unsigned int, which is read here during the
        // call.
        stack->pushInt(static_cast<int>(*static_cast<unsigned int*>(value)));
        // kTableCellSizeForIndex asks the script for two results, kTableCellSizeAtIndex for one.
        return stack->executeFunctionReturnArray(handler, 2, kind == kTableCellSizeForIndex ? 2 : 1, results);
    case kNumberOfCellsInTableView:
        return stack->executeFunctionReturnArray(handler, 1, 1, results);
    default:
        // The remaining kinds pass the cell itself in value, not a pointer to an index. The cast
        // from void* cannot check this, so the caller must match value to kind.
        stack->pushVLObject(static_cast<VLTableViewCell*>(value), "VLTableViewCell");
        return stack->executeFunctionByHandler(handler, 2);
    }
}

bool VLLuaEngine::handleAssert(const char* message)
{
    const bool raised = stack->handleAssert(message);
    stack->clean();
    return raised;
}

bool VLLuaEngine::parseConfig(ConfigType type, const std::string& text)
{
    lua_State* L = stack->getLuaState();
    // Read raw: a metamethod a script set on the globals could raise out here.
    lua_pushstring(L, "__onParseConfig");
    // Replaces the key with the value found, so one slot is in use whether or not the function
    // exists.
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    // The function already lies below; its arguments must follow it in call order, the type and
    // then the text.
    stack->pushInt(type);
    stack->pushString(text.c_str(), static_cast<int>(text.size()));
    // A script result of 0 is reported as false, just like a missing function.
    return stack->executeFunction(2) != 0;
}

}  // namespace vela
