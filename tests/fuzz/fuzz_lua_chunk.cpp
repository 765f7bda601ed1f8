// Reads arbitrary bytes as a script module, stored as shipped, with the
// encrypted-chunk settings on: the engine's loader and the stack's chunk
// compiler must refuse or compile it without reading past it. Nothing is run.
#include "FuzzDataFile.h"
#include "support/user_default/VLUserDefault.h"
#include "vela_support/VLLuaEngine.h"
#include "vela_support/VelaLuaLoader.h"

namespace {

vela::VLLuaStack* fuzzStack()
{
    static vela::VLLuaStack* stack = [] {
        fuzz::resourceRoot();
        vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
        settings->setStringForKey(vela::VLLuaStack::kChunkKeySetting, "fuzz-key-0123456");
        settings->setStringForKey(vela::VLLuaStack::kChunkSignSetting, "VLSIGN");
        vela::VLScriptEngineManager::sharedManager()->setScriptEngine(vela::VLLuaEngine::defaultEngine());
        return vela::VLLuaEngine::defaultEngine()->getLuaStack();
    }();
    return stack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::VLLuaStack* stack = fuzzStack();
    lua_State* L = stack->getLuaState();
    fuzz::writeDataFile("story/chunk.lua", data, size);
    lua_pushcfunction(L, vela_lua_loader);
    lua_pushstring(L, "story.chunk");
    lua_pcall(L, 1, 1, 0);
    lua_settop(L, 0);
    stack->luaLoadBuffer(L, reinterpret_cast<const char*>(data), static_cast<int>(size), "fuzz");
    lua_settop(L, 0);
    return 0;
}
