#pragma once

extern "C" {
#include <lua.h>
}

// The generated bindings (tolua++ from the .pkg files in bindings/): the
// engine's classes and the UI and animation classes.
int tolua_Vela_open(lua_State* L);
int tolua_Studio_open(lua_State* L);
