#pragma once

extern "C" {
#include <lua.h>
}

namespace vela {

// Gives script functions that are handed to native code as plain numbers a
// bridge id, with a retain count, in two registry tables of the state
// ("lua_bridge_function_id": function -> id, "lua_bridge_function_id_retain":
// id -> count). A retained function stays referenced for the life of the
// state. Main thread only.
class VLLuaBridge {
public:
    // `functionIndex` is any valid index of the function (negative ones count
    // from the top before the call pushes anything). Returns the function's id (the same for the same function)
    // and writes its new retain count through retainCountReturn (when set).
    static int retainLuaFunction(lua_State* L, int functionIndex, int* retainCountReturn);

private:
    static int s_newFunctionId;
};

}  // namespace vela
