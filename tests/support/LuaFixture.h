#pragma once

#include "ScopedFileUtils.h"
#include "cocoa/VLString.h"
#include "support/user_default/VLUserDefault.h"
#include "utils/FileIOUtil.h"
#include "vela_support/VLLuaEngine.h"
#include "vela_support/tolua_fix.h"

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include <string>

namespace vela::test {

// A fresh Lua engine installed in the script engine manager, with resources
// and settings in a temporary folder. Scripts are written scrambled, as the
// shipped files are. run() executes code and returns what it left in the
// global "result" as text.
class LuaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileIOUtil::m_bFileIsSecret = true;
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
    }
    void TearDown() override
    {
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        VLUserDefault::purgeSharedUserDefault();
        FileIOUtil::m_bFileIsSecret = false;
    }

    VLLuaEngine* engine() { return VLLuaEngine::defaultEngine(); }
    VLLuaStack* stack() { return engine()->getLuaStack(); }
    lua_State* L() { return stack()->getLuaState(); }

    // Writes a resource file scrambled as the data files are.
    std::string writeScript(const std::string& relative, std::string text)
    {
        FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), text.data(), static_cast<unsigned int>(text.size()));
        return files.resource(relative, text);
    }

    // Runs code; the global "result" as text ("nil" when unset).
    std::string run(const std::string& code)
    {
        engine()->executeString(code.c_str());
        return global("result");
    }
    // A value that is no string or number reads as its type in angle brackets:
    // the test fails on it without the interpreter raising outside a call.
    std::string global(const char* name)
    {
        lua_getglobal(L(), name);
        const int type = lua_type(L(), -1);
        std::string text = "nil";
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            text = lua_tostring(L(), -1);
        } else if (type != LUA_TNIL) {
            text = std::string("<") + lua_typename(L(), type) + ">";
        }
        lua_pop(L(), 1);
        return text;
    }
    // A handler id for a script expression that yields a function.
    int handler(const std::string& functionExpression)
    {
        luaL_dostring(L(), ("return " + functionExpression).c_str());
        const int id = toluafix_ref_function(L(), -1, 0);
        lua_settop(L(), 0);
        return id;
    }

    ScopedFileUtils files;
};

}  // namespace vela::test
