#pragma once

extern "C" {
#include <lua.h>
}

namespace vela {

// What stands between scripts and the parts of the interpreter and the
// binding runtime that a script could crash the client with:
// - tolua.cast is checked (the object's real class must derive from the
//   target); the calls that hand or take ownership of an object are gone;
// - the library functions that work in C in proportion to their arguments
//   charge the instruction budget first (VLLuaLibraryBudget);
// - VLObject:retain/release/autorelease count per object what scripts
//   retained, and a script may release only that;
// - the pattern functions of string are VLLuaStringMatch's, whose matches
//   are bounded in work and depth, and unpack refuses ranges it cannot push;
// - a value type's new makes a collected value, as new_local does;
// - no script reaches the metatable of an object: each class's objects carry
//   a shadow of the class table that holds the class's events and native
//   finalizer, and getmetatable on an object answers the class table. A
//   finalizer runs with the count hook off, so one that a script wrote could
//   loop without end; written on a class table it is never called. newproxy,
//   the other way to a finalizer, is gone. An object's index hides the
//   runtime's keys (the collector, the accessor tables), and each field
//   accessor checks that self is of its class;
// - xpcall's handler ends with the instruction budget (VLLuaLimits).
// Each refusal is a script error with a log line.
namespace VLLuaScriptGuards {

// Once every binding is open.
void install(lua_State* L);
// Gives the classes opened since install their shadows.
void shadowClasses(lua_State* L);
// Right before lua_close: releases what scripts still retain.
void prepareClose(lua_State* L);
// An object dies: whatever the scripts retained of it is forgotten, so that
// closing the state never releases it again (a native free that did not wait
// for the count is logged).
void forgetRetains(lua_State* L, void* object);

}  // namespace VLLuaScriptGuards

}  // namespace vela
