// Arbitrary bytes as a program of calls to the bound API: a script driver
// reads them as which bound function of which class to call and with what
// (nil, booleans, small, huge and negative numbers, NaN, long and short
// strings, objects of any class made by earlier calls, dead ones among them,
// value types, nested tables, functions, class tables), calls each under
// pcall and keeps the objects it gets back, up to 256 calls an input. Now
// and then it ends a frame: the autorelease pool drops what only scripts
// point to, and later calls meet those objects dead. Each input runs in a
// frame of its own, so the frame's instruction budget starts afresh. Whatever the calls, the script engine must end
// each in a result or a script error: the engine's limits bound the time and
// memory of each input. Each input runs on a fresh script engine and
// director, so that what it finds reproduces from it alone. Nodes that draw
// need a GL context: a headless one is made.
// The engine is started as a battle starts its story script, so the battle's
// classes are bound beside the engine's and called the same way.
#include "FuzzDataFile.h"
#include "VLDirector.h"
#include "battle/script/BattleLua.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/VLApplication.h"
#include "platform/linux/VLGLViewHeadless.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"
#include "vela_support/VLLuaEngine.h"

extern "C" {
#include <lauxlib.h>
}

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using namespace vela;

// classes: every bound class as { name, class table }; the functions the
// driver leaves out would end the process on purpose or reach outside it.
const char kDriver[] = R"lua(
local skip = { ['end'] = true, mainLoop = true, run = true }
local functions = {}
for _, class in ipairs(classes) do
    local names = {}
    for name, value in pairs(class[2]) do
        if type(name) == 'string' and type(value) == 'function' and not name:find('^[_.]') and not skip[name] then
            names[#names + 1] = name
        end
    end
    table.sort(names)
    for _, name in ipairs(names) do
        functions[#functions + 1] = { class[2], class[2][name] }
    end
end
-- Calls named by the two bytes 255 255 and one of their index: those that
-- leave an object held by the engine alone once the frame ends (an update
-- or a touch handler a script gave a node or a layer), so that a seed can
-- reach them whatever the order of the bound functions.
named = {}
for _, call in ipairs({ { 'VLNode', 'create' }, { 'VLNode', 'scheduleUpdateWithPriorityLua' },
                        { 'VLNode', 'unscheduleUpdate' }, { 'VLLayer', 'create' },
                        { 'VLLayer', 'registerScriptTouchHandler' }, { 'VLLayer', 'setTouchEnabled' },
                        { 'VLNode', 'removeFromParentAndCleanup' }, { 'VLNode', 'addChild' } }) do
    for _, class in ipairs(classes) do
        if class[1] == call[1] and type(class[2][call[2]]) == 'function' then
            named[#named + 1] = { class[2], class[2][call[2]] }
        end
    end
end
assert(#named == 8, 'a named call is not bound')
local numbers = { 0 / 0, 1 / 0, -1 / 0, 1e300, -1e300, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 32, -1, 0, 1, 0.5, 2 ^ 53, -2 ^ 63, 1e9 }
function fuzzRun(bytes)
    local pool = {}
    local slot = 0
    local at = 1
    local function byte()
        local b = bytes:byte(at) or 0
        at = at + 1
        return b
    end
    local function value(depth)
        local kind = byte() % 12
        if kind == 0 then
            return nil
        elseif kind == 1 then
            return byte() % 2 == 0
        elseif kind == 2 then
            return byte() - 128
        elseif kind == 3 then
            return numbers[byte() % #numbers + 1]
        elseif kind == 4 then
            return ('x'):rep(byte() * 64)
        elseif kind == 5 then
            local length = byte() % 16
            at = at + length
            return bytes:sub(at - length, at - 1)
        elseif kind == 6 or kind == 7 then
            return pool[byte() % 32 + 1]
        elseif kind == 8 then
            local which = byte() % 3
            if which == 0 then return VLPoint(byte(), byte()) end
            if which == 1 then return VLSize(byte(), byte()) end
            return VLRect(byte(), byte(), byte(), byte())
        elseif kind == 9 then
            local t = {}
            if depth < 3 then
                for i = 1, byte() % 4 do t[i] = value(depth + 1) end
            end
            return t
        elseif kind == 10 then
            return function() return value(depth + 1) end
        end
        return classes[byte() % #classes + 1][2]
    end
    for _ = 1, 256 do
        if at > #bytes then break end
        if byte() % 16 == 0 then
            endFrame()
        end
        local high, low = byte(), byte()
        local entry = functions[(high * 256 + low) % #functions + 1]
        if high == 255 and low == 255 then
            entry = named[byte() % #named + 1]
        end
        local args = {}
        local first = byte() % 4
        if first == 0 then
            args[1] = entry[1]
        elseif first == 1 then
            args[1] = pool[byte() % 32 + 1]
        else
            args[1] = value(0)
        end
        local count = 1 + byte() % 6
        for i = 2, count do args[i] = value(0) end
        local results = { pcall(entry[2], unpack(args, 1, count)) }
        for i = 2, #results do
            if type(results[i]) == 'userdata' then
                slot = slot % 32 + 1
                pool[slot] = results[i]
            end
        end
    end
end
)lua";

// The client always runs under its application, which scripts can ask for.
class FuzzApplication : public VLApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

int endFrame(lua_State*)
{
    VLPoolManager::sharedPoolManager()->pop();
    return 0;
}

// Every class the bindings registered: the binding runtime keeps each class's
// metatable in the registry under its name, and the name under the table.
// That metatable is the shadow the script guards gave the class; the class
// table scripts see is what the shadow answers getmetatable with.
void pushClasses(lua_State* L)
{
    lua_newtable(L);
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1) && std::strncmp(lua_tostring(L, -2), "const ", 6)) {
            lua_pushvalue(L, -1);
            lua_rawget(L, LUA_REGISTRYINDEX);
            if (lua_type(L, -1) == LUA_TSTRING && lua_rawequal(L, -1, -3)) {
                lua_createtable(L, 2, 0);
                lua_pushvalue(L, -4);
                lua_rawseti(L, -2, 1);
                lua_pushstring(L, "__metatable");
                lua_rawget(L, -4);
                lua_rawseti(L, -2, 2);
                lua_rawseti(L, -5, ++count);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
}

void makeStage()
{
    fuzz::resourceRoot();
    static FuzzApplication application;
    VLDirector::sharedDirector();
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = 4;
    options.height = 4;
    static std::unique_ptr<VLGLViewHeadless> view = VLGLViewHeadless::create(options);
    if (!view || !view->makeCurrent()) {
        std::abort();
    }
}

VLLuaStack* freshStack()
{
    // No script of that name: the battle's engine starts without hooks.
    CBattleLua::sharedManager()->initLuaEngine("battle/story/fuzz.lua");
    VLLuaStack* stack = VLLuaEngine::defaultEngine()->getLuaStack();
    stack->getLimits().setInstructionBudget(2'000'000);
    stack->getLimits().setMemoryLimit(size_t{128} << 20);
    lua_State* L = stack->getLuaState();
    pushClasses(L);
    lua_setglobal(L, "classes");
    lua_register(L, "endFrame", endFrame);
    if (luaL_dostring(L, kDriver) != 0) {
        std::abort();
    }
    return stack;
}

// The engine and the director as a client's start leaves them.
void resetAll()
{
    CBattleLua::sharedManager()->finishLuaEngine();
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    VLDirector::sharedDirector()->end();
    VLDirector::sharedDirector()->mainLoop();
    VLPoolManager::sharedPoolManager()->pop();
    VLAnimationCache::purgeSharedAnimationCache();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLTextureCache::purgeSharedTextureCache();
    VLDirector::sharedDirector();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every input on a fresh engine and director: what one input's scripts
    // retain, schedule, cache or put on the director must not reach the next,
    // so that a crash reproduces from its input alone.
    static VLLuaStack* stack = nullptr;
    if (stack) {
        resetAll();
    } else {
        makeStage();
    }
    stack = freshStack();
    VLDirector::sharedDirector()->mainLoop();
    lua_getglobal(stack->getLuaState(), "fuzzRun");
    stack->pushString(reinterpret_cast<const char*>(data), static_cast<int>(size));
    stack->executeFunction(1);
    stack->clean();
    VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
