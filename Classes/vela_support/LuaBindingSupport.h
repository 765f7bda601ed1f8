#pragma once

// What the generated bindings and the hand-written ones share: handler
// arguments go to the function table, engine objects are pushed through the
// reference tables.

#include "cocoa/VLObject.h"
#include "platform/VLAssert.h"
#include "vela_support/tolua_fix.h"

// The generator's checks of a LUA_FUNCTION argument.
#define tolua_isfunction(L, index, def, error) toluafix_isfunction(L, index, "LUA_FUNCTION", def, error)
#define tolua_tofunction(L, index, def) toluafix_ref_function(L, index, def)

// Pushes an engine object of class T that the binding passes as void*. The
// script side reads objects back with a plain cast to the class it names, so
// the engine object must start at the object's address.
template <typename T>
void vela_push_object(lua_State* L, void* value, const char* typeName)
{
    if (!value) {
        lua_pushnil(L);
        return;
    }
    vela::VLObject* object = static_cast<T*>(value);
    VL_ASSERT(static_cast<void*>(object) == value, "script classes need the engine object first");
    toluafix_pushusertype_ccobject(L, static_cast<int>(object->uniqueId), &object->scriptId, value, typeName);
}
