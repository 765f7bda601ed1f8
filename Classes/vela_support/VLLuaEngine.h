#pragma once

#include "script_support/VLScriptSupport.h"
#include "vela_support/VLLuaStack.h"

namespace vela::extension {
class VLTableView;
}

namespace vela {

// The Lua script engine: installed in VLScriptEngineManager, it turns each
// script-registered engine event into a call of the registered function
// through its VLLuaStack (arguments pushed in a fixed order, the handler
// called, the stack emptied). One process-wide default instance; deleting
// it (the manager does when another engine is installed or it is removed)
// closes its interpreter state, and the next defaultEngine() builds a new
// one. Callbacks from engine objects reach scripts only through installed(),
// so an event after the engine was removed builds no stray engine. Main
// thread only.
class VLLuaEngine : public VLScriptEngineProtocol {
public:
    // The default engine, made (with its stack and state) on first use; null
    // when its state cannot be made.
    static VLLuaEngine* defaultEngine();
    // The script engine manager's engine if it is this Lua engine, else null.
    static VLLuaEngine* installed();
    ~VLLuaEngine() override;

    VLLuaStack* getLuaStack() const { return stack; }
    virtual void addSearchPath(const char* path);
    virtual void addLuaLoader(lua_CFunction fn);

    VLScriptType getScriptType() override { return kScriptTypeLua; }
    void removeScriptObjectByVLObject(VLObject* object) override;
    void removeScriptHandler(int handler) override;
    int reallocateScriptHandler(int handler) override;
    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    int executeGlobalFunction(const char* functionName) override;

    // "enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup".
    int executeNodeEvent(VLNode* node, int event) override;
    // The item's tag, the item.
    int executeMenuItemEvent(VLMenuItem* menuItem) override;
    // The notification's name.
    int executeNotificationEvent(int handler, const char* name) override;
    // The target as a VLNode, or no argument.
    int executeCallFuncActionEvent(VLCallFunc* action, VLObject* target = nullptr) override;
    // dt.
    int executeSchedule(int handler, float dt, VLNode* node = nullptr) override;
    // The phase name, then one table {x1, y1, id1, x2, y2, id2, ...}.
    int executeLayerTouchesEvent(VLLayer* layer, int eventType, VLSet* touches) override;
    // The phase name, x, y.
    int executeLayerTouchEvent(VLLayer* layer, int eventType, VLTouch* touch) override;
    // "backClicked" or "menuClicked".
    int executeLayerKeypadEvent(VLLayer* layer, int eventType) override;
    // x, y, z, timestamp.
    int executeAccelerometerEvent(VLLayer* layer, VLAcceleration* acceleration) override;
    // The name, then the object (as typeName, or "VLObject") when there is one.
    int executeEvent(int handler, const char* eventName, VLObject* object = nullptr,
                     const char* typeName = nullptr) override;
    // Each element by its kind: VLInteger, VLString, VLDouble, VLFloat, VLBool,
    // else the object as "VLObject".
    int executeEventWithArgs(int handler, VLArray* args) override;

    // The table view's handler for kind (kScrollViewScroll .. kNumberOfCellsInTableView)
    // with the view, and the cell (value) or the index (value points to it) where
    // the kind has one; the data-source kinds collect their results, last result
    // first. 0 without a view or a handler, or for a kind outside these.
    int executeTableViewEvent(int kind, extension::VLTableView* view, void* value = nullptr,
                              VLArray* results = nullptr);

    bool handleAssert(const char* message) override;
    // Hands the text to the script's "__onParseConfig"; false without one.
    bool parseConfig(ConfigType type, const std::string& text) override;

private:
    VLLuaEngine() = default;
    bool init();
    // Calls the handler with what was pushed and empties the stack.
    int callHandler(int handler, int numArgs);

    static VLLuaEngine* m_defaultEngine;
    VLLuaStack* stack = nullptr;
};

}  // namespace vela
