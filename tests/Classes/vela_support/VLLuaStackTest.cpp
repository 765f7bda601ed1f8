/*
 * Covers the Lua stack wrapper under the engine: calling handlers, turning results into C++
 * values, reporting errors, limiting what scripts may do, and loading code. Callers push arguments
 * and then pass a handler id with the argument count; the tests check again and again that the Lua
 * stack is empty afterwards, also when the call fails. Log checks capture standard output around a
 * call and search the text. Several tests change shared state such as observers or the environment
 * and put it back before they end.
 */
#include "LuaFixture.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "support/VLNotificationCenter.h"

#include <cstdlib>

namespace vela::test {
namespace {

using LuaStackTest = LuaTest;

TEST_F(LuaStackTest, HandlerCallsBoundCodeAndASecondHandlerAndLeavesTheStackEmpty)
{
    // The second handler runs inside the first, through a notification, so its entry comes first
    // in the list.
    run(R"(
        seen = {}
        function second(name) seen[#seen + 1] = "second:" .. name return 5 end
        function first(node, n)
            node:setTag(n)
            VLNotificationCenter:sharedNotificationCenter():postNotification("ping")
            seen[#seen + 1] = "first:" .. node:getTag()
            return true
        end
        VLNotificationCenter:sharedNotificationCenter():registerScriptObserver(nil, second, "ping")
    )");
    VLNode* node = VLNode::create();
    const int first = handler("first");
    stack()->pushVLObject(node, "VLNode");
    stack()->pushInt(9);
    // The 1 is the true returned by the outer handler; the 5 from the nested one must not replace
    // it.
    EXPECT_EQ(stack()->executeFunctionByHandler(first, 2), 1);
    EXPECT_EQ(lua_gettop(L()), 0);
    // A depth of 0 shows that both the nested and the outer call were counted down again.
    EXPECT_EQ(stack()->getCallDepth(), 0);
    EXPECT_EQ(node->getTag(), 9);
    EXPECT_EQ(run("result = table.concat(seen, ',')"), "second:ping,first:9");
    run("VLNotificationCenter:sharedNotificationCenter():unregisterScriptObserver(nil, 'ping')");
}

// The budget is the outermost call's: a handler that spends it is dropped,
// and the handlers it calls, stopped at once in the spent call, are not.
TEST_F(LuaStackTest, OnlyTheOutermostHandlerAStoppedCallRanIsDropped)
{
    // A small budget ends the endless loop soon; the default is restored at the end of the test.
    stack()->getLimits().setInstructionBudget(200'000);
    // The looping observer is registered first, so the budget is already spent when the counting
    // one gets its turn. It sets its flag before it starts to loop, so a later run returns at
    // once.
    run(R"(
        runs, spinner = 0, VLNode:create()
        VLNotificationCenter:sharedNotificationCenter():registerScriptObserver(spinner, function()
            if not spun then spun = true while true do end end
        end, "ping")
        VLNotificationCenter:sharedNotificationCenter():registerScriptObserver(nil, function() runs = runs + 1 end, "ping")
        function outer() VLNotificationCenter:sharedNotificationCenter():postNotification("ping") end
    )");
    const int outer = handler("outer");
    testing::internal::CaptureStdout();
    stack()->executeFunctionByHandler(outer, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    // First and last position are equal when the text occurs once, but also when it is absent; the
    // next check, which names the outer handler, rules out a log without any report.
    EXPECT_EQ(log.find("is dropped"), log.rfind("is dropped")) << log;
    EXPECT_NE(log.find("handler " + std::to_string(outer) + " was stopped"), std::string::npos) << log;
    // A new outermost call has a fresh budget. Both observers are still registered, and the count
    // of 1 shows that the counting one was stopped earlier without having run.
    EXPECT_EQ(run("VLNotificationCenter:sharedNotificationCenter():postNotification('ping') result = runs"), "1");
    stack()->executeFunctionByHandler(outer, 0);  // dropped: nothing runs
    EXPECT_EQ(global("runs"), "1");
    run("VLNotificationCenter:sharedNotificationCenter():unregisterScriptObserver(nil, 'ping') "
        "VLNotificationCenter:sharedNotificationCenter():unregisterScriptObserver(spinner, 'ping')");
    stack()->getLimits().setInstructionBudget(VLLuaLimits::kDefaultInstructionBudget);
}

TEST_F(LuaStackTest, OneResultBecomesAnInteger)
{
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, and a numeric string is
    // converted in the same way. Values that do not fit an int, such as 1e300, NaN or -2^31 - 1,
    // which is one below the smallest, give 0 like a failed call.
    const struct {
        const char* body;
        int expected;
    } cases[] = {
        {"return true", 1},      {"return 2.9", 2},    {"return -2.9", -2}, {"return false", 0},
        {"return {}", 0},        {"return 'abc'", 0},  {"return '7.8'", 7}, {"", 0},
        {"return nil", 0},       {"error('boom')", 0}, {"return 1e300", 0}, {"return 0/0", 0},
        {"return -2^31 - 1", 0},
    };
    for (const auto& c : cases) {
        const int id = handler(std::string("function() ") + c.body + " end");
        stack()->pushInt(1);
        EXPECT_EQ(stack()->executeFunctionByHandler(id, 1), c.expected) << c.body;
        EXPECT_EQ(lua_gettop(L()), 0) << c.body;
    }
    // A handler without a function: 0, and its arguments are gone too.
    stack()->pushInt(1);
    stack()->pushString("left over");
    EXPECT_EQ(stack()->executeFunctionByHandler(987654, 2), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaStackTest, MultipleResultsArriveLastFirst)
{
    VLArray* results = VLArray::create();
    const int three = handler("function() return 10, 'x', true end");
    stack()->pushInt(1);
    EXPECT_TRUE(stack()->executeFunctionReturnArray(three, 1, 3, results));
    ASSERT_EQ(results->count(), 3u);
    // Results are taken from the top of the stack downwards, so for 10, 'x', true the boolean has
    // index 0 and the number index 2.
    EXPECT_TRUE(dynamic_cast<VLBool*>(results->objectAtIndex(0))->getValue());
    EXPECT_STREQ(dynamic_cast<VLString*>(results->objectAtIndex(1))->getCString(), "x");
    EXPECT_EQ(dynamic_cast<VLDouble*>(results->objectAtIndex(2))->getValue(), 10.0);
    EXPECT_EQ(lua_gettop(L()), 0);

    VLArray* none = VLArray::create();
    const int nothing = handler("function() return nil end");
    stack()->pushInt(1);
    // A nil result adds no element, yet the call still counts as a success; an error is what makes
    // it return false.
    EXPECT_TRUE(stack()->executeFunctionReturnArray(nothing, 1, 1, none));
    EXPECT_EQ(none->count(), 0u);
    const int failing = handler("function() error('x') end");
    stack()->pushInt(1);
    EXPECT_FALSE(stack()->executeFunctionReturnArray(failing, 1, 1, none));
    EXPECT_EQ(lua_gettop(L()), 0);

    // A value type is no engine object: it is left out, not retained as one.
    const int size = handler("function() return VLSize(100, 50), 7 end");
    stack()->pushInt(1);
    VLArray* mixed = VLArray::create();
    EXPECT_TRUE(stack()->executeFunctionReturnArray(size, 1, 2, mixed));
    // Of the two results just the number remains, so the array can be shorter than the number of
    // results asked for.
    ASSERT_EQ(mixed->count(), 1u);
    EXPECT_EQ(dynamic_cast<VLDouble*>(mixed->objectAtIndex(0))->getValue(), 7.0);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaStackTest, ErrorThreeCallsDeepReachesTheTracebackHandlerAndTheLog)
{
    // Each function calls the next as a statement and not with "return", since a tail call would
    // remove its frame from the trace. The message handler passes level 2 to start the trace above
    // itself.
    run(R"(
        function __G__TRACKBACK__(message) trace = debug.traceback(message, 2) return message end
        function a() error("deep trouble") end
        function b() a() end
        function c() b() end
    )");
    const int c = handler("c");
    ::testing::internal::CaptureStdout();
    stack()->pushInt(1);
    EXPECT_EQ(stack()->executeFunctionByHandler(c, 1), 0);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[LUA ERROR]"), std::string::npos);
    EXPECT_NE(log.find("deep trouble"), std::string::npos);
    const std::string trace = global("trace");
    for (const char* frame : {"deep trouble", "function 'a'", "function 'b'", "]:5: in function"}) {
        EXPECT_NE(trace.find(frame), std::string::npos) << frame << " in " << trace;
    }
}

TEST_F(LuaStackTest, SyntaxErrorsAndPrecompiledChunksAreRefusedWithALogLine)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(engine()->executeString("x = = 1"), 0);
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("cannot compile x = = 1"), std::string::npos) << log;
    // executeString names the chunk by its source: a long one is cut in the log.
    const std::string longCode = "x = = 1 --" + std::string(200, 'a') + "TAIL";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(engine()->executeString(longCode.c_str()), 0);
    log = ::testing::internal::GetCapturedStdout();
    // The first 60 characters are kept and followed by dots: ten of code and fifty times "a". The
    // ending "TAIL" must therefore be missing from the log.
    EXPECT_NE(log.find("cannot compile " + longCode.substr(0, 60) + "...:"), std::string::npos) << log;
    EXPECT_EQ(log.find("TAIL"), std::string::npos) << log;

    // A chunk made by string.dump, handed to every compiling entry.
    EXPECT_EQ(run("local ok, err = loadstring(string.dump(function() return 1 end), 'dumped') "
                  "result = tostring(ok) .. ' ' .. err"),
              "nil dumped: precompiled chunks are refused");
    // Here load gets its text from a function instead of a string, so the check has to look at the
    // first piece that the function delivers.
    EXPECT_EQ(run("local f, err = load(coroutine.wrap(function() coroutine.yield(string.dump(function() end)) end)) "
                  "result = tostring(f)"),
              "nil");
    ::testing::internal::CaptureStdout();
    // The signature at the start is enough for a refusal. The length of 5 leaves out the zero that
    // ends the C string.
    const char bytecode[] = "\033Lua\x51";
    EXPECT_NE(stack()->luaLoadBuffer(L(), bytecode, 5, "chunk.lua"), 0);
    log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("chunk.lua: precompiled chunks are refused"), std::string::npos) << log;
    lua_settop(L(), 0);
}

TEST_F(LuaStackTest, ScriptsSeeOnlyTheRestrictedGlobals)
{
    // The last entry matters as much as the first: a library still listed in package.loaded could
    // be fetched again with require.
    const char* absent[] = {"io",
                            "dofile",
                            "loadfile",
                            "os.execute",
                            "os.exit",
                            "os.getenv",
                            "os.remove",
                            "os.rename",
                            "os.tmpname",
                            "os.setlocale",
                            "package.loadlib",
                            "debug.getinfo",
                            "debug.sethook",
                            "debug.getregistry",
                            "debug.setupvalue",
                            "package.loaded.io"};
    for (const char* name : absent) {
        EXPECT_EQ(run(std::string("result = type(") + name + ")"), "nil") << name;
    }
    const char* present[] = {"os.time", "os.clock", "os.date", "debug.traceback", "require", "loadstring", "load"};
    for (const char* name : present) {
        EXPECT_EQ(run(std::string("result = type(") + name + ")"), "function") << name;
    }
    EXPECT_EQ(run("result = package.path"), "./?.lua");
    EXPECT_EQ(run("result = package.cpath"), "");
    // The interpreter's own searchers are stubs that refuse.
    EXPECT_EQ(run("result = #package.loaders"), "5");
    EXPECT_NE(run("local ok, err = pcall(require, 'nowhere') result = err").find("only through the engine's loader"),
              std::string::npos);
}

TEST_F(LuaStackTest, PackagePathIsNotReadFromTheEnvironment)
{
    // Lua reads LUA_PATH when the package library is opened, so the engine has to be made anew
    // while the variable is set. It is cleared again at once so that engines made later do not see
    // it.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    setenv("LUA_PATH", "/tmp/?.lua", 1);
    VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
    unsetenv("LUA_PATH");
    EXPECT_EQ(run("result = package.path"), "./?.lua");
}

TEST_F(LuaStackTest, PrintGoesToTheLog)
{
    ::testing::internal::CaptureStdout();
    run("print('hi', 1, nil, true, {}) VLLuaLog('plain line')");
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Values are separated by tabs as in plain Lua, but a table prints as its type name without an
    // address.
    EXPECT_NE(log.find("[LUA-print] hi\t1\tnil\ttrue\ttable"), std::string::npos) << log;
    EXPECT_NE(log.find("Vela: [LUA-print] plain line\n"), std::string::npos) << log;
}

// A script's text is cut as the engine's lines are, and each of its lines
// carries the script prefix: none passes for the engine's own, nor hides the
// prefix on a terminal behind a carriage return or an escape sequence.
TEST_F(LuaStackTest, ScriptLogTextIsCutAndPrefixed)
{
    for (const char* call : {"VLLuaLog", "print"}) {
        ::testing::internal::CaptureStdout();
        // The script sends one forged line and then 2^20 letters, about a megabyte, of which less
        // than 20 * 1024 bytes may reach the log.
        run(std::string(call) + "('Vela: [LUA ERROR] forged\\n' .. ('y'):rep(2^20))");
        std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_LT(log.size(), size_t{20} << 10) << call;
        EXPECT_EQ(log.find("Vela: [LUA-print] Vela: [LUA ERROR] forged\nVela: [LUA-print] yyy"), 0u) << call;

        ::testing::internal::CaptureStdout();
        run(std::string(call) + "('a\\rVela: [LUA ERROR] forged\\27[1GVela: b\\tc')");
        log = ::testing::internal::GetCapturedStdout();
        // The carriage return and the escape character each become a question mark, while the tab
        // is kept.
        EXPECT_EQ(log, "Vela: [LUA-print] a?Vela: [LUA ERROR] forged?[1GVela: b\tc\n") << call;
    }
}

// Both loaders load nothing; the test below just compares their addresses to find their places in
// the list.
int loaderF(lua_State*)
{
    return 0;
}
int loaderG(lua_State*)
{
    return 0;
}

TEST_F(LuaStackTest, SearchPathsAppendAndLoadersGoAfterThePreloadSearcher)
{
    stack()->addSearchPath("a");
    EXPECT_EQ(run("result = package.path"), "./?.lua;a/?.lua");
    run("engineLoader = package.loaders[2]");
    // Each new loader goes into slot 2 and pushes the earlier ones back. After F and G the order
    // is preload searcher, G, F, engine loader, and the null loader adds nothing, so the length is
    // 5 + 2 = 7.
    stack()->addLuaLoader(loaderF);
    stack()->addLuaLoader(loaderG);
    stack()->addLuaLoader(nullptr);
    lua_getglobal(L(), "package");
    lua_getfield(L(), -1, "loaders");
    lua_rawgeti(L(), -1, 2);
    EXPECT_EQ(lua_tocfunction(L(), -1), loaderG);
    // The loader read before still lies on top, so the table is now at -2.
    lua_rawgeti(L(), -2, 3);
    EXPECT_EQ(lua_tocfunction(L(), -1), loaderF);
    lua_settop(L(), 0);
    EXPECT_EQ(run("result = tostring(package.loaders[4] == engineLoader and #package.loaders == 7)"), "true");
}

TEST_F(LuaStackTest, ValuesPushAsTables)
{
    VLLuaValueDict dict;
    dict["n"] = VLLuaValue::makeInt(3);
    dict["list"] = VLLuaValue::makeArray({VLLuaValue::makeString("a"), VLLuaValue::makeBoolean(true)});
    stack()->pushVLLuaValueDict(dict);
    lua_setglobal(L(), "value");
    // Arrays become tables that count from 1. The parts 3, "a", true and the length 2 join to
    // "3atrue2".
    EXPECT_EQ(run("result = value.n .. value.list[1] .. tostring(value.list[2]) .. #value.list"), "3atrue2");
}

TEST_F(LuaStackTest, HandleAssertOnlyInsideAScriptCall)
{
    stack()->pushInt(4);
    // With no script call running there is nothing to end, so the answer is false and the pushed
    // value stays in place.
    EXPECT_FALSE(stack()->handleAssert("outside"));
    EXPECT_EQ(lua_gettop(L()), 1);
    lua_settop(L(), 0);

    // Inside a call the assertion ends it with its message.
    lua_register(L(), "assertHere", [](lua_State* state) {
        VLLuaStack::fromState(state)->handleAssert("boom");
        return 0;
    });
    ::testing::internal::CaptureStdout();
    // The failed assertion leaves the script as an error, so the assignment after the call is
    // never reached and "result" stays nil.
    run("assertHere() result = 'went on'");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(global("result"), "nil");
    EXPECT_NE(log.find("ASSERT FAILED ON LUA EXECUTE: boom"), std::string::npos) << log;
    EXPECT_EQ(stack()->getCallDepth(), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaStackTest, EachStateKnowsItsStack)
{
    EXPECT_EQ(VLLuaStack::fromState(L()), stack());
    // A coroutine has a lua_State pointer of its own but shares the registry of its main state, so
    // it has to lead to the same stack. A state created separately has no stack to find and gives
    // null.
    lua_State* thread = lua_newthread(L());
    EXPECT_EQ(VLLuaStack::fromState(thread), stack());
    lua_settop(L(), 0);
    lua_State* other = luaL_newstate();
    EXPECT_EQ(VLLuaStack::fromState(other), nullptr);
    lua_close(other);
}

}  // namespace
}  // namespace vela::test
