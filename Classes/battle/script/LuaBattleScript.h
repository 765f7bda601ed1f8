#pragma once

extern "C" {
#include <lua.h>
}

// The generated bindings of the battle's script-visible classes (tolua++
// from bindings/BattleScript.pkg), opened on each battle's new engine.
int tolua_BattleScript_open(lua_State* L);
