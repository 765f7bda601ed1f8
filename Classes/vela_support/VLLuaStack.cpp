/*
 * Builds one Lua state, narrows what scripts can reach in it, and carries native values and calls
 * into it. init sets the order: standard libraries, restriction, bindings, guards, then the
 * engine's module loader. A handler call puts its function under the pushed arguments and goes
 * through executeFunction or straight to protectedCall; executeScriptFile makes its own lua_pcall,
 * and both bracket it with enterCall and leaveCall. That bracket keeps the call depth and the
 * limits in step, and the outermost leaveCall is where a state past its memory limit is ended.
 * From then on the ended flag turns calls away before they reach the interpreter.
 */
#include "vela_support/VLLuaStack.h"

#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/user_default/VLUserDefault.h"
#include "utils/FileIOUtil.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/LuaVela.h"
#include "vela_support/VLLuaObjcBridge.h"
#include "vela_support/VLLuaScriptGuards.h"
#include "vela_support/VelaLuaLoader.h"
#include "vela_support/lua_vela_extensions_manual.h"
#include "vela_support/lua_vela_manual.h"
#include "vela_support/lua_vela_studio_manual.h"
#include "vela_support/tolua_fix.h"
#include "xxtea/xxtea.h"

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vela {

const char* const VLLuaStack::kChunkKeySetting = "lua_chunk_key";
const char* const VLLuaStack::kChunkSignSetting = "lua_chunk_sign";

namespace {

// Looked up by name at each protected call, so a script can define or replace the handler at any
// time.
const char* const kTraceback = "__G__TRACKBACK__";
// Its address keys the stack in the registry of its state.
const char kStackKey = 0;
// Chunk names are logged at most this long: executeString names a chunk by its source.
constexpr size_t kLoggedNameLength = 60;

// Script text beyond what the log takes is not joined either.
constexpr size_t kLoggedTextLength = 16 * 1024;

// print: the arguments' texts joined by tabs, logged as script text.
int lua_print(lua_State* L)
{
    std::string line;
    const int count = lua_gettop(L);
    for (int i = 1; i <= count && line.size() <= kLoggedTextLength; ++i) {
        if (i > 1) {
            line += '\t';
        }
        switch (lua_type(L, i)) {
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            size_t length = 0;
            const char* text = lua_tolstring(L, i, &length);
            // The extra 1 keeps the subtraction from wrapping: a line of exactly 16384 bytes
            // passes the loop test, its tab makes it 16385, and 16385 - 16385 leaves room for 0
            // bytes.
            line.append(text, std::min(length, kLoggedTextLength + 1 - line.size()));
            break;
        }
        case LUA_TBOOLEAN:
            line += lua_toboolean(L, i) ? "true" : "false";
            break;
        case LUA_TNONE:
            line += "none";
            break;
        default:
            line += lua_typename(L, lua_type(L, i));
            break;
        }
    }
    VLLuaLog(line.c_str());
    return 0;
}

// Empties the table on top of the stack (nothing for another value), its
// keys gathered first: a table is not changed while it is walked.
void emptyTable(lua_State* L)
{
    if (!lua_istable(L, -1)) {
        return;
    }
    lua_newtable(L);
    int count = 0;
    lua_pushnil(L);
    while (lua_next(L, -3) != 0) {
        // Drops the value and stores a copy of the key, because lua_next needs the key itself left
        // on top to find the next entry.
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, ++count);
    }
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, -1, i);
        lua_pushnil(L);
        // The stack is table, key list, key, nil, so -4 is the table. The raw write keeps a
        // __newindex metamethod from running.
        lua_rawset(L, -4);
    }
    lua_pop(L, 1);
}

// Stands in for the interpreter's file and native-library searchers, so the
// searcher order stays and modules load only through the engine's loader.
int refuseSearcher(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_pushfstring(L, "\n\tmodule '%s' is loaded only through the engine's loader", name);
    // require takes a string from a searcher as the reason it found nothing: it goes on to the
    // next searcher and adds the text to its final error.
    return 1;
}

// Pushes the global or nil, read raw: native code calls in from outside any
// protected call, where a metamethod a script set on the globals could raise.
void pushRawGlobal(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

// The Lua loader tells binary chunks from source by this first byte, so the same test decides
// here. The size test comes first because an empty chunk has no byte to read.
bool isPrecompiled(const char* chunk, size_t size)
{
    return size > 0 && chunk[0] == LUA_SIGNATURE[0];
}

// The chunk name as logged: cut, with "..." when it was longer.
struct LoggedName {
    // A name of 100 characters becomes 60 characters, three dots and the terminator, which fills
    // the 64 bytes exactly. The buffer is a plain array with no destructor, so a Lua error that
    // unwinds past it leaks nothing.
    explicit LoggedName(const char* name)
    {
        std::snprintf(text, sizeof text, "%.*s%s", static_cast<int>(kLoggedNameLength), name,
                      std::strlen(name) > kLoggedNameLength ? "..." : "");
    }
    char text[kLoggedNameLength + 4];
};

// Compiles source text only; the status with the function or message on top.
int compileSource(lua_State* L, const char* chunk, size_t size, const char* chunkName)
{
    const LoggedName shown(chunkName);
    if (isPrecompiled(chunk, size)) {
        VLLog("[LUA ERROR] %s: precompiled chunks are refused", shown.text);
        // The refusal has the shape of a failed luaL_loadbuffer, a status and a message on top, so
        // callers handle both the same way.
        lua_pushfstring(L, "%s: precompiled chunks are refused", shown.text);
        return LUA_ERRSYNTAX;
    }
    const int status = luaL_loadbuffer(L, chunk, size, chunkName);
    if (status != 0) {
        VLLog("[LUA ERROR] cannot compile %s: %s", shown.text, lua_tostring(L, -1));
    }
    return status;
}

// loadstring for scripts: source text only.
int safeLoadstring(lua_State* L)
{
    size_t size = 0;
    const char* code = luaL_checklstring(L, 1, &size);
    // Without a name the source itself names the chunk, as in the standard loadstring; this is why
    // logged names are cut.
    const char* name = luaL_optstring(L, 2, code);
    if (compileSource(L, code, size, name) == 0) {
        return 1;
    }
    // Puts nil under the message, so that a script gets the usual pair of nil and error text.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// What scripts keep: os without its process and file calls, debug with
// traceback alone, no io, dofile, loadfile or package.loadlib; load goes
// through the source-only loadstring; package.path is set here, not read
// from the environment.
const char* const kRestrict = R"lua(
local keep = { clock = true, date = true, time = true, difftime = true }
for name in pairs(os) do
    if not keep[name] then os[name] = nil end
end
io = nil
package.loaded.io = nil
dofile = nil
loadfile = nil
package.loadlib = nil
debug = { traceback = debug.traceback }
package.loaded.debug = debug
package.path = "./?.lua"
package.cpath = ""
local loadstring, concat = loadstring, table.concat
load = function(reader, name)
    local parts = {}
    while true do
        local part = reader()
        if part == nil or part == "" then break end
        if type(part) ~= "string" then return nil, "reader function must return a string" end
        parts[#parts + 1] = part
    end
    return loadstring(concat(parts), name or "=(load)")
end
)lua";

}  // namespace

VLLuaStack* VLLuaStack::create()
{
    VLLuaStack* stack = new VLLuaStack();
    if (!stack->init()) {
        // The stack is not in the autorelease pool yet, so a plain delete is its one release.
        delete stack;
        return nullptr;
    }
    stack->autorelease();
    return stack;
}

// The registry is shared by a state and its coroutines, so a thread finds the same stack. Where
// the key was not set the lookup gives nil, which lua_touserdata turns into null.
VLLuaStack* VLLuaStack::fromState(lua_State* L)
{
    // A raw read: nothing a script set can run here.
    lua_pushlightuserdata(L, const_cast<char*>(&kStackKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    VLLuaStack* stack = static_cast<VLLuaStack*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return stack;
}

// Closing comes last because both calls before it still work on the open state. The limits that
// made the state are a member and so outlive this body, including whatever lua_close runs. The
// state is null when init could not make one.
VLLuaStack::~VLLuaStack()
{
    if (state) {
        VLLuaObjcBridge::forgetState(state);
        VLLuaScriptGuards::prepareClose(state);
        lua_close(state);
    }
}

bool VLLuaStack::init()
{
    state = limits.newState();
    if (!state) {
        return false;
    }
    luaL_openlibs(state);
    // Has to come before addLuaLoader below: it overwrites the searchers from position 2 on and
    // would replace the engine's loader too.
    if (!restrictGlobals()) {
        return false;
    }
    lua_pushlightuserdata(state, const_cast<char*>(&kStackKey));
    lua_pushlightuserdata(state, this);
    lua_rawset(state, LUA_REGISTRYINDEX);
    tolua_Vela_open(state);
    toluafix_open(state);
    const luaL_Reg globals[] = {{"print", lua_print}, {nullptr, nullptr}};
    // Registering under "_G" finds the existing globals table through the loaded modules and
    // replaces print in it. The table stays pushed, hence the pop.
    luaL_register(state, "_G", globals);
    lua_pop(state, 1);
    tolua_Studio_open(state);
    VLLuaObjcBridge::luaopen_luaoc(state);
    register_all_vela_manual(state);
    register_all_vela_extension_manual(state);
    register_all_vela_studio_manual(state);
    VLLuaScriptGuards::install(state);
    addLuaLoader(vela_lua_loader);
    readChunkSettings();
    // Drops whatever the setup left behind, since the argument checks of later calls compare their
    // counts with the height of the stack.
    lua_settop(state, 0);
    return true;
}

bool VLLuaStack::restrictGlobals()
{
    // Set before kRestrict runs, because that chunk keeps loadstring in a local for its load. load
    // therefore compiles source only, even if a script later replaces the global loadstring.
    lua_pushcfunction(state, safeLoadstring);
    lua_setglobal(state, "loadstring");
    if (luaL_dostring(state, kRestrict) != 0) {
        // Without it scripts would reach files and processes: no state at all.
        reportError("cannot restrict the script globals");
        return false;
    }
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "loaders");
    const int count = static_cast<int>(lua_objlen(state, -1));
    // Position 1, the preload searcher, stays. With the four searchers of Lua 5.1 this replaces 2,
    // 3 and 4, and addLuaLoader later moves them to 3, 4 and 5.
    for (int i = 2; i <= count; ++i) {
        lua_pushcfunction(state, refuseSearcher);
        lua_rawseti(state, -2, i);
    }
    lua_settop(state, 0);
    return true;
}

void VLLuaStack::readChunkSettings()
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    xxteaKey = settings->getStringForKey(kChunkKeySetting);
    xxteaSign = settings->getStringForKey(kChunkSignSetting);
    // Both settings are needed: a sign of length zero would match every chunk in luaLoadBuffer and
    // send plain source to decryption.
    chunkEncryptionOn = !xxteaKey.empty() && !xxteaSign.empty();
}

void VLLuaStack::addSearchPath(const char* path)
{
    if (!path) {
        return;
    }
    // Recorded before package is looked at, so the loader gets the folder even when a script has
    // replaced that table. The path "src" gives the prefix "src/" here and the entry "src/?.lua"
    // below.
    searchPrefixes.push_back(std::string(path) + "/");
    // Raw writes too, for the same reason as the reads.
    pushRawGlobal(state, "package");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    lua_pushstring(state, "path");
    lua_rawget(state, -2);
    // The old path stays on the stack until the new one is built, so the collector cannot free the
    // text that current points to.
    const char* current = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "";
    lua_pushstring(state, "path");
    lua_pushfstring(state, "%s;%s/?.lua", current, path);
    // The stack is package, old path, key, new path, so -4 is the package table.
    lua_rawset(state, -4);
    lua_pop(state, 2);
}

void VLLuaStack::addLuaLoader(lua_CFunction fn)
{
    if (!fn) {
        return;
    }
    pushRawGlobal(state, "package");
    if (lua_istable(state, -1)) {
        lua_pushstring(state, "loaders");
        lua_rawget(state, -2);
    }
    // Catches a missing package as well as missing loaders. It empties the whole stack, so nothing
    // still needed may be pushed when this is called.
    if (!lua_istable(state, -1)) {
        lua_settop(state, 0);
        return;
    }
    const int count = static_cast<int>(lua_objlen(state, -1));
    // Moves from the top down, so no entry is overwritten before it has been copied: with 4
    // loaders, 4 goes to 5, 3 to 4 and 2 to 3, which frees position 2.
    for (int i = count; i >= 2; --i) {
        lua_rawgeti(state, -1, i);
        lua_rawseti(state, -2, i + 1);
    }
    lua_pushcfunction(state, fn);
    lua_rawseti(state, -2, 2);
    lua_pop(state, 2);
}

void VLLuaStack::removeScriptObjectByVLObject(VLObject* object)
{
    toluafix_remove_ccobject_by_refid(state, object->scriptId);
}

void VLLuaStack::removeScriptHandler(int handler)
{
    toluafix_remove_function_by_refid(state, handler);
}

int VLLuaStack::reallocateScriptHandler(int handler)
{
    if (!pushFunctionByHandler(handler)) {
        return -1;
    }
    return toluafix_ref_function(state, lua_gettop(state), 0);
}

int VLLuaStack::executeString(const char* code)
{
    if (!code) {
        return 0;
    }
    // The status can be ignored: after a failed compile the top holds a message instead of a
    // function, and executeFunction pops it and answers 0.
    compileSource(state, code, std::strlen(code), code);
    return executeFunction(0);
}

int VLLuaStack::executeScriptFile(const char* filename)
{
    if (!filename || ended) {
        return 1;
    }
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(filename);
    DataFileBytes bytes = FileIOUtil::readDataFile(path);
    if (!bytes.data) {
        VLLog("[LUA ERROR] cannot read script file %s", filename);
        return 1;
    }
    // Loading lies inside the bracket as well as running. No return may come before leaveCall, or
    // the depth would not get back to 0 and a state past its memory limit would not be ended.
    enterCall();
    int status = luaLoadBuffer(state, bytes.chars(), static_cast<int>(bytes.size), path.c_str());
    if (status == 0) {
        status = lua_pcall(state, 0, LUA_MULTRET, 0);
        if (status != 0) {
            reportError(filename);
        }
    } else {
        // luaLoadBuffer has already logged this message, so it is only dropped.
        lua_pop(state, 1);
    }
    leaveCall();
    return status == 0 ? 0 : 1;
}

int VLLuaStack::executeGlobalFunction(const char* functionName)
{
    // A name that is not defined pushes nil, which executeFunction removes and answers with 0.
    pushRawGlobal(state, functionName);
    return executeFunction(0);
}

void VLLuaStack::clean()
{
    lua_settop(state, 0);
}

void VLLuaStack::pushInt(int value)
{
    lua_pushinteger(state, value);
}

void VLLuaStack::pushFloat(float value)
{
    lua_pushnumber(state, value);
}

void VLLuaStack::pushBoolean(bool value)
{
    lua_pushboolean(state, value);
}

void VLLuaStack::pushString(const char* value)
{
    // Lua keeps its own copy of the text, and a null pointer becomes nil.
    lua_pushstring(state, value);
}

void VLLuaStack::pushString(const char* value, int length)
{
    // The explicit length keeps embedded zero bytes. A negative length pushes an empty string
    // instead of turning into a huge size.
    lua_pushlstring(state, value, length > 0 ? static_cast<size_t>(length) : 0);
}

void VLLuaStack::pushNil()
{
    lua_pushnil(state);
}

void VLLuaStack::pushVLObject(VLObject* object, const char* typeName)
{
    if (!object) {
        lua_pushnil(state);
        return;
    }
    toluafix_pushusertype_ccobject(state, static_cast<int>(object->uniqueId), &object->scriptId, object, typeName);
}

// Each case leaves one value on top, which the two table builders below rely on when they store
// it. They call back here for their entries, so nested tables are built depth first.
void VLLuaStack::pushVLLuaValue(const VLLuaValue& value)
{
    switch (value.getType()) {
    case VLLuaValueTypeInt:
        pushInt(value.intValue());
        break;
    case VLLuaValueTypeFloat:
        pushFloat(value.floatValue());
        break;
    case VLLuaValueTypeBoolean:
        pushBoolean(value.booleanValue());
        break;
    case VLLuaValueTypeString:
        pushString(value.stringValue().c_str(), static_cast<int>(value.stringValue().size()));
        break;
    case VLLuaValueTypeDict:
        pushVLLuaValueDict(value.dictValue());
        break;
    case VLLuaValueTypeArray:
        pushVLLuaValueArray(value.arrayValue());
        break;
    case VLLuaValueTypeVLObject:
        pushVLObject(value.vlobjectValue(), value.getVLObjectTypename().c_str());
        break;
    }
}

void VLLuaStack::pushVLLuaValueDict(const VLLuaValueDict& dict)
{
    lua_newtable(state);
    for (const auto& entry : dict) {
        lua_pushlstring(state, entry.first.data(), entry.first.size());
        pushVLLuaValue(entry.second);
        lua_rawset(state, -3);
    }
}

void VLLuaStack::pushVLLuaValueArray(const VLLuaValueArray& array)
{
    lua_newtable(state);
    int index = 1;
    for (const VLLuaValue& value : array) {
        // A null object is pushed as nil and leaves its index unset, while the values after it
        // keep their positions.
        pushVLLuaValue(value);
        lua_rawseti(state, -2, index++);
    }
}

bool VLLuaStack::pushFunctionByHandler(int handler)
{
    toluafix_get_function_by_refid(state, handler);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

// functionIndex must be absolute, since the result is handed to lua_pcall after the stack has
// grown. Returning 0 is what tells lua_pcall to run without a handler.
int VLLuaStack::pushTraceback(int functionIndex)
{
    pushRawGlobal(state, kTraceback);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return 0;
    }
    VLLuaLimits::guardHandler(state);
    lua_insert(state, functionIndex);
    return functionIndex;
}

void VLLuaStack::reportError(const char* what)
{
    const char* message = lua_tostring(state, -1);
    // An error value may be something other than text: error({}) has no string form and is logged
    // as "table".
    VLLog("[LUA ERROR] %s: %s", what, message ? message : lua_typename(state, lua_type(state, -1)));
    lua_pop(state, 1);
}

void VLLuaStack::enterCall()
{
    ++m_callFromLua;
    if (const VLDirector* director = VLDirector::existingDirector()) {
        limits.setFrame(director->getTotalFrames());
    }
    limits.enter();
    // What a script loads, from its own arguments or from content it hands
    // a reader, names no absolute file outside the resources.
    VLFileUtils::beginScriptLoads();
}

void VLLuaStack::leaveCall()
{
    VLFileUtils::endScriptLoads();
    limits.leave();
    // Only the outermost return may end the state: a nested call returns into a script that is
    // still running and needs its globals. The ended test keeps this from happening twice.
    if (--m_callFromLua == 0 && limits.reachedMemoryLimit() && !ended) {
        endState();
    }
}

void VLLuaStack::endState()
{
    // Set first, so that a call arriving while the cleanup runs is already refused by
    // protectedCall.
    ended = true;
    VLLog("[LUA ERROR] the script state reached its memory limit of %zu bytes: it is ended and runs no more calls",
          limits.getMemoryLimit());
    toluafix_remove_all_functions(state);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    emptyTable(state);
    // Loaded modules are also held by this registry table, so emptying the globals alone would
    // leave them reachable and the collection below could not free them.
    lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
    emptyTable(state);
    lua_pop(state, 2);
    lua_gc(state, LUA_GCCOLLECT, 0);
}

void VLLuaStack::dropStoppedHandler(int handler)
{
    // The limits are the outermost call's: a handler it calls once they are
    // spent stops at once through no fault of its own.
    if (lastCallFailed && limits.stoppedByLimit() && !limits.inCall() && pushFunctionByHandler(handler)) {
        // The push only tested that the id still has a function: the handler may have removed
        // itself during its call, or endState may have removed them all.
        lua_pop(state, 1);
        toluafix_remove_function_by_refid(state, handler);
        VLLog("[LUA ERROR] script handler %d was stopped by a limit and is dropped", handler);
    }
}

int VLLuaStack::protectedCall(int numArgs, int numResults)
{
    if (ended) {
        // Removes the function and its arguments, which leaves the stack as a failed call would.
        lua_pop(state, numArgs + 1);
        lastCallFailed = true;
        return LUA_ERRRUN;
    }
    // With a function and 2 arguments as the only values, the height is 3 and the function is at 3
    // - 2 = 1. The handler takes index 1 and moves the function to 2.
    const int traceback = pushTraceback(lua_gettop(state) - numArgs);
    enterCall();
    const int error = lua_pcall(state, numArgs, numResults, traceback);
    leaveCall();
    // Written after lua_pcall returns, because calls nested inside this one set the same flag; the
    // outer call's own outcome has to be the last word.
    lastCallFailed = error != 0;
    if (error) {
        reportError("script call failed");
    }
    if (traceback) {
        // The handler lies under the results, so removing it moves them down to where the function
        // was.
        lua_remove(state, traceback);
    }
    return error;
}

int VLLuaStack::executeFunction(int numArgs)
{
    // A caller that pushed fewer values than it counts gets nothing called.
    if (numArgs < 0 || numArgs >= lua_gettop(state)) {
        VLLog("[LUA ERROR] script call with %d arguments on a stack of %d", numArgs, lua_gettop(state));
        lua_settop(state, 0);
        return 0;
    }
    const int functionIndex = -(numArgs + 1);
    if (!lua_isfunction(state, functionIndex)) {
        lua_pop(state, numArgs + 1);
        return 0;
    }
    if (protectedCall(numArgs, 1) != 0) {
        return 0;
    }
    // An error, a false, a nil and a real 0 all come back as 0, so a caller cannot tell them apart
    // by the result.
    int result = 0;
    tolua_Error error;
    // The range is checked before the cast, so a number that does not fit is logged and answers 0.
    // lua_isnumber accepts numeric strings too, so those take this path as well.
    if (lua_isnumber(state, -1) && !vela_isnumber<int>(state, -1, 0, &error)) {
        VLLog("[LUA ERROR] a handler answered a number no int holds");
    } else if (lua_isnumber(state, -1)) {
        result = static_cast<int>(lua_tointeger(state, -1));
    } else if (lua_isboolean(state, -1)) {
        result = lua_toboolean(state, -1) ? 1 : 0;
    }
    lua_pop(state, 1);
    return result;
}

int VLLuaStack::executeFunctionByHandler(int handler, int numArgs)
{
    int result = 0;
    lastCallFailed = false;
    // numArgs may equal the height here, unlike in executeFunction, because the function is not
    // pushed yet.
    if (numArgs >= 0 && numArgs <= lua_gettop(state) && pushFunctionByHandler(handler)) {
        if (numArgs > 0) {
            // The function was pushed last but must lie under its arguments: a, b, f becomes f, a,
            // b.
            lua_insert(state, -(numArgs + 1));
        }
        result = executeFunction(numArgs);
        dropStoppedHandler(handler);
    }
    // Inside a binding that runs on this state, index 1 is that binding's first argument. The
    // binding must therefore have read its own arguments before it calls a handler.
    lua_settop(state, 0);
    return result;
}

bool VLLuaStack::executeFunctionReturnArray(int handler, int numArgs, int numResults, VLArray* resultArray)
{
    if (!resultArray) {
        lua_settop(state, 0);
        return false;
    }
    if (numArgs <= lua_gettop(state) && pushFunctionByHandler(handler)) {
        // Without arguments the handler is not run, and the answer is true with the array
        // unchanged, the same as for a handler that has no function.
        if (numArgs < 1) {
            lua_settop(state, 0);
            return true;
        }
        lua_insert(state, -(numArgs + 1));
        if (protectedCall(numArgs, numResults) != 0) {
            dropStoppedHandler(handler);
            lua_settop(state, 0);
            return false;
        }
        // The handler has run by now; false here only says that there were no results to collect.
        if (numResults < 1) {
            lua_settop(state, 0);
            return false;
        }
        // Reads from the top, so the results 10, 20, 30 are added as 30, 20, 10. lua_pcall fills
        // missing results with nil, which adds nothing, so the array can gain fewer than
        // numResults entries.
        for (int i = 0; i < numResults; ++i) {
            VLObject* value = nullptr;
            switch (lua_type(state, -1)) {
            case LUA_TBOOLEAN:
                value = VLBool::create(lua_toboolean(state, -1) != 0);
                break;
            case LUA_TNUMBER:
                value = VLDouble::create(lua_tonumber(state, -1));
                break;
            case LUA_TSTRING:
                // Built with its length, so a string with embedded zero bytes arrives whole.
                value = VLString::create(std::string(lua_tostring(state, -1), lua_objlen(state, -1)));
                break;
            case LUA_TUSERDATA: {
                // Only engine objects: a value type (a size, a point) is no VLObject.
                // The type check pushes as it goes: it needs an absolute index.
                tolua_Error typeError{};
                if (tolua_isusertype(state, lua_gettop(state), "VLObject", 0, &typeError)) {
                    value = static_cast<VLObject*>(tolua_tousertype(state, -1, nullptr));
                }
                break;
            }
            default:
                break;
            }
            if (value) {
                resultArray->addObject(value);
            }
            lua_pop(state, 1);
        }
    }
    lua_settop(state, 0);
    return true;
}

bool VLLuaStack::handleAssert(const char* message)
{
    if (m_callFromLua == 0) {
        return false;
    }
    lua_pushfstring(state, "ASSERT FAILED ON LUA EXECUTE: %s", message ? message : "unknown");
    // Jumps back to the enclosing protected call, so the return below is not reached.
    lua_error(state);
    return true;
}

int VLLuaStack::luaLoadBuffer(lua_State* L, const char* chunk, int chunkSize, const char* chunkName)
{
    const size_t size = chunkSize > 0 ? static_cast<size_t>(chunkSize) : 0;
    const size_t signLength = xxteaSign.size();
    // The prefix is compared only when the chunk is at least that long.
    if (!chunkEncryptionOn || size < signLength || std::memcmp(chunk, xxteaSign.data(), signLength) != 0) {
        // A chunk without the prefix is compiled as plain source even with encryption on, so both
        // kinds can be used side by side.
        return compileSource(L, chunk, size, chunkName);
    }
    unsigned int plainLength = 0;
    // The prefix is not part of the encrypted data: with a 4-byte sign, a chunk of 100 bytes hands
    // over the 96 after it.
    unsigned char* plain = xxtea_decrypt(reinterpret_cast<const unsigned char*>(chunk) + signLength,
                                         static_cast<unsigned int>(size - signLength),
                                         reinterpret_cast<const unsigned char*>(xxteaKey.data()),
                                         static_cast<unsigned int>(xxteaKey.size()), &plainLength);
    if (!plain) {
        VLLog("[LUA ERROR] %s: encrypted chunk does not decrypt", chunkName);
        lua_pushfstring(L, "%s: encrypted chunk does not decrypt", chunkName);
        return LUA_ERRSYNTAX;
    }
    // Decrypted text takes the same route as plain source, so a precompiled chunk is refused
    // inside an encrypted one too.
    const int status = compileSource(L, reinterpret_cast<const char*>(plain), plainLength, chunkName);
    // Loading has finished with the buffer whether it succeeded or not, so it is freed once for
    // both outcomes.
    std::free(plain);
    return status;
}

}  // namespace vela
