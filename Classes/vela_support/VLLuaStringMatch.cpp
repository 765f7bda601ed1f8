/*
 * Implements Lua string searching on top of VLLuaPattern, with the work of each match counted in
 * steps. find and match share findOrMatch, gmatch returns a closure over gmatchNext, and gsub
 * collects its result in a luaL_Buffer. Every pattern attempt goes through matchAt, which charges
 * the steps before it reports a failure, and captures reach Lua through pushOneCapture. Each
 * function call builds one VLLuaPattern and reuses it for all start positions, so its step count
 * adds up over them; a plain find never builds one.
 */
#include "vela_support/VLLuaStringMatch.h"

#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLLuaLimits.h"
#include "vela_support/VLLuaPattern.h"

extern "C" {
#include <lauxlib.h>
}

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vela {

namespace VLLuaStringMatch {

namespace {

// A pattern without these is searched for as plain text.
const char* const kSpecials = "^$*+?.([%-";

// The pattern argument at index; one long enough to recurse past the native
// stack is refused, but for a plain search.
const char* checkPattern(lua_State* L, int index, size_t* length, bool plain)
{
    const char* pattern = luaL_checklstring(L, index, length);
    // Only the plain flag lifts the limit: a 1001-byte text without special characters is still
    // refused when find is called without a true fourth argument.
    if (*length > kMaxPatternLength && !plain) {
        lua_pushfstring(L, "pattern of %d bytes is longer than %d", static_cast<int>(*length),
                        static_cast<int>(kMaxPatternLength));
        vela_binding_error(L, lua_tostring(L, -1));
    }
    return pattern;
}

// The steps one function call may take: the fixed cap, and within a call from
// the engine no more than its budget leaves.
long stepAllowance(lua_State* L)
{
    VLLuaLimits* limits = VLLuaLimits::of(L);
    if (limits && limits->inCall()) {
        // With 500 instructions left the call gets 501 steps, with none left or a negative rest it
        // still gets 1, and a large budget is cut to kMaxSteps.
        return std::min(kMaxSteps, std::max(limits->remainingInstructions(), 0L) + 1);
    }
    return kMaxSteps;
}

// Matches at s and charges the steps to the budget; raises the pattern's
// error, or a script error once the steps ran out. charged counts what this
// function call charged so far.
const char* matchAt(lua_State* L, VLLuaPattern& pattern, const char* s, const char* p, long& charged)
{
    const char* end = pattern.match(s, p);
    if (VLLuaLimits* limits = VLLuaLimits::of(L)) {
        // pattern.steps() is a running total, so only the growth is charged: totals of 40 and then
        // 65 charge 40 and then 25. This comes before the error checks, so that failed matches are
        // paid for too.
        const long steps = pattern.steps() - charged;
        charged = pattern.steps();
        limits->spend(L, steps);
    }
    if (pattern.ranOut()) {
        lua_pushfstring(L, "pattern match ran past %d steps", static_cast<int>(pattern.steps() - 1));
        vela_binding_error(L, lua_tostring(L, -1));
    }
    if (pattern.error()) {
        luaL_error(L, "%s", pattern.error());
    }
    return end;
}

// Pushes exactly one value or raises. index counts from 0, and without captures index 0 stands for
// the whole match, which is why %1 works in a gsub whose pattern has no parentheses while %2
// raises.
void pushOneCapture(lua_State* L, const VLLuaPattern& pattern, int index, const char* s, const char* e)
{
    if (index >= pattern.captureCount()) {
        if (index != 0) {
            luaL_error(L, "invalid capture index");
        }
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
        return;
    }
    const VLLuaPattern::Capture& capture = pattern.capture(index);
    // A group that was opened but not closed when the match ended, as in the pattern "(a", has no
    // length to push.
    if (capture.length == VLLuaPattern::kUnfinished) {
        luaL_error(L, "unfinished capture");
    }
    if (capture.length == VLLuaPattern::kPosition) {
        // An empty group "()" yields a position counted from 1: matching "()c" in "abc" has init
        // at offset 2 and pushes 3.
        lua_pushinteger(L, capture.init - pattern.sourceBegin() + 1);
    } else {
        lua_pushlstring(L, capture.init, static_cast<size_t>(capture.length));
    }
}

// The captures, or the whole match (s to e) when there are none and s is set.
int pushCaptures(lua_State* L, const VLLuaPattern& pattern, const char* s, const char* e)
{
    // find passes a null s because it has already pushed the match's bounds; without captures it
    // then adds nothing.
    const int count = pattern.captureCount() == 0 && s ? 1 : pattern.captureCount();
    luaL_checkstack(L, count, "too many captures");
    for (int index = 0; index < count; ++index) {
        pushOneCapture(L, pattern, index, s, e);
    }
    return count;
}

// Turns a negative position into one counted from the end: with length 5, -1 becomes 5, and -7
// becomes -1 and then 0. Positions past the end pass through, so the caller has to clamp.
ptrdiff_t relativePosition(ptrdiff_t position, size_t length)
{
    if (position < 0) {
        position += static_cast<ptrdiff_t>(length) + 1;
    }
    return position >= 0 ? position : 0;
}

const char* findPlain(const char* s, size_t length, const char* text, size_t textLength)
{
    if (textLength == 0) {
        return s;
    }
    // Must come before the subtraction below, which would wrap around for unsigned sizes.
    if (textLength > length) {
        return nullptr;
    }
    const char* last = s + (length - textLength);
    for (const char* at = s; at <= last; ++at) {
        // Jumps to the next place where the first byte fits, no further than last, the final start
        // that leaves room for the whole text. Lengths rather than terminators bound the search,
        // so zero bytes in either string are ordinary data.
        at = static_cast<const char*>(std::memchr(at, text[0], static_cast<size_t>(last - at) + 1));
        if (!at) {
            return nullptr;
        }
        if (std::memcmp(at + 1, text + 1, textLength - 1) == 0) {
            return at;
        }
    }
    return nullptr;
}

int findOrMatch(lua_State* L, bool find)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const bool plain = find && lua_toboolean(L, 4);
    const char* p = checkPattern(L, 2, &patternLength, plain);
    ptrdiff_t init = relativePosition(luaL_optinteger(L, 3, 1), length) - 1;
    // A start of 0 or far before the beginning becomes offset 0, and one past the end becomes
    // length, where an empty match is still possible. For "hello" and -2 the offset is 3.
    init = std::clamp<ptrdiff_t>(init, 0, static_cast<ptrdiff_t>(length));
    if (find && (plain || !std::strpbrk(p, kSpecials))) {
        if (const char* at = findPlain(s + init, length - static_cast<size_t>(init), p, patternLength)) {
            lua_pushinteger(L, at - s + 1);
            // The end is inclusive and counted from 1: "lo" in "hello" is at offset 3 and gives 4
            // and 5. An empty text at offset 0 gives 1 and 0.
            lua_pushinteger(L, static_cast<lua_Integer>(at - s) + static_cast<lua_Integer>(patternLength));
            return 2;
        }
    } else {
        VLLuaPattern pattern(s, length, p, patternLength, stepAllowance(L));
        long charged = 0;
        const bool anchor = *p == '^';
        const char* from = p + (anchor ? 1 : 0);
        const char* at = s + init;
        // The position just past the last byte is tried as well, so that "x*" can match empty
        // there. An anchored pattern gets a single attempt, at init.
        do {
            if (const char* end = matchAt(L, pattern, at, from, charged)) {
                if (!find) {
                    return pushCaptures(L, pattern, at, end);
                }
                lua_pushinteger(L, at - s + 1);
                lua_pushinteger(L, end - s);
                return pushCaptures(L, pattern, nullptr, nullptr) + 2;
            }
        } while (at++ < s + length && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int find(lua_State* L)
{
    return findOrMatch(L, true);
}

int match(lua_State* L)
{
    return findOrMatch(L, false);
}

// The iterator gmatch returns: source, pattern and where to go on are its
// upvalues.
int gmatchNext(lua_State* L)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &length);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
    // Each step of the iteration has a matcher and a step cap of its own.
    VLLuaPattern pattern(s, length, p, patternLength, stepAllowance(L));
    long charged = 0;
    // Upvalue 3 is an offset from 0. After an empty match at the very end it is length + 1, so the
    // loop is skipped and the iteration ends. The pattern goes to the matcher whole, with no '^'
    // split off as in findOrMatch.
    for (const char* at = s + lua_tointeger(L, lua_upvalueindex(3)); at <= s + length; ++at) {
        if (const char* end = matchAt(L, pattern, at, p, charged)) {
            // After an empty match the next search starts one further.
            lua_pushinteger(L, end - s + (end == at ? 1 : 0));
            lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(L, pattern, at, end);
        }
    }
    return 0;
}

int gmatch(lua_State* L)
{
    luaL_checkstring(L, 1);
    size_t patternLength = 0;
    checkPattern(L, 2, &patternLength, false);
    // Drops extra arguments so that source, pattern and the offset 0 lie on top in the order of
    // gmatchNext's upvalues. The checks above have turned number arguments into strings in place.
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, gmatchNext, 3);
    return 1;
}

// Adds the replacement string at index 3, its %0 to %9 the match and its
// captures.
void addReplacementString(lua_State* L, const VLLuaPattern& pattern, luaL_Buffer* buffer, const char* s, const char* e)
{
    size_t length = 0;
    const char* replacement = lua_tolstring(L, 3, &length);
    for (size_t i = 0; i < length; ++i) {
        if (replacement[i] != '%') {
            luaL_addchar(buffer, replacement[i]);
            continue;
        }
        // The string's terminating zero stands after a trailing %.
        const char escaped = replacement[++i];
        if (!std::isdigit(static_cast<unsigned char>(escaped))) {
            luaL_addchar(buffer, escaped);
        } else if (escaped == '0') {
            luaL_addlstring(buffer, s, static_cast<size_t>(e - s));
        } else {
            // %1 is capture index 0, hence the subtraction of '1'.
            pushOneCapture(L, pattern, escaped - '1', s, e);
            luaL_addvalue(buffer);
        }
    }
}

void addReplacement(lua_State* L, const VLLuaPattern& pattern, luaL_Buffer* buffer, const char* s, const char* e)
{
    switch (lua_type(L, 3)) {
    case LUA_TFUNCTION:
        lua_pushvalue(L, 3);
        // The captures are pushed above the function copy as its arguments, and their count is
        // what lua_call needs.
        lua_call(L, pushCaptures(L, pattern, s, e), 1);
        break;
    case LUA_TTABLE:
        // The key is the first capture, or the whole match without captures; lua_gettable honours
        // an __index metamethod.
        pushOneCapture(L, pattern, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        addReplacementString(L, pattern, buffer, s, e);
        return;
    }
    if (!lua_toboolean(L, -1)) {
        // nil or false keeps the match as it was.
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        // Numbers do not get here, since lua_isstring accepts them and they are added as text.
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(buffer);
}

int gsub(lua_State* L)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const char* p = checkPattern(L, 2, &patternLength, false);
    const int replacementType = lua_type(L, 3);
    // The default is the largest possible number of matches, one at each offset and one at the
    // end: replacing "" by "-" in "abc" gives "-a-b-c-" and 4.
    const int maxReplacements = luaL_optint(L, 4, static_cast<int>(length + 1));
    luaL_argcheck(L,
                  replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                      replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                  3, "string/function/table expected");
    const bool anchor = *p == '^';
    const char* from = p + (anchor ? 1 : 0);
    VLLuaPattern pattern(s, length, p, patternLength, stepAllowance(L));
    long charged = 0;
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    const char* at = s;
    int replaced = 0;
    while (replaced < maxReplacements) {
        const char* end = matchAt(L, pattern, at, from, charged);
        if (end) {
            ++replaced;
            addReplacement(L, pattern, &buffer, at, end);
        }
        // Each round must move forward or stop. A nonempty match is skipped over, otherwise one
        // byte is copied, without which an empty match would repeat forever.
        if (end && end > at) {
            at = end;
        } else if (at < s + length) {
            luaL_addchar(&buffer, *at++);
        } else {
            break;
        }
        if (anchor) {
            break;
        }
    }
    // Adds what was not searched, which is the whole source when the maximum is 0 or negative.
    luaL_addlstring(&buffer, at, static_cast<size_t>(s + length - at));
    luaL_pushresult(&buffer);
    lua_pushinteger(L, replaced);
    return 2;
}

}  // namespace

void install(lua_State* L)
{
    const luaL_Reg functions[] = {{"find", find},    {"match", match}, {"gmatch", gmatch},
                                  {"gfind", gmatch}, {"gsub", gsub},   {nullptr, nullptr}};
    // Writes into the existing string table, so the standard string library has to be opened
    // first; opened later, it would put its own functions back.
    luaL_register(L, "string", functions);
    lua_pop(L, 1);
}

}  // namespace VLLuaStringMatch

}  // namespace vela
