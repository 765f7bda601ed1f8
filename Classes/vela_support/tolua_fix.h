#pragma once

#include <tolua++.h>

#include <cstddef>

namespace vela {
class VLObject;
}

// References between engine objects, script functions and one interpreter
// state, kept in three registry tables keyed by integer ids:
//   "toluafix_refid_ptr_mapping"      object reference id -> object address
//   "toluafix_refid_type_mapping"     object reference id -> script class name
//   "toluafix_refid_function_mapping" handler id -> script function
// An object's reference id is its process-wide unique id. Handler ids come
// from one process-wide counter that is never reset, so a handler id of one
// state never names a function of a later state. Main thread only; none of
// these raises a Lua error.

// The script type of a handler argument in the bindings.
typedef int LUA_FUNCTION;

// Creates the three tables.
void toluafix_open(lua_State* L);

// Pushes the one script object of an engine object (always the same object
// for the same address, kept alive beside the native one), recording the
// object in this state's tables at its first push into this state; the first
// push also writes `refid` to *luaRefField. Each push charges the state's
// memory limit with what the object holds now (its text, its elements, the
// pixels of its own texture, and a fixed part). Returns 0; pushes nil and
// returns -1 when `object` or `luaRefField` is null. `object` is the engine
// object's address.
int toluafix_pushusertype_ccobject(lua_State* L, int refid, int* luaRefField, void* object, const char* typeName);
// Charges again what an object scripts hold holds now, after a script changed
// it; nothing for an object this state never saw.
void toluafix_recharge_ccobject(lua_State* L, vela::VLObject* object);
// Adds bytes to the charge of such an object, for what a script hands it to
// keep where a new count would have to walk it (a dictionary's keys).
void toluafix_charge_ccobject(lua_State* L, vela::VLObject* object, size_t bytes);

// Forgets a dying object (its charge, the scripts' retains of it) and clears
// its script object, so that bound methods see a null self. 0 on success; -1 for refid 0 or a record without type or
// userdata, -2 when this state never saw the object, -3 when it has no script
// object any more.
int toluafix_remove_ccobject_by_refid(lua_State* L, int refid);

// Stores the function at `index` and returns its new handler id, or 0 when
// the value there is not a function. The last argument is ignored.
int toluafix_ref_function(lua_State* L, int index, int);
// Pushes the handler's function, or nil.
void toluafix_get_function_by_refid(lua_State* L, int handler);
void toluafix_remove_function_by_refid(lua_State* L, int handler);
// Forgets every handler's function.
void toluafix_remove_all_functions(lua_State* L);

// The bindings' check of a handler argument: true when the value at `index`
// is a function, otherwise `error` is filled with "[not function]".
int toluafix_isfunction(lua_State* L, int index, const char* typeName, int, tolua_Error* error);

// The last handler id handed out (process-wide).
int toluafix_last_function_refid();
