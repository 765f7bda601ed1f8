/*
 * Backs the script bindings with argument checks, pushes that survive a memory error, and limits
 * on what scripts may store or name. The checks answer 1, or 0 with the tolua error filled in by
 * refuse. Pushes run under lua_cpcall, which discards results, so the value travels through a
 * registry slot that is cleared afterwards. Setting charges and instance checks also live in the
 * registry of their Lua state, while the record of added search folders is shared by the whole
 * process.
 */
#include "vela_support/LuaBindingSupport.h"

#include "platform/VLCommon.h"
#include "vela_support/VLLuaLimits.h"
#include "vela_support/VLLuaStack.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
}

namespace {

const char* const kInstanceChecks = "vela_instance_checks";

// Returns 0 so that a check can return the refusal directly. Only the pointer to the expected text
// is kept, so it must outlive the error report.
int refuse(int index, const char* expected, tolua_Error* error)
{
    error->index = index;
    error->array = 0;
    error->type = expected;
    return 0;
}

// Only an argument past the stack top is absent: with two arguments, index 3 is, while an explicit
// nil at index 2 is not.
bool absentWithDefault(lua_State* L, int index, int def)
{
    return def && lua_gettop(L) < std::abs(index);
}

}  // namespace

vela::VLArray* vela_shallow_copy(vela::VLArray* container)
{
    if (!container) {
        return nullptr;
    }
    vela::VLArray* copy = vela::VLArray::createWithCapacity(container->count());
    copy->addObjectsFromArray(container);
    return copy;
}

vela::VLDictionary* vela_shallow_copy(vela::VLDictionary* container)
{
    if (!container) {
        return nullptr;
    }
    vela::VLDictionary* copy = vela::VLDictionary::create();
    // The key kind is asked of the container once and decides which key is read from every
    // element.
    const bool textKeys = container->getKeyKind() == vela::kVLDictKeyString;
    for (vela::VLDictElement* element : *container) {
        if (textKeys) {
            copy->setObject(element->getObject(), element->getStrKey());
        } else {
            copy->setObject(element->getObject(), element->getIntKey());
        }
    }
    return copy;
}

namespace {

// The registry key the protected push leaves the text under: a light
// userdata, which reading and clearing allocate nothing for.
char s_pushedTextKey;

// Runs under lua_cpcall, which passes the string's address as light userdata at index 1. A memory
// error here ends the protected call instead of jumping over the caller's C++ frames.
int pushTextProtected(lua_State* L)
{
    const auto* text = static_cast<const std::string*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, &s_pushedTextKey);
    // Pushed with its size, so zero bytes inside the text survive.
    lua_pushlstring(L, text->data(), text->size());
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

}  // namespace

bool vela_push_text(lua_State* L, const std::string& text)
{
    if (lua_cpcall(L, pushTextProtected, const_cast<std::string*>(&text)) != 0) {
        return false;
    }
    lua_pushlightuserdata(L, &s_pushedTextKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // Clears the slot so that the registry does not keep the text alive; the copy fetched above
    // stays on top of the stack.
    lua_pushlightuserdata(L, &s_pushedTextKey);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

namespace {

char s_pushedValueKey;

// Bundles both values because lua_cpcall hands over a single pointer.
struct OwnedPush {
    void* value;
    const char* typeName;
};

// The collector's registration comes last: once it holds, the value is the
// script's, and nothing after it may fail.
int pushOwnedProtected(lua_State* L)
{
    const auto* push = static_cast<const OwnedPush*>(lua_touserdata(L, 1));
    tolua_pushusertype(L, push->value, push->typeName);
    lua_pushlightuserdata(L, &s_pushedValueKey);
    // lua_rawset pops the key and this duplicate, which leaves the userdata itself on top for
    // tolua_register_gc.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    tolua_register_gc(L, lua_gettop(L));
    return 0;
}

}  // namespace

bool vela_push_owned(lua_State* L, void* value, const char* typeName)
{
    OwnedPush push{value, typeName};
    if (lua_cpcall(L, pushOwnedProtected, &push) != 0) {
        return false;
    }
    lua_pushlightuserdata(L, &s_pushedValueKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &s_pushedValueKey);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

void vela_binding_error(lua_State* L, const char* message)
{
    vela::VLLog("[LUA ERROR] %s", message);
    // The message goes in as an argument, so a percent sign in it is not read as a conversion.
    luaL_error(L, "%s", message);
    std::abort();  // luaL_error does not return
}

bool vela_setting_writable(const char* key)
{
    return key && std::strcmp(key, vela::VLLuaStack::kChunkKeySetting) != 0 &&
           std::strcmp(key, vela::VLLuaStack::kChunkSignSetting) != 0;
}

bool vela_setting_value_allowed(lua_State* L, const char* key, const char* value)
{
    static const char* const kSettingCharges = "vela_setting_charges";
    const size_t bytes = std::strlen(key) + std::strlen(value);
    // Key and value count together and the limit itself is allowed: a 10-byte key leaves 16374
    // bytes for the value.
    if (bytes > kMaxScriptSettingBytes) {
        return false;
    }
    vela::VLLuaLimits* limits = vela::VLLuaLimits::of(L);
    // A state without limits has only the size check above.
    if (!limits) {
        return true;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, kSettingCharges);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        // The table is made on first use; the duplicate is consumed by lua_setfield and the
        // original stays on the stack.
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kSettingCharges);
    }
    lua_getfield(L, -1, key);
    // A key not stored before reads as nil and so as 0. One that was charged 100 bytes and now
    // needs 40 has 100 refunded and 40 charged.
    const auto before = static_cast<size_t>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    // The record first: a write the memory limit refuses leaves no charge
    // that nothing records.
    lua_pushnumber(L, static_cast<lua_Number>(bytes));
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
    limits->refundObject(before);
    limits->chargeObject(bytes);
    return true;
}

bool vela_search_path_allowed(vela::VLFileUtils* files, const char* path)
{
    static std::set<std::string> added;
    const std::vector<std::string> held = files->getSearchPaths();
    // Counts only script folders the search still holds, so removing one makes room for another.
    const auto count =
        std::count_if(held.begin(), held.end(), [](const std::string& entry) { return added.count(entry) != 0; });
    if (count >= kMaxScriptSearchPaths) {
        return false;
    }
    // Recorded in the form searchPathEntry gives, because the count above compares it with the
    // entries of getSearchPaths. Adding the folder to the search is left to the caller.
    added.insert(files->searchPathEntry(path));
    return true;
}

bool vela_script_file_allowed(const char* name)
{
    // Null must be turned away before the std::string is built, which is undefined for a null
    // pointer.
    return name != nullptr && vela_script_file_allowed(std::string(name));
}

bool vela_script_file_allowed(const std::string& name)
{
    return vela::VLFileUtils::sharedFileUtils()->isNameInsideSearchPaths(name);
}

bool vela_script_file_or_none_allowed(const char* name)
{
    return name == nullptr || vela_script_file_or_none_allowed(std::string(name));
}

bool vela_script_file_or_none_allowed(const std::string& name)
{
    return name.empty() || vela_script_file_allowed(name);
}

// The name must not be null, since it becomes the answer when nothing is found.
std::string vela_script_full_path(vela::VLFileUtils* files, const char* name)
{
    const std::string found = files->fullPathForCheckedName(name);
    return found.empty() ? name : found;
}

int vela_isstring(lua_State* L, int index, tolua_Error* error)
{
    const int type = lua_type(L, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER ? 1 : refuse(index, "string", error);
}

int vela_isobject(lua_State* L, int index, const char* type, tolua_Error* error)
{
    // Nil is tested separately, so it is refused whatever tolua_isusertype says of it.
    if (lua_isnil(L, index) || !tolua_isusertype(L, index, type, 0, error)) {
        return refuse(index, type, error);
    }
    // A userdata of the right class can still hold a null pointer once its engine object is gone.
    return tolua_tousertype(L, index, nullptr) ? 1 : refuse(index, "live object", error);
}

int vela_isnumberin(lua_State* L, int index, int def, double low, double high, bool integral, tolua_Error* error)
{
    if (absentWithDefault(L, index, def)) {
        return 1;
    }
    if (!lua_isnumber(L, index)) {
        return refuse(index, "number", error);
    }
    const double value = lua_tonumber(L, index);
    // Both tests are negated so that NaN, which fails every comparison, is refused. The strict
    // integer bounds admit fractions that truncate into range: for a signed 8-bit type the bounds
    // are -129 and 128, so 127.9 passes and 128 does not.
    if (integral ? !(value > low && value < high) : !(value >= low && value <= high)) {
        return refuse(index, "number in range", error);
    }
    return 1;
}

int vela_isenum(lua_State* L, int index, int def, std::initializer_list<int> constants, tolua_Error* error)
{
    if (absentWithDefault(L, index, def)) {
        return 1;
    }
    if (lua_isnumber(L, index)) {
        const double value = lua_tonumber(L, index);
        for (int constant : constants) {
            // Compared as a double, so 1.5 does not pass for the constant 1.
            if (value == constant) {
                return 1;
            }
        }
    }
    return refuse(index, "constant of the enumeration", error);
}

// Creates the table of checks on first use and leaves the stack as it was. Registering a type
// again replaces its check.
void vela_register_instance_check(lua_State* L, const char* type, lua_CFunction check)
{
    lua_pushstring(L, kInstanceChecks);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, kInstanceChecks);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushstring(L, type);
    lua_pushcfunction(L, check);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void vela_push_instance_check(lua_State* L, const char* type)
{
    lua_pushstring(L, kInstanceChecks);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        return;
    }
    lua_pushstring(L, type);
    lua_rawget(L, -2);
    // Drops the table from under the result, so exactly one value is pushed, as in the branch
    // without a table.
    lua_remove(L, -2);
}
