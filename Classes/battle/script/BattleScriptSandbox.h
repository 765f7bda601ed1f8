#pragma once

extern "C" {
#include <lua.h>
}

// What a battle's script state holds back from its scripts so that the
// battle stays a pure function of its set-up, seed and orders on every
// machine, whatever a script's spelling (os["clock"], a local alias of os,
// rawget(os, "time"), math["random"], `for k, v in next, t`):
// - no clock: os.clock, os.time and os.date are gone;
// - no generator of the process: math.random and math.randomseed are gone;
// - no walk in hash order: next and pairs walk a table's keys in a defined
//   order, numbers ascending, then strings by their bytes, then false and
//   true (a key of another kind, whose place would follow its address, is a
//   script error), and table.foreach, which walks in hash order, is gone.
//   pairs walks the keys the table held when it was called, passing over
//   those cleared since; next looks at every key at each call.
// The interface's own draws and the battle's time are the rules' business
// (they are calls of the battle's classes). The UI's states keep the whole
// standard library.
namespace BattleScriptSandbox {

// On a battle's fresh state, before its script is required.
void apply(lua_State* L);

}  // namespace BattleScriptSandbox
