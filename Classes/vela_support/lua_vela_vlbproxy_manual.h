#pragma once

extern "C" {
#include <lua.h>
}

// Opens the script classes of the VLB reader, its animation manager and the
// proxy ("VLBReader", "VLBAnimationManager", "VLBProxy") on L. The proxy's
// setCallback(node, function, events) is hand-written: a nil node, a missing
// function or events that are no number log a line and change nothing
// rather than raise in the script.
int tolua_extensions_ccb_open(lua_State* L);
