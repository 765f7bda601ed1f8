#include "vela_support/VLLuaScriptGuards.h"

#include "platform/VLCommon.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLLuaLibraryBudget.h"
#include "vela_support/VLLuaLimits.h"
#include "vela_support/VLLuaStringMatch.h"

extern "C" {
#include <lauxlib.h>
}

#include <cmath>
#include <cstring>

namespace vela {

namespace {

const char* const kScriptRetains = "vela_script_retains";
// unpack pushes at most this many values (the interpreter's own C stack cap).
constexpr double kMaxUnpacked = 8000;

// The engine object of argument 1, which must be a live script object.
VLObject* liveObject(lua_State* L, const char* function)
{
    tolua_Error error{};
    if (!vela_isobject(L, 1, "VLObject", &error)) {
        lua_pushfstring(L, "%s: no live object", function);
        vela_binding_error(L, lua_tostring(L, -1));
    }
    return static_cast<VLObject*>(tolua_tousertype(L, 1, nullptr));
}

// Pushes the table of script retains per object.
void pushRetains(lua_State* L)
{
    lua_pushstring(L, kScriptRetains);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, kScriptRetains);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

// Adds delta to the scripts' retains of object; the count before.
int changeRetains(lua_State* L, VLObject* object, int delta)
{
    pushRetains(L);
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    const int count = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    lua_pushlightuserdata(L, object);
    if (count + delta > 0) {
        lua_pushinteger(L, count + delta);
    } else {
        lua_pushnil(L);
    }
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return count;
}

int scriptRetain(lua_State* L)
{
    VLObject* object = liveObject(L, "VLObject:retain");
    changeRetains(L, object, 1);
    object->retain();
    return 0;
}

// Gives back one reference the scripts took, now or with the pool.
template <bool later>
int scriptRelease(lua_State* L)
{
    const char* function = later ? "VLObject:autorelease" : "VLObject:release";
    VLObject* object = liveObject(L, function);
    if (changeRetains(L, object, 0) == 0) {
        lua_pushfstring(L, "%s: scripts hold no reference to this object", function);
        vela_binding_error(L, lua_tostring(L, -1));
    }
    changeRetains(L, object, -1);
    if (later) {
        object->autorelease();
        lua_settop(L, 1);
        return 1;
    }
    object->release();
    return 0;
}

// tolua.cast(object, "Class"): the object as the class when it is one.
int checkedCast(lua_State* L)
{
    const char* target = luaL_checkstring(L, 2);
    void* object = lua_isuserdata(L, 1) && !lua_islightuserdata(L, 1) ? tolua_tousertype(L, 1, nullptr) : nullptr;
    if (lua_isnil(L, 1) || (lua_isuserdata(L, 1) && !object)) {
        lua_pushnil(L);
        return 1;
    }
    luaL_getmetatable(L, target);
    const bool known = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!object || !known) {
        lua_pushfstring(L, "tolua.cast: %s to unknown class %s", luaL_typename(L, 1), target);
        vela_binding_error(L, lua_tostring(L, -1));
    }
    tolua_Error error{};
    bool allowed = tolua_isusertype(L, 1, target, 0, &error) != 0;
    if (!allowed && tolua_isusertype(L, 1, "VLObject", 0, &error)) {
        vela_push_instance_check(L, target);
        if (lua_isfunction(L, -1)) {
            lua_pushlightuserdata(L, object);
            lua_call(L, 1, 1);
            allowed = lua_toboolean(L, -1) != 0;
        }
        lua_pop(L, 1);
    }
    if (!allowed) {
        lua_pushfstring(L, "tolua.cast: the object is no %s", target);
        vela_binding_error(L, lua_tostring(L, -1));
    }
    tolua_pushusertype(L, object, target);
    return 1;
}

int checkedUnpack(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    const double first = luaL_optnumber(L, 2, 1);
    const double last = lua_isnoneornil(L, 3) ? static_cast<double>(lua_objlen(L, 1)) : luaL_checknumber(L, 3);
    if (!(first <= last)) {
        return 0;
    }
    if (!(last - first < kMaxUnpacked) || std::fabs(first) > 2e9 || std::fabs(last) > 2e9) {
        vela_binding_error(L, "too many results to unpack");
    }
    const int from = static_cast<int>(first);
    const int to = static_cast<int>(last);
    luaL_checkstack(L, to - from + 1, "too many results to unpack");
    for (int i = from; i <= to; ++i) {
        lua_rawgeti(L, 1, i);
    }
    return to - from + 1;
}

// xpcall(f, handler): the handler ends with the budget.
int guardedXpcall(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    VLLuaLimits::guardHandler(L);
    lua_insert(L, 1);
    const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    lua_pushboolean(L, status == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

// A value type's new makes a value the script would have to delete, which
// it cannot: new makes one the collector frees, as new_local does.
void collectNewValues(lua_State* L)
{
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        if (lua_istable(L, -1)) {
            lua_pushstring(L, "new_local");
            lua_rawget(L, -2);
            if (lua_iscfunction(L, -1)) {
                lua_pushstring(L, "new");
                lua_insert(L, -2);
                lua_rawset(L, -3);
            } else {
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
}

bool isHiddenKey(const char* key)
{
    return key[0] == '.' || std::strcmp(key, "__gc") == 0 || std::strcmp(key, "tolua_ubox") == 0;
}

// Calls upvalue 1 with the arguments; its results.
int forwardToUpvalue(lua_State* L, int results)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, results);
    return lua_gettop(L);
}

// An object's __index: the runtime's, but for the native finalizer, the
// accessors and the other tables the runtime keeps with the class.
int guardedIndex(lua_State* L)
{
    if (lua_type(L, 2) == LUA_TSTRING && isHiddenKey(lua_tostring(L, 2))) {
        lua_pushnil(L);
        return 1;
    }
    return forwardToUpvalue(L, 1);
}

// A field accessor of the class named by upvalue 2: it reads or writes the
// field at the class's offset, so self must be of the class.
int checkedAccessor(lua_State* L)
{
    const char* type = lua_tostring(L, lua_upvalueindex(2));
    tolua_Error error{};
    if (!tolua_isusertype(L, 1, type, 0, &error)) {
        lua_pushfstring(L, "field of %s: 'self' is no %s", type, type);
        vela_binding_error(L, lua_tostring(L, -1));
    }
    return forwardToUpvalue(L, LUA_MULTRET);
}

// Wraps each accessor in the table at -1 for the class named at -4.
void checkAccessors(lua_State* L)
{
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_iscfunction(L, -1)) {
            lua_pushvalue(L, -6);
            lua_pushcclosure(L, checkedAccessor, 2);
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        } else {
            lua_pop(L, 1);
        }
    }
}

// Moves from the class table at -2 to the shadow at -1 what the interpreter
// and the binding runtime read from an object's own metatable: the events,
// the collector and the table of the class's script objects. The finalizer
// and the collector leave the class table, which scripts reach.
void copyObjectFields(lua_State* L)
{
    lua_pushnil(L);
    while (lua_next(L, -3) != 0) {
        const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
        if (std::strncmp(key, "__", 2) == 0 || std::strcmp(key, ".collector") == 0 ||
            std::strcmp(key, "tolua_ubox") == 0) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        } else {
            lua_pop(L, 1);
        }
    }
    // False, not nil: a script's write to the key stays a plain one.
    for (const char* key : {"__gc", ".collector"}) {
        lua_pushstring(L, key);
        lua_pushboolean(L, 0);
        lua_rawset(L, -4);
    }
    lua_pushstring(L, "__index");
    lua_rawget(L, -2);
    if (lua_isfunction(L, -1)) {
        lua_pushcclosure(L, guardedIndex, 1);
        lua_pushstring(L, "__index");
        lua_insert(L, -2);
        lua_rawset(L, -3);
    } else {
        lua_pop(L, 1);
    }
    for (const char* key : {".get", ".set"}) {
        lua_pushstring(L, key);
        lua_rawget(L, -3);
        if (lua_istable(L, -1)) {
            checkAccessors(L);
        }
        lua_pop(L, 1);
    }
}

// Gives the class table named at -2 (the table at -1) its shadow: from now on
// the class's objects carry the shadow as their metatable, and it answers
// getmetatable with the class table.
void shadowClass(lua_State* L)
{
    lua_newtable(L);
    copyObjectFields(L);
    lua_pushstring(L, "__metatable");
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    // The runtime's type checks: the shadow's name, and the class's bases.
    lua_pushvalue(L, -1);
    lua_pushvalue(L, -4);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushstring(L, "tolua_super");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -4);
        lua_rawget(L, -3);
        lua_rawset(L, -3);
    }
    lua_pop(L, 2);
}

void setMethod(lua_State* L, const char* name, lua_CFunction function)
{
    lua_pushstring(L, name);
    lua_pushcfunction(L, function);
    lua_rawset(L, -3);
}

}  // namespace

namespace VLLuaScriptGuards {

void install(lua_State* L)
{
    lua_getglobal(L, "tolua");
    if (lua_istable(L, -1)) {
        setMethod(L, "cast", checkedCast);
        for (const char* name : {"takeownership", "releaseownership", "inherit"}) {
            lua_pushstring(L, name);
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);

    luaL_getmetatable(L, "VLObject");
    if (lua_istable(L, -1)) {
        setMethod(L, "retain", scriptRetain);
        setMethod(L, "release", scriptRelease<false>);
        setMethod(L, "autorelease", scriptRelease<true>);
    }
    lua_pop(L, 1);

    VLLuaStringMatch::install(L);
    lua_pushcfunction(L, checkedUnpack);
    lua_setglobal(L, "unpack");
    lua_pushcfunction(L, guardedXpcall);
    lua_setglobal(L, "xpcall");
    lua_pushnil(L);
    lua_setglobal(L, "newproxy");
    VLLuaLibraryBudget::install(L);
    collectNewValues(L);
    shadowClasses(L);
}

void shadowClasses(lua_State* L)
{
    // The binding's class tables are the registry's string keys whose table
    // maps back to the key; one with a shadow already maps to the shadow,
    // whose __metatable field says so.
    lua_newtable(L);
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        bool isClass = false;
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
            lua_pushvalue(L, -1);
            lua_rawget(L, LUA_REGISTRYINDEX);
            isClass = lua_rawequal(L, -1, -3) != 0;
            lua_pop(L, 1);
            lua_pushstring(L, "__metatable");
            lua_rawget(L, -2);
            isClass = isClass && lua_isnil(L, -1);
            lua_pop(L, 1);
        }
        if (isClass) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        } else {
            lua_pop(L, 1);
        }
    }
    // Apart from the walk: shadowing writes to the registry.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        shadowClass(L);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void forgetRetains(lua_State* L, void* object)
{
    pushRetains(L);
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    const bool held = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (held) {
        VLLog("[LUA ERROR] an object scripts retained was freed under their retain");
        lua_pushlightuserdata(L, object);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

void prepareClose(lua_State* L)
{
    pushRetains(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        auto* object = static_cast<VLObject*>(lua_touserdata(L, -2));
        const int count = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        // Forgotten first: the last release frees it, which looks here.
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, -4);
        for (int left = count; left > 0; --left) {
            object->release();
        }
    }
    lua_pop(L, 1);
}

}  // namespace VLLuaScriptGuards

}  // namespace vela
