#include "vela_support/VelaLuaLoader.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "utils/FileIOUtil.h"
#include "vela_support/VLLuaEngine.h"

extern "C" {
#include <lauxlib.h>
}

#include <string>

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

// The prefix of one package.path entry: the text before "?.lua", without a
// leading "./"; an entry without "?.lua" whole.
std::string entryPrefix(std::string entry)
{
    if (entry.compare(0, 2, "./") == 0) {
        entry.erase(0, 2);
    }
    const size_t mark = entry.find("?.lua");
    return mark == std::string::npos ? entry : entry.substr(0, mark);
}

// The first candidate along the path that reads; `tried` is the last one.
DataFileBytes readAlongPath(const std::string& path, const std::string& name, std::string& tried)
{
    vela::VLFileUtils* files = vela::VLFileUtils::sharedFileUtils();
    size_t begin = 0;
    while (true) {
        const size_t end = path.find(';', begin);
        const std::string entry = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        tried = entryPrefix(entry) + name + vela_lua_loader::NOT_BYTECODE_FILE_EXT;
        if (files->isFileExist(tried)) {
            DataFileBytes bytes = FileIOUtil::readDataFile(tried);
            if (bytes.data) {
                return bytes;
            }
        }
        if (end == std::string::npos) {
            return {};
        }
        begin = end + 1;
    }
}

}  // namespace

int vela_lua_loader(lua_State* L)
{
    const std::string original = luaL_checkstring(L, 1);
    const std::string name = moduleFileName(original);
    if (!vela::VLFileUtils::isSafeRelativeName(name + vela_lua_loader::NOT_BYTECODE_FILE_EXT) ||
        original.find("..") != std::string::npos) {
        vela::VLLog("[LUA ERROR] refused module name %s", original.c_str());
        lua_pushfstring(L, "\n\trefused module name '%s'", original.c_str());
        return 1;
    }
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    const char* pathText = lua_tostring(L, -1);
    const std::string path = pathText ? pathText : "";
    lua_pop(L, 1);

    std::string tried;
    DataFileBytes bytes = readAlongPath(path, name, tried);
    if (!bytes.data) {
        vela::VLLog("can not get file data of %s", tried.c_str());
        return 1;
    }
    vela::VLLuaEngine::defaultEngine()->getLuaStack()->luaLoadBuffer(L, bytes.chars(), static_cast<int>(bytes.size),
                                                                     tried.c_str());
    return 1;
}
