#pragma once

extern "C" {
#include <lua.h>
}

#include <functional>
#include <string>

namespace vela {

class VLDictionary;
class VLObject;

// The script global "VLLuaObjcBridge" with callStaticMethod(className,
// methodName, args): calls a named class method of the platform. Here the
// platform's methods are C++ functions registered by name. A method called
// with an argument table is registered as "name:" and receives the table as
// a dictionary (booleans as VLBool, numbers as VLFloat, strings as VLString,
// functions as the VLInteger bridge id of VLLuaBridge; string keys only); a
// method called without one is registered as "name" and receives null. The
// script gets true and the result (VLBool a boolean, VLInteger an integer,
// VLFloat and VLDouble numbers, VLString a string, VLDictionary a table with
// its string or integer keys, null nil, anything else its description
// text; dictionaries nested deeper than the interpreter's stack allows end
// in nil), or false and a code: -1 wrong arguments, -2 no such class, -3 no
// method name, -4 the method threw, -5 no such method. Main thread only.
class VLLuaObjcBridge {
public:
    // Returns an autoreleased result, or null for none.
    typedef std::function<VLObject*(VLDictionary* args)> Method;

    static void registerStaticMethod(const std::string& className, const std::string& selector, Method method);
    static void unregisterClass(const std::string& className);

    // Remembers L and sets the global table.
    static void luaopen_luaoc(lua_State* L);
    // The state the bridge was last opened in; forgotten when it closes.
    static lua_State* getLuaState() { return s_luaState; }
    static void forgetState(lua_State* L);

    static int callObjcStaticMethod(lua_State* L);
    static void pushValue(lua_State* L, VLObject* object);

private:
    static lua_State* s_luaState;
};

}  // namespace vela
