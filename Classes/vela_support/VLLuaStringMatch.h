#pragma once

extern "C" {
#include <lua.h>
}

namespace vela {

// string.find, match, gmatch (and its old name gfind) and gsub on VLLuaPattern: the interpreter's
// semantics, with every match's steps counted against the running call's
// instruction budget and a fixed cap per function call. A pattern that runs
// past either ends the call with a script error and a log line, as does one
// long enough to recurse too deep.
namespace VLLuaStringMatch {

constexpr long kMaxSteps = 20'000'000;
constexpr size_t kMaxPatternLength = 1000;

// Puts the four functions in the string table.
void install(lua_State* L);

}  // namespace VLLuaStringMatch

}  // namespace vela
