#include "UIFixtures.h"
#include "support/VLNotificationCenter.h"
#include "support/VLNotificationSubscription.h"
#include "support/user_default/VLUserDefault.h"
#include "textures/VLTexture2D.h"
#include "vela_support/VLLuaEngine.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Scripts arrive with resource updates: a hostile one ends in a script error
// and a log line, and the client goes on. The limits are small here so that
// the runaway cases end quickly. Nodes that draw need the GL context.
class HostileScriptTest : public UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        startEngine();
    }
    // A fresh engine with the test's limits, as the next battle starts one.
    void startEngine()
    {
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
        stack()->getLimits().setInstructionBudget(2'000'000);
        stack()->getLimits().setMemoryLimit(size_t{64} << 20);
    }
    void TearDown() override
    {
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        UIGLTest::TearDown();
    }

    VLLuaEngine* engine() { return VLLuaEngine::defaultEngine(); }
    VLLuaStack* stack() { return engine()->getLuaStack(); }
    // Runs code; the global "result" as text ("nil" unless a string).
    std::string run(const std::string& code)
    {
        engine()->executeString(code.c_str());
        lua_State* L = stack()->getLuaState();
        lua_getglobal(L, "result");
        const std::string text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "nil";
        lua_settop(L, 0);
        return text;
    }

    // What the engine logged while running code.
    std::string logOf(const std::string& code)
    {
        testing::internal::CaptureStdout();
        engine()->executeString(code.c_str());
        return testing::internal::GetCapturedStdout();
    }
    // How many times the log says "kept".
    static size_t keptIn(const std::string& log)
    {
        size_t kept = 0;
        for (size_t at = log.find("kept"); at != std::string::npos; at = log.find("kept", at + 1)) {
            ++kept;
        }
        return kept;
    }
};

TEST_F(HostileScriptTest, EachHostileCallIsAScriptErrorWithALogLine)
{
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        // Casts only to a class the object is of; no ownership changes hands.
        {"tolua.cast(VLString:create('x'), 'VLNode'):setTag(1)", "the object is no VLNode"},
        {"tolua.cast(VLPoint(1, 2), 'VLNode'):setTag(1)", "the object is no VLNode"},
        {"tolua.cast(VLNode:create(), 'NoSuchClass')", "unknown class NoSuchClass"},
        {"tolua.takeownership(VLNode:create())", "field 'takeownership'"},
        {"tolua.releaseownership(VLPoint(1, 2))", "field 'releaseownership'"},
        // A script gives back only the references it took.
        {"local p = VLNode:create() local c = VLNode:create() p:addChild(c) c:release() c:release()",
         "scripts hold no reference"},
        {"local n = VLNode:create() n:retain() n:release() n:release()", "scripts hold no reference"},
        {"VLNode:create():autorelease()", "scripts hold no reference"},
        // Array elements of the class the engine casts them to.
        {"local a = VLArray:create() a:addObject(VLString:create('x')) VLSequence:create(a)", "wrong class"},
        {"local a = VLArray:create() a:addObject(VLString:create('x')) VLSpawn:create(a)", "wrong class"},
        {"local a = VLArray:create() a:addObject(VLString:create('x')) VLAnimation:createWithSpriteFrames(a)",
         "wrong class"},
        {"local a = VLArray:create() a:addObject(VLNode:create()) VLLayerMultiplex:createWithArray(a)", "wrong class"},
        {"local a = VLArray:create() a:addObject(VLLayer:create()) VLMenu:createWithArray(a)", "wrong class"},
        {"local a = VLArray:create() a:addObject(VLNode:create()) a:objectAtIndex(1)", "index out of range"},
        // Nil where the engine takes an object or a string.
        {"VLEaseIn:create(nil, 2)", "'VLActionInterval' expected"},
        {"VLEaseBounceOut:create(nil)", "'VLActionInterval' expected"},
        {"VLNode:create():runAction(nil)", "'VLAction' expected"},
        {"VLDirector:sharedDirector():runWithScene(nil)", "'VLScene' expected"},
        {"VLDirector:sharedDirector():pushScene(nil)", "'VLScene' expected"},
        {"VLArray:create():addObject(nil)", "'VLObject' expected"},
        {"VLDictionary:create():objectForKey(nil)", "'string' expected"},
        {"VLDictionary:create():removeObjectForKey(nil)", "'string' expected"},
        {"VLDictionary:create():setObject(VLNode:create(), nil)", "'string' expected"},
        {"VLString:create(nil)", "'string' expected"},
        {"VLUserDefault:sharedUserDefault():setStringForKey(nil, 'x')", "'string' expected"},
        {"VLNode:create():getComponent(nil)", "'string' expected"},
        // Numbers the C++ type holds.
        {"VLNode:create():setTag(1e300)", "'number in range' expected"},
        {"VLNode:create():setTag(0/0)", "'number in range' expected"},
        {"VLNode:create():setScale(-1e300)", "'number in range' expected"},
        {"VLRepeat:create(VLDelayTime:create(1), -1)", "'number in range' expected"},
        {"VLControlButton:create():setMargins(2^31, 1)", "'number in range' expected"},
        {"ListView:create():getItem(-1)", "'number in range' expected"},
        {"VLTransitionFlipX:create(1, VLScene:create(), 12345)", "'constant of the enumeration' expected"},
        // The same in the hand-written bindings.
        {"VLNode:create():setAnchorPoint(1e300, 0)", "'number in range' expected"},
        {"VLNode:create():setContentSize(0, 0/0)", "'number in range' expected"},
        {"VLTableView:create(VLSize(10, 10)):registerScriptHandler(function() end, 2^40)",
         "'number in range' expected"},
        {"LayoutParameter:create():setMargin({ left = 1, top = -1e300 })", "margin's top is no number in range"},
        // The interpreter's own library.
        {"string.find('a', ('a?'):rep(4e5))", "pattern of 800000 bytes"},
        {"string.match('a', ('a?'):rep(4e5))", "pattern of 800000 bytes"},
        {"string.gfind('a', ('a?'):rep(4e5))()", "pattern of 800000 bytes"},
        {"unpack({}, -2^31, 2^31 - 1)", "too many results to unpack"},
        {"string.find(('a'):rep(5000), ('a*'):rep(30) .. 'b')", "instruction budget"},
        {"pcall(string.gsub, ('a'):rep(5000), ('a?'):rep(40) .. 'b', '') string.find(('a'):rep(99), 'a-b')",
         "instruction budget"},
        {"for m in string.gfind(('a'):rep(5000), ('a*'):rep(30) .. 'b') do end", "instruction budget"},
        // The runtime's finalizers and field accessors.
        {"local collect = rawget(VLPoint, '.collector') collect(VLPoint:new(1, 2))", "(a boolean value)"},
        {"local p = VLPoint:new(1, 2) p['.collector'](p)", "(a nil value)"},
        {"local p = VLPoint:new(1, 2) getmetatable(p).__gc(p)", "(a boolean value)"},
        {"local p = VLPoint:new(1, 2) p.__gc(p)", "(a nil value)"},
        {"rawget(VLRect, '.set').size(VLPoint:new(1, 2), VLSize(7, 8))", "'self' is no VLRect"},
        {"VLPoint(1, 2)['.get'].x(VLSize(1, 2))", "(a nil value)"},
        {"rawget(VLPoint, '.get').x(VLNode:create())", "'self' is no VLPoint"},
        // Limits.
        {"while true do end", "instruction budget"},
        {"while true do pcall(function() while true do end end) end", "instruction budget"},
        // Library functions that work in C charge the budget with that work.
        {"string.rep('', 2^30)", "instruction budget"},
        {"local t = {} for i = 1, 3000 do t[i] = i end for i = 1, 3000 do table.insert(t, 1, i) end",
         "instruction budget"},
        {"local t = {} for i = 1, 1e4 do t[i] = i end for i = 1, 3000 do table.remove(t, 1) end", "instruction budget"},
        {"local t = {} for i = 1, 1e4 do t[i] = 'x' end for i = 1, 400 do table.concat(t) end", "instruction budget"},
        {"local t = {} for i = 1, 1e4 do t[i] = i end for i = 1, 40 do table.sort(t) end", "instruction budget"},
        {"local s = ('x'):rep(1e6) for i = 1, 100 do s:upper() end", "instruction budget"},
        {"local s = ('a = 1 '):rep(2e4) for i = 1, 100 do loadstring(s) end", "instruction budget"},
        {"local s = 'x' for i = 1, 22 do s = s .. s end while true do local t = s:sub(2) end", "instruction budget"},
        // The settings that decide how scripts load.
        {"VLUserDefault:sharedUserDefault():setStringForKey('lua_chunk_sign', '-')", "the key is reserved"},
        {"VLUserDefault:sharedUserDefault():setBoolForKey('lua_chunk_key', true)", "the key is reserved"},
        // A message handler ends with the budget; the engine's own last.
        {"xpcall(function() error('x') end, function() while true do end end)", "instruction budget"},
        {"xpcall(function() while true do end end, function() while true do end end)", "instruction budget"},
        {"__G__TRACKBACK__ = function() while true do end end while true do end", "instruction budget"},
    };
    for (const auto& c : cases) {
        const std::string log = logOf(c.code);
        EXPECT_NE(log.find("[LUA ERROR]"), std::string::npos) << c.code << "\n" << log;
        EXPECT_NE(log.find(c.error), std::string::npos) << c.code << "\n" << log;
        EXPECT_EQ(run("result = 'alive'"), "alive") << c.code;
        VLPoolManager::sharedPoolManager()->pop();  // what the case made goes, as at a frame's end
    }
}

TEST_F(HostileScriptTest, ValuesTheEngineClampsOrRefusesEndWithoutAFault)
{
    const char* const cases[] = {
        "local b = VLControlButton:create(VLLabelTTF:create('x', 'Arial', 12), VLScale9Sprite:create()) "
        "b:setMargins(2^31 - 1, 2^31 - 1) b:setMargins(-2^31, -2^31)",
        "local a = VLNode:create() a:addChild(a) a:convertToWorldSpace(VLPoint(0, 0))",
        "local a, b = VLNode:create(), VLNode:create() a:addChild(b) b:addChild(a) "
        "b:convertToWorldSpace(VLPoint(0, 0))",
        // A node's children as a script gets them are a copy.
        "local n = VLNode:create() n:addChild(VLNode:create()) n:getChildren():addObject(VLString:create('x')) "
        "assert(n:getChildrenCount() == 1 and n:getChildren():count() == 1) n:removeAllChildrenWithCleanup(true)",
        "local s = VLScene:create() s:addChild(VLSprite:create()) s:getChildren():removeAllObjects() "
        "assert(s:getChildrenCount() == 1) s:removeAllChildrenWithCleanup(true)",
        "local ok, r = xpcall(function() error('x') end, function(m) return 'handled ' .. m end) "
        "assert(not ok and r:find('handled'))",
        // The budgeted library functions take and give what they did before.
        "local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) table.insert(t, 1, 9) "
        "table.insert(t, 0) assert(table.remove(t, 2) == 3 and table.concat(t, ',', 2) == '2,1,0') "
        "assert(('ab'):rep(3):upper() == 'ABABAB' and select('#', unpack({1, 2, 3}, 2)) == 2) "
        "assert(string.format('%s-%d', 'x', 7) == 'x-7' and loadstring('return 5')() == 5) "
        "assert(('hello'):sub(2, -2) == 'ell' and ('abc'):sub(-10) == 'abc' and ('abc'):sub(3, 1) == '')",
        "VLUserDefault:sharedUserDefault():setStringForKey('hostile_script_test', 'x')",
    };
    for (const char* code : cases) {
        EXPECT_EQ(run(std::string("result = nil ") + code + " result = 'done'"), "done") << code;
    }
}

// A state that reached its memory limit is ended when its call returns: a
// later call runs nothing (it would fail the same way, at a cost), and the
// next engine starts afresh.
TEST_F(HostileScriptTest, AStateThatReachesItsMemoryLimitIsEnded)
{
    const char* const cases[] = {
        "local s = 'x' while true do s = s .. s end",
        "local t, s = {}, ('x'):rep(65536) for i = 1, 1e9 do t[i] = s .. i end",
        // Engine objects scripts hold count against the memory limit.
        "local t = {} for i = 1, 1e6 do t[i] = VLArray:create() end",
        // Globals that fill the limit, the error caught.
        "big, s = {}, ('x'):rep(2^20) pcall(function() for i = 1, 1e9 do big[i] = s .. i end end) result = 'caught'",
    };
    for (const char* code : cases) {
        const std::string log = logOf(code);
        EXPECT_NE(log.find("went past the interpreter's memory limit"), std::string::npos) << code << "\n" << log;
        EXPECT_NE(log.find("it is ended and runs no more calls"), std::string::npos) << code << "\n" << log;
        EXPECT_EQ(run("result = 'alive'"), "nil") << code;
        VLPoolManager::sharedPoolManager()->pop();
        startEngine();
        EXPECT_EQ(run("result = 'alive'"), "alive") << code;
    }
}

// An engine object counts against the memory limit by what it holds, so 200
// retained engine strings of 1 MiB stop at a 4 MiB limit after a few.
TEST_F(HostileScriptTest, RetainedEngineStringsCountByTheirLength)
{
    stack()->getLimits().setInstructionBudget(VLLuaLimits::kDefaultInstructionBudget);
    stack()->getLimits().setMemoryLimit(size_t{4} << 20);
    const std::string log = logOf(
        "local s = ('x'):rep(2^20) "
        "for i = 1, 200 do local v = VLString:create(s) v:retain() print('kept') end");
    EXPECT_NE(log.find("went past the interpreter's memory limit"), std::string::npos) << log;
    EXPECT_LE(keptIn(log), 2u) << log;
}

// Text given to a label a script holds counts too, once the setter returns.
TEST_F(HostileScriptTest, TextSetOnHeldLabelsCountsByItsLength)
{
    stack()->getLimits().setInstructionBudget(VLLuaLimits::kDefaultInstructionBudget);
    stack()->getLimits().setMemoryLimit(stack()->getLimits().getMemoryUsed() + (size_t{4} << 20));
    const std::string log = logOf(
        "local s = ('x'):rep(2^20) "
        "for i = 1, 200 do local l = VLLabelBMFont:create() l:retain() l:setString(s) print('kept') end");
    EXPECT_NE(log.find("went past the interpreter's memory limit"), std::string::npos) << log;
    EXPECT_LE(keptIn(log), 3u) << log;
}

// What a script gives the controls it holds counts too: the titles, texts
// and place-holders they show in labels of their own, a rich text's
// elements, and the pixels a label's font size or area grows. (The sizes
// are made before the memory runs short: a value that cannot be handed to
// the script is lost.)
TEST_F(HostileScriptTest, WhatHeldControlsShowCountsByItsSize)
{
    const char* const cases[] = {
        "local b = Button:create() b:retain() b:setTitleText(s)",
        "local m = VLMenuItemFont:create(s) m:retain()",
        "local c = VLControlButton:create(s, 'Arial', 12) c:retain()",
        "local e = VLEditBox:create(size, VLScale9Sprite:create()) e:retain() e:setPlaceHolder(s)",
        "local e = VLEditBox:create(size, VLScale9Sprite:create()) e:retain() e:setText(s)",
        "local r = RichText:create() r:retain() r:pushBackElement(RichElementText:create(1, black, 255, s, 'A', 9))",
        "local l = Label:create() l:retain() l:setText('Wm') l:setFontSize(400)",
        "local l = Label:create() l:retain() l:setText('W') l:setTextAreaSize(area)",
    };
    stack()->getLimits().setInstructionBudget(VLLuaLimits::kDefaultInstructionBudget);
    for (const char* code : cases) {
        stack()->getLimits().setMemoryLimit(stack()->getLimits().getMemoryUsed() + (size_t{4} << 20));
        const std::string log = logOf(std::string("local s, black = ('x'):rep(2^20), vlc3(0, 0, 0) "
                                                  "local size, area = VLSize(100, 20), VLSize(1000, 1000) "
                                                  "for i = 1, 100 do ") +
                                      code + " print('kept') end");
        EXPECT_NE(log.find("went past the interpreter's memory limit"), std::string::npos) << code << "\n" << log;
        EXPECT_LE(keptIn(log), 4u) << code;
        VLPoolManager::sharedPoolManager()->pop();
        startEngine();
    }
}

// Text a binding answers once the memory runs out is refused with the
// memory error, and the engine's copy of it is gone first (the sanitizer's
// leak check sees one left behind).
TEST_F(HostileScriptTest, TextAnsweredPastTheMemoryLimitIsRefusedAndLeavesNothing)
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    for (char c = 'a'; c < 'i'; ++c) {
        settings->setStringForKey((std::string("long_") + c).c_str(), std::string(size_t{1} << 20, c));
    }
    stack()->getLimits().setMemoryLimit(stack()->getLimits().getMemoryUsed() + (size_t{4} << 20));
    const std::string log = logOf(
        "local settings, kept = VLUserDefault:sharedUserDefault(), {} "
        "for c in ('abcdefgh'):gmatch('.') do "
        "kept[#kept + 1] = settings:getStringForKey('long_' .. c) print('kept') end");
    EXPECT_NE(log.find("went past the interpreter's memory limit"), std::string::npos) << log;
    EXPECT_LE(keptIn(log), 4u) << log;
    for (char c = 'a'; c < 'i'; ++c) {
        settings->setStringForKey((std::string("long_") + c).c_str(), "");
    }
}

// Points, sizes and rectangles a binding makes for its answer are deleted
// when the interpreter refuses the memory to hand them over: the limit is
// hit at offsets of a few hundred bytes, so some runs stop inside the
// push (the sanitizer's leak check sees a value left behind).
TEST_F(HostileScriptTest, ValuesAnsweredPastTheMemoryLimitLeaveNothing)
{
    for (size_t offset = 0; offset < 256; offset += 32) {
        startEngine();
        engine()->executeString("kept = {} holder = VLNode:create()");
        stack()->getLimits().setMemoryLimit(stack()->getLimits().getMemoryUsed() + offset);
        const std::string log = logOf(
            "for i = 1, 1000 do kept[i] = VLPoint:new(i, i) kept[-i] = "
            "holder:getContentSize() end");
        EXPECT_NE(log.find("memory limit"), std::string::npos) << offset << log;
    }
}

// A dictionary is charged for a key once it holds it: setting the same key
// again and again costs nothing more.
TEST_F(HostileScriptTest, AReplacedDictionaryKeyIsChargedOnce)
{
    stack()->getLimits().setMemoryLimit(stack()->getLimits().getMemoryUsed() + (size_t{2} << 20));
    EXPECT_EQ(run("local d, v = VLDictionary:create(), VLArray:create() "
                  "for i = 1, 50000 do d:setObject(v, 'k') end result = 'kept' .. d:count()"),
              "kept1");
}

// A texture the cache shares is no one script's to pay for: only the pixels
// an object made itself count.
TEST_F(HostileScriptTest, SharedTexturesAreNotChargedTheirPixels)
{
    stack()->getLimits().setMemoryLimit(size_t{8} << 20);
    const std::vector<unsigned char> pixels(size_t{2048} * 2048 * 4);
    VLTexture2D* texture = new VLTexture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), kVLTexture2DPixelFormat_RGBA8888, 2048, 2048,
                                      VLSize(2048, 2048)));  // 16 MiB
    stack()->pushVLObject(texture, "VLTexture2D");
    lua_setglobal(stack()->getLuaState(), "shared");
    EXPECT_EQ(run("result = 'alive' .. shared:getPixelsWide()"), "alive2048");
    texture->release();
}

// All the calls of one frame share a budget: once it is spent, every later
// call of the frame ends at once, and the next frame starts afresh.
TEST_F(HostileScriptTest, TheCallsOfAFrameShareABudget)
{
    stack()->getLimits().setFrameBudget(1'000'000);
    VLDirector::sharedDirector()->drawScene();
    const std::string spin = "result = nil for i = 1, 1e5 do end result = 'done'";
    int done = 0;
    for (int call = 0; call < 20 && run(spin) == "done"; ++call) {
        ++done;
    }
    EXPECT_GT(done, 1);
    EXPECT_LT(done, 20);
    const std::string log = logOf("result = 'alive'");
    EXPECT_NE(log.find("instruction budget"), std::string::npos) << log;
    VLDirector::sharedDirector()->drawScene();
    EXPECT_EQ(run(spin), "done");
    stack()->getLimits().setFrameBudget(VLLuaLimits::kDefaultFrameBudget);
}

// Joining a long string copies it in one instruction, so a loop of joins
// stays inside any instruction budget: the call's time limit ends it, also
// when the script catches the error, and the next call runs.
TEST_F(HostileScriptTest, ACallEndsAtItsTimeLimit)
{
    stack()->getLimits().setTimeLimit(0.2);
    const std::string join = "local s = ('x'):rep(2^20) for i = 1, 1e9 do local t = s .. 'y' end";
    for (const std::string& code : {join, "pcall(function() " + join + " end) result = 'caught'"}) {
        const std::string log = logOf("result = nil " + code);
        EXPECT_NE(log.find("ran past its time limit of 0.2 s"), std::string::npos) << code << "\n" << log;
        EXPECT_EQ(run("return"), "nil") << code;
    }
    EXPECT_EQ(run("result = 'alive'"), "alive");
    stack()->getLimits().setTimeLimit(VLLuaLimits::kDefaultTimeLimit);
}

TEST_F(HostileScriptTest, EveryStringFunctionTakesTheHostilePatterns)
{
    const std::string names =
        run("local names = {} for name in pairs(string) do names[#names + 1] = name end "
            "table.sort(names) result = table.concat(names, ' ')");
    EXPECT_NE(names.find("gfind"), std::string::npos) << names;
    std::istringstream list(names);
    for (std::string name; list >> name;) {
        for (const char* pattern : {"('a*'):rep(30) .. 'b'", "('a?'):rep(4e5)", "('%b()'):rep(4e4)"}) {
            // An iterator is called: gmatch matches only then.
            const std::string code = "local ok, r = pcall(string." + name + ", ('a'):rep(5000), " + pattern +
                                     ") if ok and type(r) == 'function' then r() end";
            engine()->executeString(code.c_str());
            EXPECT_EQ(run("result = 'alive'"), "alive") << code;
        }
    }
}

TEST_F(HostileScriptTest, NoFunctionOnAClassTableFaultsOnAnObjectOfAnotherClass)
{
    // Every C function a script reaches by rawget on a class table, its
    // field accessors among them, called with an object of another class.
    EXPECT_EQ(run("local point, node = VLPoint:new(1, 2), VLNode:create() "
                  "local calls = 0 "
                  "local function callAll(t, other) "
                  "  for _, f in pairs(t) do "
                  "    if type(f) == 'function' then pcall(f, other, other) calls = calls + 1 end "
                  "  end "
                  "end "
                  "for name, class in pairs(_G) do "
                  "  if type(class) == 'table' and rawget(class, '__index') then "
                  "    local other = name == 'VLPoint' and node or point "
                  "    callAll(class, other) "
                  "    for _, key in ipairs{'.get', '.set'} do "
                  "      local t = rawget(class, key) if type(t) == 'table' then callAll(t, other) end "
                  "    end "
                  "  end "
                  "end "
                  "result = calls > 500 and 'called' or tostring(calls) "
                  "collectgarbage() collectgarbage() result = result .. ' ' .. point.x .. ' ' .. node:getTag()"),
              "called 1 -1");
}

// A name whose observers read the object by address (a record, a text, a
// server message) is refused when a script posts it, with or without an
// object; other names pass.
TEST_F(HostileScriptTest, ScriptsCannotPostWhatObserversReadByAddress)
{
    VLNotificationCenter* centre = VLNotificationCenter::sharedNotificationCenter();
    centre->markReadByAddress("NetConnection_76");
    int native = 0, plain = 0;
    VLNotificationSubscription record("NetConnection_76", [&](VLObject*) { ++native; });
    VLNotificationSubscription other("ScriptSignal", [&](VLObject*) { ++plain; });
    const std::string log = logOf(
        "local centre = VLNotificationCenter:sharedNotificationCenter() "
        "centre:postNotification('NetConnection_76', VLString:create('x')) "
        "centre:postNotification('NetConnection_76') "
        "centre:postNotification('ScriptSignal', VLString:create('x'))");
    EXPECT_EQ(native, 0);
    EXPECT_EQ(plain, 1);
    EXPECT_NE(log.find("scripts cannot post \"NetConnection_76\""), std::string::npos) << log;
}

TEST_F(HostileScriptTest, DeadObjectsAreRefusedAsSelfAndAsArguments)
{
    run("dead = VLNode:create() dead:setPosition(3, 4) position = dead:getPosition() size = dead:getContentSize() "
        "deadLabel = Label:create()");
    VLPoolManager::sharedPoolManager()->pop();
    // What an object answered is a copy: it outlives the object.
    EXPECT_EQ(run("result = position.x .. ' ' .. position.y .. ' ' .. size.width"), "3 4 0");
    EXPECT_NE(logOf("dead:setTag(1)").find("invalid 'self'"), std::string::npos);
    // Refused before the text is read: the error skips no string's destructor.
    EXPECT_NE(logOf("deadLabel:setText(('a longer text than fits in place'):rep(4))").find("invalid 'self'"),
              std::string::npos);
    EXPECT_NE(logOf("VLNode:create():addChild(dead)").find("'live object' expected"), std::string::npos);
    EXPECT_EQ(run("result = tostring(tolua.cast(dead, 'VLNode'))"), "nil");
}

TEST_F(HostileScriptTest, ScriptsKeepWhatTheyRetainAndCastWhatObjectsAre)
{
    EXPECT_EQ(run("keep = VLSprite:create() keep:retain() result = tostring(keep:retainCount())"), "2");
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(run("local node = VLArray:create() node:addObject(keep) "
                  "result = tolua.type(tolua.cast(node:objectAtIndex(0), 'VLSprite'))"),
              "VLSprite");
    EXPECT_EQ(run("keep:release() result = 'given back'"), "given back");
    // A value made with new is collected (the leak check sees it otherwise).
    run("VLPoint:new(1, 2) VLSize:new(3, 4) collectgarbage()");
    // A retain the script never gave back is given back with the state.
    run("kept = VLNode:create() kept:retain()");
}

TEST_F(HostileScriptTest, FinalizersScriptsWriteAreNeverCalled)
{
    // Every way a script has to an object's metatable gives the class table;
    // what it writes there the collector never calls, and the native
    // finalizers still free what scripts made.
    EXPECT_EQ(run("local loop = function() while true do end end "
                  "VLPoint.__gc = loop getmetatable(VLSize(1, 2)).__gc = loop getmetatable(VLNode).__gc = loop "
                  "getmetatable(VLSprite:create()).__gc = loop "
                  "for i = 1, 100 do local p, s = VLPoint(i, i), VLSize:new(i, i) local n = VLSprite:create() end "
                  "collectgarbage() collectgarbage() "
                  "result = tostring(getmetatable(VLPoint(1, 2)) == VLPoint and getmetatable(VLSprite:create()) == "
                  "VLSprite and tolua.type(VLPoint(1, 2)))"),
              "VLPoint");
    EXPECT_EQ(run("result = tostring(newproxy)"), "nil");
}

TEST_F(HostileScriptTest, TeardownDoesNotRunFinalizersScriptsWrote)
{
    EXPECT_EQ(run("local loop = function() while true do end end "
                  "VLNode.__gc = loop getmetatable(VLSprite:create()).__gc = loop "
                  "held = { VLNode:create(), VLSprite:create() } "
                  "result = tostring(rawget(VLNode, '__gc') == loop and rawget(VLSprite, '__gc') == loop)"),
              "true");
    const auto start = std::chrono::steady_clock::now();
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace vela::test
