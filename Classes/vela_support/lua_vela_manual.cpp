/*
 * Puts (x, y) number forms in front of setters in the script class tables. For each setter,
 * register_all_vela_manual calls overload, which moves the function already in the table into an
 * upvalue of a numberForm closure. At call time numberForm either applies the two numbers itself
 * or hands the arguments on to that earlier function. The class tables must therefore be filled
 * before registration, or the closure has no function to fall back on.
 */
#include "vela_support/lua_vela_manual.h"

#include "actions/VLActionGrid3D.h"
#include "base_nodes/VLNode.h"
#include "vela_support/LuaBindingSupport.h"

extern "C" {
#include <lauxlib.h>
}

namespace vela {
namespace {

// Upvalues of a number form: 1 the generated form, 2 the class name, 3 the
// script function's name.
template <typename T, void (*Apply)(T*, float, float)>
int numberForm(lua_State* L)
{
    // The count includes self: (node, 3, 4) has three arguments and goes on, (node, point) has two
    // and is forwarded. lua_isnumber also accepts a string that reads as a number.
    if (lua_gettop(L) != 3 || !lua_isnumber(L, 2) || !lua_isnumber(L, 3)) {
        lua_pushvalue(L, lua_upvalueindex(1));
        // lua_call expects the function below its arguments. With two arguments the top is now 3,
        // so 2 are passed, and afterwards the stack holds just the results.
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
        return lua_gettop(L);
    }
    const char* className = lua_tostring(L, lua_upvalueindex(2));
    const char* name = lua_tostring(L, lua_upvalueindex(3));
    tolua_Error error;
    if (!tolua_isusertype(L, 1, className, 0, &error) || !vela_isnumber<float>(L, 2, 0, &error) ||
        !vela_isnumber<float>(L, 3, 0, &error)) {
        lua_pushfstring(L, "#ferror in function '%s'.", name);
        tolua_error(L, lua_tostring(L, -1), &error);
        return 0;
    }
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (!self) {
        lua_pushfstring(L, "invalid 'self' in function '%s'", name);
        tolua_error(L, lua_tostring(L, -1), nullptr);
        return 0;
    }
    Apply(self, static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)));
    return 0;
}

// Replaces class.name with fn, which gets the previous function as upvalue.
void overload(lua_State* L, const char* className, const char* name, lua_CFunction fn)
{
    luaL_getmetatable(L, className);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, name);
    // The name is pushed twice: rawget consumes the upper copy and leaves the previous function as
    // upvalue 1, while the lower one waits as the key of the final rawset.
    lua_pushstring(L, name);
    lua_rawget(L, -3);
    lua_pushstring(L, className);
    lua_pushstring(L, name);
    lua_pushcclosure(L, fn, 3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void nodeAnchor(VLNode* node, float x, float y)
{
    node->setAnchorPoint(VLPoint(x, y));
}

void nodeSize(VLNode* node, float width, float height)
{
    node->setContentSize(VLSize(width, height));
}

template <typename Effect>
void effectPosition(Effect* effect, float x, float y)
{
    effect->setPosition(VLPoint(x, y));
}

int isIOS64bit(lua_State* L)
{
    tolua_Error error;
    if (!tolua_isusertype(L, 1, "VLApplication", 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        tolua_error(L, "#ferror in function 'isIOS64bit'.", &error);
        return 0;
    }
    if (!tolua_tousertype(L, 1, nullptr)) {
        tolua_error(L, "invalid 'self' in function 'isIOS64bit'", nullptr);
        return 0;
    }
    // This client never runs as a 64-bit phone or tablet process.
    lua_pushboolean(L, 0);
    return 1;
}

void extendApplication(lua_State* L)
{
    luaL_getmetatable(L, "VLApplication");
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "isIOS64bit");
        lua_pushcfunction(L, isIOS64bit);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

}  // namespace
}  // namespace vela

int register_all_vela_manual(lua_State* L)
{
    using namespace vela;
    overload(L, "VLNode", "setAnchorPoint", numberForm<VLNode, nodeAnchor>);
    overload(L, "VLNode", "setContentSize", numberForm<VLNode, nodeSize>);
    overload(L, "VLLens3D", "setPosition", numberForm<VLLens3D, effectPosition<VLLens3D>>);
    overload(L, "VLRipple3D", "setPosition", numberForm<VLRipple3D, effectPosition<VLRipple3D>>);
    overload(L, "VLTwirl", "setPosition", numberForm<VLTwirl, effectPosition<VLTwirl>>);
    extendApplication(L);
    return 0;
}
