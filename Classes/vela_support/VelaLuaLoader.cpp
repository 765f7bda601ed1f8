#include "vela_support/VelaLuaLoader.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "utils/FileIOUtil.h"
#include "vela_support/VLLuaStack.h"

extern "C" {
#include <lauxlib.h>
}

#include <cstring>
#include <string>
#include <vector>

const char* const vela_lua_loader::BYTECODE_FILE_EXT = ".luac";
const char* const vela_lua_loader::NOT_BYTECODE_FILE_EXT = ".lua";

namespace {

// "a.b.lua" -> "a/b"; a name cut at its last ".luac".
std::string moduleFileName(std::string name)
{
    const std::string luac = vela_lua_loader::BYTECODE_FILE_EXT;
    const std::string lua = vela_lua_loader::NOT_BYTECODE_FILE_EXT;
    const size_t cut = name.rfind(luac);
    if (cut != std::string::npos) {
        name.erase(cut);
    } else if (name.size() >= lua.size() && name.compare(name.size() - lua.size(), lua.size(), lua) == 0) {
        name.erase(name.size() - lua.size());
    }
    for (char& c : name) {
        if (c == '.') {
            c = '/';
        }
    }
    return name;
}

// The first candidate in the search folders that reads; `tried` is the last
// one. Precompiled chunks are refused when compiled, so no ".luac" file is
// looked for: only the ".lua" name is tried in each folder.
DataFileBytes readAlongPath(const std::vector<std::string>& prefixes, const std::string& name, std::string& tried)
{
    vela::VLFileUtils* files = vela::VLFileUtils::sharedFileUtils();
    for (const std::string& prefix : prefixes) {
        tried = prefix + name + vela_lua_loader::NOT_BYTECODE_FILE_EXT;
        if (files->isFileExist(tried)) {
            DataFileBytes bytes = FileIOUtil::readDataFile(tried);
            if (bytes.data) {
                return bytes;
            }
        }
    }
    return {};
}

// What the loader gives require: a compiled chunk, or a message for it to
// report. Filled without any interpreter call that can raise while C++
// objects are live, and pushed once they are gone.
struct LoadOutcome {
    bool refused = false;
    int status = 0;  // of the compile, when a file was read
    bool read = false;
};

LoadOutcome load(lua_State* L, vela::VLLuaStack* stack, const char* original)
{
    LoadOutcome outcome;
    const std::string name = moduleFileName(original);
    if (!vela::VLFileUtils::isSafeRelativeName(name + vela_lua_loader::NOT_BYTECODE_FILE_EXT) ||
        std::strstr(original, "..")) {
        vela::VLLog("[LUA ERROR] refused module name %s", original);
        outcome.refused = true;
        return outcome;
    }
    std::string tried;
    DataFileBytes bytes = readAlongPath(stack->getSearchPrefixes(), name, tried);
    if (!bytes.data) {
        vela::VLLog("can not get file data of %s", tried.c_str());
        return outcome;
    }
    // Compiling runs protected: it leaves the chunk or the message on L.
    outcome.read = true;
    outcome.status = stack->luaLoadBuffer(L, bytes.chars(), static_cast<int>(bytes.size), tried.c_str());
    return outcome;
}

}  // namespace

int vela_lua_loader(lua_State* L)
{
    // Raised before any C++ object exists.
    const char* original = luaL_checkstring(L, 1);
    vela::VLLuaStack* stack = vela::VLLuaStack::fromState(L);
    if (!stack) {
        lua_pushstring(L, "\n\tno engine stack for this state");
        return 1;
    }
    const LoadOutcome outcome = load(L, stack, original);
    if (outcome.refused) {
        lua_pushfstring(L, "\n\trefused module name '%s'", original);
    } else if (!outcome.read) {
        // The package table, which require passes over; read raw, so nothing a script set runs.
        lua_pushstring(L, "package");
        lua_rawget(L, LUA_GLOBALSINDEX);
    }
    return 1;
}
