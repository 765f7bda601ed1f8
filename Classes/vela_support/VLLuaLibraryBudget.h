#pragma once

extern "C" {
#include <lua.h>
}

namespace vela {

// The library functions whose work grows with their arguments run in C,
// where the instruction count does not see it: string.rep of an empty
// string a billion times, table.insert at the front of a long table in a
// loop, a sort or a concat of a long table over and over. Each of them is
// wrapped so that it first charges the running call's budget (VLLuaLimits)
// with the work it is about to do, read from its arguments; past the budget
// the call ends with a script error before the work starts.
namespace VLLuaLibraryBudget {

// Once the library and the guarded functions are in place.
void install(lua_State* L);

}  // namespace VLLuaLibraryBudget

}  // namespace vela
