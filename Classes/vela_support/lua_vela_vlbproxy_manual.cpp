/*
 * Opens the generated reader classes, then writes a hand-written setCallback into the proxy's
 * class table. The generated open has to come first, since it provides the table that the raw set
 * needs.
 */
#include "vela_support/lua_vela_vlbproxy_manual.h"

#include "platform/VLCommon.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLBProxy.h"
#include "vela_support/VLLuaScriptGuards.h"

extern "C" {
#include <lauxlib.h>
}

int tolua_VLBReader_open(lua_State* L);

namespace vela {
namespace {

// (proxy, node, function, events): the function is stored as a handler and
// passed on with the events.
int setCallback(lua_State* L)
{
    tolua_Error error;
    VL_RETURN_IF(!tolua_isusertype(L, 1, "VLBProxy", 0, &error), 0, "no proxy");
    auto* proxy = static_cast<VLBProxy*>(tolua_tousertype(L, 1, nullptr));
    VL_RETURN_IF(!proxy, 0, "no proxy");
    VL_RETURN_IF(!tolua_isusertype(L, 2, "VLNode", 0, &error), 0, "no node");
    auto* node = static_cast<VLNode*>(tolua_tousertype(L, 2, nullptr));
    VL_RETURN_IF(!node, 0, "no node");
    VL_RETURN_IF(!lua_isfunction(L, 3), 0, "no handler function");
    // This is the last check, and the function is stored only after it, so a refused call leaves
    // no unused handler behind in the registry.
    VL_RETURN_IF(!vela_isnumber<int>(L, 4, 0, &error), 0, "no control events");
    const int events = static_cast<int>(lua_tointeger(L, 4));
    proxy->setCallback(node, toluafix_ref_function(L, 3, 0), events);
    return 0;
}

}  // namespace
}  // namespace vela

int tolua_extensions_ccb_open(lua_State* L)
{
    tolua_VLBReader_open(L);
    luaL_getmetatable(L, "VLBProxy");
    lua_pushstring(L, "setCallback");
    lua_pushcfunction(L, vela::setCallback);
    // Replaces an entry of the same name, so scripts reach the version that logs and returns.
    lua_rawset(L, -3);
    lua_pop(L, 1);
    vela::VLLuaScriptGuards::shadowClasses(L);
    return 0;
}
