/*
 * Numbers Lua functions and counts how often each was retained, keeping both tables in the
 * registry so that they survive between calls.
 */
#include "vela_support/VLLuaBridge.h"

namespace vela {

// Shared by every state and incremented before use, so the first id is 1 and 0 can mean "not
// found".
int VLLuaBridge::s_newFunctionId = 0;

namespace {

// Pushes registry[key], made on first use.
void pushBridgeTable(lua_State* L, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, key);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

}  // namespace

// With five values on the stack, index -1 becomes 5 and still names the function after the tables
// are pushed.
int VLLuaBridge::retainLuaFunction(lua_State* L, int functionIndex, int* retainCountReturn)
{
    // Absolute before the two tables go on top; pseudo-indexes stay as they are.
    const int function =
        functionIndex < 0 && functionIndex > LUA_REGISTRYINDEX ? lua_gettop(L) + functionIndex + 1 : functionIndex;
    pushBridgeTable(L, "lua_bridge_function_id");
    pushBridgeTable(L, "lua_bridge_function_id_retain");
    // stack: ids retains
    lua_pushvalue(L, function);
    lua_rawget(L, -3);
    int id = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 1);
    if (id == 0) {
        id = ++s_newFunctionId;
        lua_pushvalue(L, function);
        lua_pushinteger(L, id);
        // Key and value now lie above both tables, which puts the ids at -4.
        lua_rawset(L, -4);
    }
    lua_rawgeti(L, -1, id);
    const int count = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) + 1 : 1;
    lua_pop(L, 1);
    lua_pushinteger(L, count);
    lua_rawseti(L, -2, id);
    // Leaves the stack as the caller had it.
    lua_pop(L, 2);
    if (retainCountReturn) {
        *retainCountReturn = count;
    }
    return id;
}

}  // namespace vela
