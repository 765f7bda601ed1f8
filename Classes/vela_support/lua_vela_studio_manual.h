#pragma once

#include "cocoa/VLObject.h"

extern "C" {
#include <lua.h>
}

namespace vela {

// Turns a widget's event callback into a call of a script handler on the
// default engine's stack: (sender as "VLObject", event type). A handler of 0
// ignores calls. The widget keeps the listener in its script-object
// dictionary; registering again replaces (and releases) the old listener.
// Main thread only.
class LuaStudioEventListener : public VLObject {
public:
    // Autoreleased.
    static LuaStudioEventListener* create();

    void setHandler(int value) { handler = value; }
    int getHandler() const { return handler; }
    virtual void eventCallbackFunc(VLObject* sender, int eventType);

protected:
    LuaStudioEventListener() = default;

private:
    int handler = 0;
};

}  // namespace vela

// Hand-written additions to the UI script classes: Widget:addTouchEventListener,
// CheckBox:addEventListenerCheckBox (both (object, function)) and
// LayoutParameter:setMargin / getMargin with a {left, top, right, bottom}
// table (a missing field counts 0).
int register_all_vela_studio_manual(lua_State* L);
