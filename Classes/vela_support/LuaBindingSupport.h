#pragma once

// What the generated bindings and the hand-written ones share: handler
// arguments go to the function table, engine objects are pushed through the
// reference tables, and every argument is checked before the engine sees it
// (hooks.lua writes the checks into each generated function).

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLObject.h"
#include "platform/VLAssert.h"
#include "platform/VLFileUtils.h"
#include "vela_support/tolua_fix.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>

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

// A text argument as the generated bindings read it: the script's own string,
// which stays on the stack for the call, made a std::string for the call
// alone. A script error the binding raises afterwards (a charge past the
// memory cap as it pushes its result) then skips no string's destructor.
class VLScriptText {
public:
    VLScriptText(lua_State* L, int index, const char* fallback) : text(tolua_tocppstring(L, index, fallback)) {}
    operator std::string() const { return text ? std::string(text) : std::string(); }
    // What the generator pushes back to the script.
    const char* c_str() const { return text; }

private:
    const char* text;
};

// Pushes text a binding's call answered; false, with the error on the stack,
// when the interpreter refused the memory. The binding raises that error
// once the text is gone, so that the error skips no string's destructor.
bool vela_push_text(lua_State* L, const std::string& text);

// Pushes value (made with new) for the script's collector to delete; true
// once the collector owns it. False, with the error on the stack, when the
// interpreter refused the memory: value is still the caller's.
bool vela_push_owned(lua_State* L, void* value, const char* typeName);

// vela_push_owned for a value the binding made for its answer: a refused
// push deletes it before the error is raised.
template <typename T>
void vela_push_value(lua_State* L, T* value, const char* typeName)
{
    if (!vela_push_owned(L, value, typeName)) {
        delete value;
        lua_error(L);
    }
}

// A new container holding the elements of container (null for null): what
// a script changes there leaves the engine object's own untouched.
vela::VLArray* vela_shallow_copy(vela::VLArray* container);
vela::VLDictionary* vela_shallow_copy(vela::VLDictionary* container);

// Pushes such a copy of the container an engine object answered.
template <typename Container>
void vela_push_copy(lua_State* L, void* value, const char* typeName)
{
    vela_push_object<Container>(L, vela_shallow_copy(static_cast<Container*>(value)), typeName);
}

// Logs the message and raises it as a script error.
[[noreturn]] void vela_binding_error(lua_State* L, const char* message);

// Whether scripts may write the setting: not those that decide how scripts
// are loaded (the encrypted-chunk key and prefix).
bool vela_setting_writable(const char* key);
// The most text a script may store under one setting, its key with it.
constexpr size_t kMaxScriptSettingBytes = 16 * 1024;
// Whether a script may store `value` under `key`: no more than
// kMaxScriptSettingBytes. What it stores counts against the state's memory
// limit, a key once (storing it again replaces the charge).
bool vela_setting_value_allowed(lua_State* L, const char* key, const char* value);

// How many of the search folders scripts added, those of every state, the
// search may hold: they are the process's, and every later file miss walks
// them all.
constexpr int kMaxScriptSearchPaths = 16;
// Records `path` as a search folder a script adds; false while the search
// already holds kMaxScriptSearchPaths of them.
bool vela_search_path_allowed(vela::VLFileUtils* files, const char* path);

// Whether a script may name the file to a loader: a safe relative name, or
// a full path inside the search folders (VLFileUtils::isNameInsideSearchPaths).
bool vela_script_file_allowed(const char* name);
bool vela_script_file_allowed(const std::string& name);
// The same, or no name (null or empty) where the engine takes it as none.
bool vela_script_file_or_none_allowed(const char* name);
bool vela_script_file_or_none_allowed(const std::string& name);

// fullPathForFilename for scripts: the path of a resource a safe relative
// name finds, else the name unchanged; a script learns nothing of the files
// outside the resources.
std::string vela_script_full_path(vela::VLFileUtils* files, const char* name);

// The argument checks: 1 when the argument at index may be read, else 0 with
// the error filled for the binding's error report. A string argument must be
// a string or a number; an object argument must be a live object of the
// class (neither nil nor one whose engine object is gone).
int vela_isstring(lua_State* L, int index, tolua_Error* error);
int vela_isobject(lua_State* L, int index, const char* type, tolua_Error* error);
// Number checks, with the generator's default flag: an absent argument with a
// default passes. An integer lies strictly between low and high; a floating
// number between them or on them (neither NaN nor infinite: the engine
// converts many of them to integers).
int vela_isnumberin(lua_State* L, int index, int def, double low, double high, bool integral, tolua_Error* error);
int vela_isenum(lua_State* L, int index, int def, std::initializer_list<int> constants, tolua_Error* error);

// A number the C++ type T holds: for an integer type it is no NaN and lies in
// T's range once truncated, for a floating type it is finite and no larger
// than T's largest.
template <typename T>
int vela_isnumber(lua_State* L, int index, int def, tolua_Error* error)
{
    static_assert(std::is_arithmetic_v<T>, "a number argument of the bindings");
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        return vela_isnumberin(L, index, def, static_cast<double>(Limits::lowest()) - 1.0,
                               static_cast<double>(Limits::max()) + 1.0, true, error);
    } else {
        return vela_isnumberin(L, index, def, -static_cast<double>(Limits::max()), static_cast<double>(Limits::max()),
                               false, error);
    }
}

// Raises a script error unless every element of the array is a T.
template <typename T>
void vela_check_elements(lua_State* L, vela::VLArray* array, const char* function)
{
    if (!array->holdsOnly<T>()) {
        lua_pushfstring(L, "%s: an element of the array is of the wrong class", function);
        vela_binding_error(L, lua_tostring(L, -1));
    }
}

// The checked cast's question for class T: whether the engine object passed
// as light userdata is a T.
template <typename T>
bool vela_is_instance(lua_State* L)
{
    auto* object = static_cast<vela::VLObject*>(lua_touserdata(L, 1));
    return object && dynamic_cast<T*>(object);
}
void vela_register_instance_check(lua_State* L, const char* type, lua_CFunction check);
// Pushes the check registered for type, or nil.
void vela_push_instance_check(lua_State* L, const char* type);
