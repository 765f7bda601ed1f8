#pragma once

#include "script_support/VLScriptSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace vela::test {

// A script engine that records what the engine tells it. `calls` lists the
// events as short texts ("removeObject", "removeHandler 7", "notification
// Name", "callFunc", "menuItem", "reallocate 7 -> 100", ...); `destroyed` counts
// destructions into the caller's counter. Reallocated handles count up from
// 100; callback-action events also keep their action and argument.
class FakeScriptEngine : public VLScriptEngineProtocol {
public:
    explicit FakeScriptEngine(VLScriptType type = kScriptTypeLua, int* destroyed = nullptr)
        : type(type), destroyed(destroyed)
    {}
    ~FakeScriptEngine() override
    {
        if (destroyed) {
            ++*destroyed;
        }
    }

    VLScriptType getScriptType() override { return type; }
    void removeScriptObjectByVLObject(VLObject* object) override { removedObjects.push_back(object); }
    void removeScriptHandler(int handler) override { calls.push_back("removeHandler " + std::to_string(handler)); }
    int reallocateScriptHandler(int handler) override
    {
        calls.push_back("reallocate " + std::to_string(handler) + " -> " + std::to_string(nextHandler));
        return nextHandler++;
    }
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(VLNode*, int) override { return 0; }
    int executeMenuItemEvent(VLMenuItem*) override
    {
        calls.push_back("menuItem");
        return 0;
    }
    int executeNotificationEvent(int, const char* name) override
    {
        calls.push_back(std::string("notification ") + name);
        return 0;
    }
    int executeCallFuncActionEvent(VLCallFunc* action, VLObject* target) override
    {
        calls.push_back("callFunc");
        callFuncEvents.push_back({action, target});
        return 0;
    }
    int executeSchedule(int, float, VLNode*) override { return 0; }
    int executeLayerTouchesEvent(VLLayer*, int, VLSet*) override { return 0; }
    int executeLayerTouchEvent(VLLayer*, int, VLTouch*) override { return 0; }
    int executeLayerKeypadEvent(VLLayer*, int) override { return 0; }
    int executeAccelerometerEvent(VLLayer*, VLAcceleration*) override { return 0; }
    int executeEvent(int, const char*, VLObject*, const char*) override { return 0; }
    bool handleAssert(const char*) override { return false; }
    bool parseConfig(ConfigType, const std::string&) override { return false; }

    std::vector<std::string> calls;
    std::vector<VLObject*> removedObjects;
    // The action and the argument of each callback-action event.
    std::vector<std::pair<VLCallFunc*, VLObject*>> callFuncEvents;

private:
    VLScriptType type;
    int* destroyed;
    int nextHandler = 100;
};

}  // namespace vela::test
