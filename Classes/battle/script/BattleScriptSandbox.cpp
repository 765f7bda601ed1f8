#include "battle/script/BattleScriptSandbox.h"

#include "vela_support/VLLuaLimits.h"

extern "C" {
#include <lauxlib.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Where a key stands in a walk: its kind first (numbers, strings, then
// booleans), then its value. A number's place is its bits turned so that
// they order as the numbers do: no float is compared, and a key cannot be
// NaN anyway.
struct KeyPlace {
    int kind;
    std::uint64_t number;
    const char* text;
    size_t length;
};

std::uint64_t orderedBits(lua_Number value)
{
    static_assert(sizeof(lua_Number) == sizeof(std::uint64_t), "a number key is a double");
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// False for a key of another kind (a table, a function, userdata), whose
// place would follow its address. A string's text stays valid while the
// key is on the stack or in the table.
bool placeOf(lua_State* L, int index, KeyPlace* place)
{
    switch (lua_type(L, index)) {
    case LUA_TNUMBER:
        *place = {0, orderedBits(lua_tonumber(L, index)), nullptr, 0};
        return true;
    case LUA_TSTRING:
        *place = {1, 0, nullptr, 0};
        place->text = lua_tolstring(L, index, &place->length);
        return true;
    case LUA_TBOOLEAN:
        *place = {2, static_cast<std::uint64_t>(lua_toboolean(L, index)), nullptr, 0};
        return true;
    default:
        return false;
    }
}

bool before(const KeyPlace& a, const KeyPlace& b)
{
    if (a.kind != b.kind) {
        return a.kind < b.kind;
    }
    if (a.kind != 1) {
        return a.number < b.number;
    }
    const int order = std::memcmp(a.text, b.text, std::min(a.length, b.length));
    return order != 0 ? order < 0 : a.length < b.length;
}

int unordered(lua_State* L, int index)
{
    return luaL_error(L, "a table keyed by a %s has no walk order in a battle", luaL_typename(L, index));
}

// The walk's work runs in C, where the instruction count does not see it.
void charge(lua_State* L, double work)
{
    if (vela::VLLuaLimits* limits = vela::VLLuaLimits::of(L)) {
        limits->spend(L, 1 + static_cast<long>(work));
    }
}

// About what sorting `count` keys compares: count times its bits.
double sortWork(int count)
{
    int bits = 1;
    while (bits < 31 && (1 << bits) < count) {
        ++bits;
    }
    return static_cast<double>(count) * bits;
}

// next(t [, key]): the key that follows `key` in walk order (the first
// without one) and its value, or nil. Each call looks at every key once.
int orderedNext(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 2);
    const bool fromStart = lua_isnil(L, 2);
    KeyPlace after{};
    if (!fromStart && !placeOf(L, 2, &after)) {
        return unordered(L, 2);
    }
    lua_pushnil(L);  // 3: the least key past `after` so far
    KeyPlace best{};
    bool found = false;
    long keys = 0;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        lua_pop(L, 1);
        KeyPlace place{};
        if (!placeOf(L, 4, &place)) {
            return unordered(L, 4);
        }
        ++keys;
        if ((fromStart || before(after, place)) && (!found || before(place, best))) {
            lua_pushvalue(L, 4);
            lua_replace(L, 3);
            placeOf(L, 3, &best);
            found = true;
        }
    }
    charge(L, static_cast<double>(keys));
    if (!found) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 3);
    lua_pushvalue(L, 3);
    lua_rawget(L, 1);
    return 2;
}

// Upvalues: the table, its keys in walk order and the position reached.
// A key whose value was cleared during the walk is passed over.
int walkStep(lua_State* L)
{
    int at = static_cast<int>(lua_tointeger(L, lua_upvalueindex(3)));
    const int count = static_cast<int>(lua_objlen(L, lua_upvalueindex(2)));
    while (at < count) {
        ++at;
        lua_rawgeti(L, lua_upvalueindex(2), at);
        lua_pushvalue(L, -1);
        lua_rawget(L, lua_upvalueindex(1));
        if (!lua_isnil(L, -1)) {
            lua_pushinteger(L, at);
            lua_replace(L, lua_upvalueindex(3));
            return 2;
        }
        lua_pop(L, 2);
    }
    lua_pushinteger(L, at);
    lua_replace(L, lua_upvalueindex(3));
    lua_pushnil(L);
    return 1;
}

// With the table at 1 and its keys at 2 as a list (which holds the strings
// the places point into): the keys in walk order as a new list, pushed.
void orderKeys(lua_State* L, int count)
{
    std::vector<std::pair<KeyPlace, int>> places(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        lua_rawgeti(L, 2, k + 1);
        placeOf(L, -1, &places[static_cast<size_t>(k)].first);
        places[static_cast<size_t>(k)].second = k + 1;
        lua_pop(L, 1);
    }
    std::sort(places.begin(), places.end(), [](const std::pair<KeyPlace, int>& a, const std::pair<KeyPlace, int>& b) {
        return before(a.first, b.first);
    });
    lua_createtable(L, count, 0);
    for (int k = 0; k < count; ++k) {
        lua_rawgeti(L, 2, places[static_cast<size_t>(k)].second);
        lua_rawseti(L, -2, k + 1);
    }
}

// pairs(t): a walk of the keys t holds now, in walk order.
int orderedPairs(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 1);
    lua_newtable(L);
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        lua_pop(L, 1);
        KeyPlace place{};
        if (!placeOf(L, -1, &place)) {
            return unordered(L, -1);
        }
        lua_pushvalue(L, -1);
        lua_rawseti(L, 2, ++count);
    }
    charge(L, sortWork(count));
    orderKeys(L, count);
    lua_pushvalue(L, 1);
    lua_insert(L, -2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, walkStep, 3);
    return 1;
}

void removeFields(lua_State* L, const char* library, const char* const* names)
{
    lua_getglobal(L, library);
    if (lua_istable(L, -1)) {
        for (; *names; ++names) {
            lua_pushnil(L);
            lua_setfield(L, -2, *names);
        }
    }
    lua_pop(L, 1);
}

}  // namespace

namespace BattleScriptSandbox {

void apply(lua_State* L)
{
    const char* const clocks[] = {"clock", "time", "date", nullptr};
    const char* const draws[] = {"random", "randomseed", nullptr};
    const char* const hashWalks[] = {"foreach", nullptr};
    removeFields(L, "os", clocks);
    removeFields(L, "math", draws);
    removeFields(L, "table", hashWalks);
    lua_register(L, "next", orderedNext);
    lua_register(L, "pairs", orderedPairs);
}

}  // namespace BattleScriptSandbox
