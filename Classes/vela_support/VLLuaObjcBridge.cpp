/*
 * Lets scripts call C++ functions by class and method name, and converts the values that cross in
 * either direction. Registration fills one process-wide map. The Lua entry point looks the two
 * names up there, turns the argument table into a dictionary, runs the function and returns a
 * status followed by a result or an error code. The map is tied to no interpreter state, so
 * registrations outlive the state the global table was set in.
 */
#include "vela_support/VLLuaObjcBridge.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLLuaBridge.h"

#include <exception>
#include <map>

namespace vela {

lua_State* VLLuaObjcBridge::s_luaState = nullptr;

namespace {

// class name -> selector -> method
std::map<std::string, std::map<std::string, VLLuaObjcBridge::Method>>& classes()
{
    // Built on first use, so a registration made while other static objects are still being
    // initialized finds a constructed map.
    static std::map<std::string, std::map<std::string, VLLuaObjcBridge::Method>> registry;
    return registry;
}

// Returning 2 hands Lua the top two stack values, so a caller may fail with its arguments or a
// half-read table entry still below them.
int fail(lua_State* L, int code)
{
    lua_pushboolean(L, 0);
    lua_pushinteger(L, code);
    return 2;
}

// The argument table at `index` as a dictionary.
VLDictionary* dictionaryFromTable(lua_State* L, int index)
{
    VLDictionary* dict = VLDictionary::create();
    // A nil key starts the walk. `index` has to be a positive position: the key and value pushed
    // here would shift what a negative one refers to.
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // The type is tested before lua_tostring, which would turn a number key into a string in
        // place and confuse the next lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string key = lua_tostring(L, -2);
            switch (lua_type(L, -1)) {
            case LUA_TBOOLEAN:
                dict->setObject(VLBool::create(lua_toboolean(L, -1) != 0), key);
                break;
            case LUA_TNUMBER:
                if (tolua_Error error; vela_isnumber<float>(L, -1, 0, &error)) {
                    dict->setObject(VLFloat::create(static_cast<float>(lua_tonumber(L, -1))), key);
                } else {
                    VLLog("[LUA ERROR] argument %s is no number a float holds", key.c_str());
                }
                break;
            case LUA_TSTRING:
                // The explicit length keeps zero bytes inside the value.
                dict->setObject(VLString::create(std::string(lua_tostring(L, -1), lua_objlen(L, -1))), key);
                break;
            case LUA_TFUNCTION:
                dict->setObject(VLInteger::create(VLLuaBridge::retainLuaFunction(L, -1, nullptr)), key);
                break;
            default:
                break;
            }
        }
        // Drops the value but leaves the key, from which lua_next continues.
        lua_pop(L, 1);
    }
    return dict;
}

// An array of VLString "a" and VLInteger 2 gives "(a, 2)"; nested arrays recurse, and a null
// element ends in the last line's placeholder.
std::string describe(VLObject* object)
{
    if (auto* text = dynamic_cast<VLString*>(object)) {
        return text->getCString();
    }
    if (auto* array = dynamic_cast<VLArray*>(object)) {
        std::string out = "(";
        for (unsigned int i = 0; i < array->count(); ++i) {
            out += (i ? ", " : "") + describe(array->objectAtIndex(i));
        }
        return out + ")";
    }
    if (auto* integer = dynamic_cast<VLInteger*>(object)) {
        return std::to_string(integer->getValue());
    }
    return "<VLObject>";
}

}  // namespace

void VLLuaObjcBridge::registerStaticMethod(const std::string& className, const std::string& selector, Method method)
{
    classes()[className][selector] = std::move(method);
}

void VLLuaObjcBridge::unregisterClass(const std::string& className)
{
    classes().erase(className);
}

void VLLuaObjcBridge::luaopen_luaoc(lua_State* L)
{
    s_luaState = L;
    lua_newtable(L);
    lua_pushcfunction(L, callObjcStaticMethod);
    lua_setfield(L, -2, "callStaticMethod");
    lua_setglobal(L, "VLLuaObjcBridge");
}

void VLLuaObjcBridge::forgetState(lua_State* L)
{
    // Closing an older state must not clear the pointer to one opened after it.
    if (s_luaState == L) {
        s_luaState = nullptr;
    }
}

int VLLuaObjcBridge::callObjcStaticMethod(lua_State* L)
{
    // The count is exact: leaving out the third argument gives -1, while an explicit nil passes
    // and selects the method registered without a colon.
    if (lua_gettop(L) != 3 || !lua_isstring(L, 1) || !lua_isstring(L, 2)) {
        return fail(L, -1);
    }
    const auto found = classes().find(lua_tostring(L, 1));
    if (found == classes().end()) {
        return fail(L, -2);
    }
    std::string selector = lua_tostring(L, 2);
    // Tested before the colon is added; otherwise an empty name with a table would become ":" and
    // report -5 instead of -3.
    if (selector.empty()) {
        return fail(L, -3);
    }
    const bool withArgs = lua_istable(L, 3);
    if (withArgs) {
        selector += ':';
    }
    const auto method = found->second.find(selector);
    if (method == found->second.end()) {
        return fail(L, -5);
    }
    VLObject* result = nullptr;
    // The dictionary is built inside the try as well, so a std::exception from the conversion also
    // becomes -4.
    try {
        result = method->second(withArgs ? dictionaryFromTable(L, 3) : nullptr);
    } catch (const std::exception& e) {
        VLLog("EXCEPTION THROW: %s", e.what());
        return fail(L, -4);
    }
    lua_pushboolean(L, 1);
    pushValue(L, result);
    return 2;
}

// Leaves exactly one value on the stack on every path, which the recursion below and the fixed
// result count of callObjcStaticMethod rely on.
void VLLuaObjcBridge::pushValue(lua_State* L, VLObject* object)
{
    if (!object) {
        lua_pushnil(L);
    } else if (auto* flag = dynamic_cast<VLBool*>(object)) {
        lua_pushboolean(L, flag->getValue());
    } else if (auto* integer = dynamic_cast<VLInteger*>(object)) {
        lua_pushinteger(L, integer->getValue());
    } else if (auto* single = dynamic_cast<VLFloat*>(object)) {
        lua_pushnumber(L, single->getValue());
    } else if (auto* number = dynamic_cast<VLDouble*>(object)) {
        lua_pushnumber(L, number->getValue());
    } else if (auto* text = dynamic_cast<VLString*>(object)) {
        lua_pushstring(L, text->getCString());
    } else if (auto* dict = dynamic_cast<VLDictionary*>(object)) {
        // Each level holds its table and a key on the stack while the value below it is pushed; Lua
        // guarantees only a few free slots, so the room is asked for first.
        if (!lua_checkstack(L, 3)) {
            VLLog("VLLuaObjcBridge: value nested too deeply, pushed as nil");
            lua_pushnil(L);
            return;
        }
        lua_newtable(L);
        const bool integerKeys = dict->getKeyKind() == kVLDictKeyInteger;
        for (VLDictElement* element : *dict) {
            if (integerKeys) {
                lua_pushinteger(L, static_cast<lua_Integer>(element->getIntKey()));
            } else {
                lua_pushstring(L, element->getStrKey());
            }
            pushValue(L, element->getObject());
            // The nested call left one value on top of the key, so the table is at -3; the raw
            // store pops both.
            lua_rawset(L, -3);
        }
    } else {
        lua_pushstring(L, describe(object).c_str());
    }
}

}  // namespace vela
