#include "vela_support/VLLuaLibraryBudget.h"

#include "vela_support/VLLuaLimits.h"

extern "C" {
#include <luaconf.h>
}

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vela {

namespace {

// Bytes copied per instruction charged, and the most one call is charged
// (well past any budget, far from overflow).
constexpr double kBytesPerInstruction = 16;
constexpr double kMostCharged = 1e12;

// Each cost reads the arguments as the function will, without raising: a
// wrong argument costs little and the function itself refuses it.
double number(lua_State* L, int index, double absent)
{
    return lua_type(L, index) == LUA_TNUMBER ? lua_tonumber(L, index) : absent;
}

double length(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    return type == LUA_TSTRING || type == LUA_TTABLE ? static_cast<double>(lua_objlen(L, index)) : 0;
}

// A range i..j of a table (j defaults to its length), as concat and unpack take it.
double range(lua_State* L, int first, int last)
{
    return number(L, last, length(L, 1)) - number(L, first, 1) + 1;
}

double repeated(lua_State* L)
{
    const double times = number(L, 2, 0);
    return times + times * length(L, 1) / kBytesPerInstruction;
}

double bytes(lua_State* L)
{
    return length(L, 1) / kBytesPerInstruction;
}

// sub copies the bytes it returns, though the result may already exist.
double substring(lua_State* L)
{
    const double size = length(L, 1);
    double first = number(L, 2, 1);
    double last = number(L, 3, -1);
    first = first < 0 ? size + first + 1 : first;
    last = last < 0 ? size + last + 1 : last;
    return (std::min(last, size) - std::max(first, 1.0) + 1) / kBytesPerInstruction;
}

// format copies its string arguments.
double formatted(lua_State* L)
{
    double total = 0;
    for (int index = 1; index <= lua_gettop(L); ++index) {
        total += length(L, index);
    }
    return total / kBytesPerInstruction;
}

double byteRange(lua_State* L)
{
    const double first = number(L, 2, 1);
    return number(L, 3, first) - first + 1;
}

double concatenated(lua_State* L)
{
    return range(L, 3, 4);
}

// No C function pushes more than the interpreter's C stack holds; a larger
// range is refused by unpack itself.
double unpacked(lua_State* L)
{
    return std::min(range(L, 2, 3), double{LUAI_MAXCSTACK});
}

// With a position the elements after it move by one.
double inserted(lua_State* L)
{
    return lua_gettop(L) >= 3 ? length(L, 1) - number(L, 2, 0) + 1 : 1;
}

double removed(lua_State* L)
{
    return length(L, 1) - number(L, 2, length(L, 1));
}

double sorted(lua_State* L)
{
    const double count = length(L, 1);
    return count * std::log2(std::max(count, 2.0));
}

double tableLength(lua_State* L)
{
    return length(L, 1);
}

// Compiling reads every byte a few times.
double compiled(lua_State* L)
{
    return 4 * bytes(L);
}

using Cost = double (*)(lua_State*);

struct Budgeted {
    const char* library;  // null for a global
    const char* name;
    Cost cost;
};

const Budgeted kBudgeted[] = {
    {"string", "rep", repeated},    {"string", "reverse", bytes},      {"string", "upper", bytes},
    {"string", "lower", bytes},     {"string", "format", formatted},   {"string", "sub", substring},
    {"string", "byte", byteRange},  {"table", "concat", concatenated}, {"table", "insert", inserted},
    {"table", "remove", removed},   {"table", "sort", sorted},         {"table", "maxn", tableLength},
    {"table", "getn", tableLength}, {nullptr, "unpack", unpacked},     {nullptr, "loadstring", compiled},
};

// Upvalues: the wrapped function and the index of its entry.
int budgetedCall(lua_State* L)
{
    const auto entry = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(2)));
    if (VLLuaLimits* limits = VLLuaLimits::of(L)) {
        const double cost = kBudgeted[entry].cost(L);
        // NaN and negative ranges cost nothing more than the call.
        limits->spend(L, 1 + static_cast<long>(cost > 0 ? std::min(cost, kMostCharged) : 0));
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// With the library table (or the globals) at -1.
void wrap(lua_State* L, size_t entry)
{
    lua_getfield(L, -1, kBudgeted[entry].name);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(entry));
    lua_pushcclosure(L, budgetedCall, 2);
    lua_setfield(L, -2, kBudgeted[entry].name);
}

}  // namespace

namespace VLLuaLibraryBudget {

void install(lua_State* L)
{
    for (size_t entry = 0; entry < std::size(kBudgeted); ++entry) {
        if (kBudgeted[entry].library) {
            lua_getglobal(L, kBudgeted[entry].library);
        } else {
            lua_pushvalue(L, LUA_GLOBALSINDEX);
        }
        if (lua_istable(L, -1)) {
            wrap(L, entry);
        }
        lua_pop(L, 1);
    }
}

}  // namespace VLLuaLibraryBudget

}  // namespace vela
