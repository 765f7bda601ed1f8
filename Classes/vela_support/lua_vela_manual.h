#pragma once

extern "C" {
#include <lua.h>
}

// Hand-written additions to the engine's script classes: the (x, y) and
// (width, height) number forms of setAnchorPoint, setContentSize and the grid
// effects' setPosition (any other arguments go to the generated form), and
// VLApplication:isIOS64bit (always false). A class whose table does not
// exist gets nothing.
int register_all_vela_manual(lua_State* L);
