/*
 * Runs the same Lua snippets in two interpreter states, one as luaL_openlibs leaves it and one
 * given to VLLuaStringMatch::install, and compares what comes out. A Lua helper turns the results
 * or the error of a snippet into one text, so a comparison is a string equality that covers types,
 * values and messages alike. A fixed list covers chosen cases, and seeded random patterns cover
 * mixtures of items. The last test instead looks for a script error and a log line when a search
 * takes too many steps.
 */
#include "vela_support/VLLuaStringMatch.h"

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

// Runs code in L under pcall: its results as "type:value" joined by spaces,
// or "error:" and the message.
const char* const kDescribe = R"lua(
function describe(code)
    local results = { pcall(loadstring(code)) }
    if not results[1] then return "error:" .. tostring(results[2]) end
    local parts = {}
    for i = 2, table.maxn(results) do parts[#parts + 1] = type(results[i]) .. ":" .. tostring(results[i]) end
    return table.concat(parts, " ")
end
)lua";

class StringMatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (lua_State* L : {stock, ours}) {
            luaL_openlibs(L);
            ASSERT_EQ(luaL_dostring(L, kDescribe), 0);
        }
        // Comes after luaL_openlibs, which writes the interpreter's own functions into the string
        // table and would put them back over anything installed earlier.
        VLLuaStringMatch::install(ours);
    }
    void TearDown() override
    {
        lua_close(stock);
        lua_close(ours);
    }

    // The helper has its own pcall around the snippet, so an error in it comes back as text
    // through the unprotected lua_call. A failed search returns a lone nil, which table.maxn does
    // not count, so its text is empty; find('hello', 'l', -2) starts at 4 and gives number:4
    // number:4.
    static std::string describe(lua_State* L, const std::string& code)
    {
        lua_getglobal(L, "describe");
        lua_pushstring(L, code.c_str());
        lua_call(L, 1, 1);
        // Copied into a std::string before the pop, since Lua may collect the text once it is off
        // the stack.
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    lua_State* stock = luaL_newstate();
    lua_State* ours = luaL_newstate();
};

TEST_F(StringMatchTest, OrdinaryPatternsGiveWhatTheInterpretersOwnMatcherGives)
{
    // A doubled backslash reaches Lua as one, so Lua itself makes the zero byte and
    // lua_pushstring, which stops at a zero, still gets the whole snippet. As an example of the
    // text compared, the gsub with '%0%0' and a limit of 2 doubles a and b and leaves c:
    // string:aabbc number:2.
    const char* const cases[] = {
        // find: plain text, positions, anchors, captures.
        "return string.find('hello world', 'o w')",
        "return string.find('hello', 'l', -2)",
        "return string.find('hello', 'l', -100)",
        "return string.find('hello', '', 10)",
        "return string.find('a.b', '.', 1, true)",
        "return string.find('a+b', '+', 1, true)",
        "return string.find('abc', '^b')",
        "return string.find('abc', '^a(b)(c)$')",
        "return string.find('a\\0b', '\\0b')",
        "return string.find('a\\0b', '%z')",
        "return string.find('  key = value', '(%w+)%s*=%s*(%w+)')",
        "return string.find('x', '()')",
        // match: classes, sets, repetitions, balance, frontier, back references.
        "return string.match('2024-05-17', '(%d+)-(%d+)-(%d+)')",
        "return string.match('Hello World', '%u%l+$')",
        "return string.match('[tag] rest', '^%[(.-)%]%s*(.*)$')",
        "return string.match('a]b', '[]]')",
        "return string.match('x-y', '[a-]')",
        "return string.match('abc123', '[^%a]+')",
        "return string.match('f(a(b)c)d', '%b()')",
        "return string.match('THE (quick) fox', '%f[%a]%a+')",
        "return string.match('abcabc', '(abc)%1')",
        "return string.match('aaab', 'a-b')",
        "return string.match('aaa', 'a-')",
        "return string.match('ab', 'a?b?c?')",
        "return string.match('0x1F', '^0[xX](%x+)$')",
        "return string.match('a.b', '%.')",
        "return string.match('end$', 'd$')",
        "return string.match('$x', '$x')",
        "return string.match(123456, '3(4)')",
        "return string.match('abc', '((a)(b))')",
        // gmatch: every match, empty ones step on.
        "local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
        "return table.concat(t, ',')",
        "local t = {} for w in string.gmatch('one two  three', '%a*') do t[#t + 1] = '<' .. w .. '>' end "
        "return table.concat(t)",
        "local t = {} for p in string.gmatch('abc', '()') do t[#t + 1] = p end return table.concat(t, ',')",
        "local t = {} for w in string.gmatch('^a^b', '^.') do t[#t + 1] = w end return table.concat(t, ',')",
        // gsub: strings with %0 to %9, tables, functions, counts, anchors.
        "return string.gsub('hello world', 'o', '0')",
        "return string.gsub('hello world', '(%w+)', '<%1>')",
        "return string.gsub('hello', '', '-')",
        "return string.gsub('abc', '%w', '%0%0', 2)",
        "return string.gsub('abc', '^%w', 'X')",
        "return string.gsub('100%', '%%', ' percent')",
        "return string.gsub('a b', '%w', '%%')",
        "return string.gsub('$name is $age', '%$(%w+)', { name = 'Ann', age = 7 })",
        "return string.gsub('$name $none', '%$(%w+)', { name = false })",
        "return string.gsub('1 2 3', '%d', function(d) return d * 2 end)",
        "return string.gsub('a b', '%w', function() end)",
        "return string.gsub('abc', '(a)(b)(c)', '%3%2%1')",
        "return string.gsub('abc', 'b', 5)",
        "return ('x'):rep(3):gsub('x', 'yz')",
        // Errors, with the interpreter's messages.
        "return string.find('a', '%')",
        "return string.find('a', '[a')",
        "return string.find('a', '(a')",
        "return string.find('a', 'a)')",
        "return string.find('a', '%1')",
        "return string.find('a', '%b')",
        "return string.find('a', '%fa')",
        "return string.gsub('abc', 'b', '%2')",
        "return string.gsub('abc', '(b)', {})",
        "return string.gsub('abc', 'b', function() return {} end)",
        "return string.gsub('abc', 'b', true)",
        "return string.match('a', ('(a)'):rep(33))",
        "return string.find({}, 'a')",
    };
    for (const char* code : cases) {
        EXPECT_EQ(describe(ours, code), describe(stock, code)) << code;
    }
}

// Random short patterns of every kind of item, well formed or not, over
// random short subjects, through each function.
const char* const kRandomCase = R"lua(
local items = { 'a', 'b', '.', '%a', '%d', '%s', '%w', '[ab]', '[^a]', '[a-c]', '%b()', '%f[%a]', '(', ')', '()',
    '%1', '^', '$', '*', '+', '-', '?', '%', '[', ']', 'x', '%%', '%z', '[%a-]', '[]]' }
local characters = { 'a', 'b', 'c', '(', ')', ' ', '1', 'x', '\0', '%' }
local function pick(t) return t[math.random(#t)] end
function randomCase(seed)
    math.randomseed(seed)
    local p, s = {}, {}
    for i = 1, math.random(0, 6) do p[#p + 1] = pick(items) end
    for i = 1, math.random(0, 10) do s[#s + 1] = pick(characters) end
    P, S = table.concat(p), table.concat(s)
end
)lua";

TEST_F(StringMatchTest, RandomPatternsGiveWhatTheInterpretersOwnMatcherGives)
{
    // The snippets read the globals P and S that randomCase sets. S has 0 to 10 characters, so
    // start 3 can lie past its end. The function given to gsub counts its arguments: 2 for a
    // pattern such as (a)(b), and 1 for one without captures, which gets the whole match. The
    // second gmatch value may be nil, hence tostring.
    const char* const calls[] = {
        "return string.find(S, P)",
        "return string.find(S, P, 3)",
        "return string.match(S, P)",
        "return string.gsub(S, P, '<%0>')",
        "return string.gsub(S, P, function(...) return select('#', ...) end)",
        ("local t = {} for a, b in string.gmatch(S, P) do t[#t + 1] = tostring(a) .. '/' .. tostring(b) end "
         "return table.concat(t, ',')"),
    };
    for (lua_State* L : {stock, ours}) {
        ASSERT_EQ(luaL_dostring(L, kRandomCase), 0);
    }
    // randomCase reseeds math.random before it draws, so one seed gives both states the same P and
    // S, and a seed named in a failure can be replayed alone.
    for (int seed = 1; seed <= 2000; ++seed) {
        const std::string pick = "randomCase(" + std::to_string(seed) + ")";
        for (lua_State* L : {stock, ours}) {
            ASSERT_EQ(luaL_dostring(L, pick.c_str()), 0);
        }
        for (const char* call : calls) {
            ASSERT_EQ(describe(ours, call), describe(stock, call)) << call << " with P, S of seed " << seed;
        }
    }
}

TEST_F(StringMatchTest, ABacktrackingPatternEndsWithAScriptError)
{
    // No subject here holds a b, so a search without a limit would try every way to share the
    // letters among the repetitions. In the last case the first start takes 20000 letters and
    // gives them back one by one, the next start 19999, and so on: about 200 million steps
    // together.
    const char* const cases[] = {
        "return string.find(('a'):rep(5000), ('a*'):rep(30) .. 'b')",
        "return string.match(('a'):rep(5000), ('a-'):rep(30) .. 'b')",
        "return string.gsub(('a'):rep(5000), ('a?'):rep(40) .. 'b', '')",
        "for w in string.gmatch(('a'):rep(5000), ('a*'):rep(30) .. 'b') do end",
        // Each search alone is cheap; together they count.
        "return string.find(('a'):rep(20000), 'a*b')",
    };
    // Run in the installed state alone, as the interpreter's own matcher has no step limit to
    // compare with.
    for (const char* code : cases) {
        testing::internal::CaptureStdout();
        const std::string result = describe(ours, code);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(result.find("pattern match ran past"), std::string::npos) << code << ": " << result;
        EXPECT_NE(log.find("[LUA ERROR]"), std::string::npos) << code;
    }
    // A long subject is no reason to fail by itself: the first a* takes all 5000 letters, the
    // other two take none, and b matches at 5001 with nothing to undo. The state also still
    // searches after the errors above.
    EXPECT_EQ(describe(ours, "return string.find(('a'):rep(5000) .. 'b', ('a*'):rep(3) .. 'b')"),
              "number:1 number:5001");
}

}  // namespace
}  // namespace vela::test
