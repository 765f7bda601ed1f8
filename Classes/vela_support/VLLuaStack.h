#pragma once

#include "cocoa/VLObject.h"
#include "vela_support/VLLuaLimits.h"
#include "vela_support/VLLuaValue.h"

extern "C" {
#include <lua.h>
}

#include <string>
#include <vector>

namespace vela {

class VLArray;

// One Lua 5.1 interpreter state and the only way native code talks to
// scripts. The state is made by init() with the standard libraries (less
// what a game client's scripts need not reach, see init()), every binding,
// the reference tables and the engine's module loader, and closed when the
// stack is destroyed. Main thread only.
//
// A native-to-script call pushes its arguments left to right with the push
// operations and then calls executeFunctionByHandler (or
// executeFunctionReturnArray) with their count; nothing else is pushed in
// between. Every call is protected: a script error is logged and the caller
// sees 0 (or false), and the stack is empty afterwards. A handler whose call
// a limit stopped (its instruction budget, its time, the memory limit), as
// the outermost call, is dropped, with a log line, so that it costs no more
// at every later step; a state whose memory limit was reached is ended once
// its outermost call returns: its handlers and globals go, and it runs no
// later call.
//
// The liblua is C: its errors unwind with longjmp, so the stack raises them
// only where no C++ object with a destructor is live.
class VLLuaStack : public VLObject {
public:
    // Settings keys of the encrypted-chunk key and prefix; both empty (the
    // default) keeps encrypted chunks off.
    static const char* const kChunkKeySetting;
    static const char* const kChunkSignSetting;

    // Autoreleased, after init(); null when init() fails.
    static VLLuaStack* create();
    ~VLLuaStack() override;

    // False (with a log line) when the state cannot be restricted.
    bool init();
    lua_State* getLuaState() const { return state; }
    // The stack whose state (or one of its threads) L is; null for another state.
    static VLLuaStack* fromState(lua_State* L);

    // Appends the entry "<path>/?.lua" to package.path, for scripts to read,
    // and the folder to the loader's search folders.
    virtual void addSearchPath(const char* path);
    // What the module loader puts before a module's file name, in order:
    // "" (the resource folders) first, then each added folder with a "/".
    // Kept here, so that scripts writing package.path cannot widen it.
    const std::vector<std::string>& getSearchPrefixes() const { return searchPrefixes; }
    // Puts `fn` at position 2 of package.loaders (after the preload searcher,
    // before every loader added earlier); null does nothing.
    virtual void addLuaLoader(lua_CFunction fn);
    virtual void removeScriptObjectByVLObject(VLObject* object);
    virtual void removeScriptHandler(int handler);
    // A second id for the handler's function, left pushed; -1 when the
    // handler has no function.
    virtual int reallocateScriptHandler(int handler);

    // Compiles and runs the code; its integer result (see executeFunction).
    virtual int executeString(const char* code);
    // Runs a script file read through the data-file reader: 0 on success,
    // 1 on failure. What the chunk returned stays on the stack.
    virtual int executeScriptFile(const char* filename);
    // Calls a global function without arguments; 0 when it is none.
    virtual int executeGlobalFunction(const char* functionName);
    // Empties the stack.
    virtual void clean();

    virtual void pushInt(int value);
    virtual void pushFloat(float value);
    virtual void pushBoolean(bool value);
    virtual void pushString(const char* value);
    virtual void pushString(const char* value, int length);
    virtual void pushNil();
    virtual void pushVLObject(VLObject* object, const char* typeName);
    virtual void pushVLLuaValue(const VLLuaValue& value);
    virtual void pushVLLuaValueDict(const VLLuaValueDict& dict);
    virtual void pushVLLuaValueArray(const VLLuaValueArray& array);
    // True with the function pushed; false with nothing pushed.
    virtual bool pushFunctionByHandler(int handler);

    // Calls the function under the top numArgs values. The one result as an
    // integer: a number truncated, a boolean 1 or 0, anything else 0; 0 on
    // an error.
    virtual int executeFunction(int numArgs);
    // Calls a handler with the top numArgs values; empties the stack.
    virtual int executeFunctionByHandler(int handler, int numArgs);
    // Calls a handler (with at least one argument) and appends its
    // numResults results to resultArray, last result first: booleans as
    // VLBool, numbers as VLDouble, strings as VLString, script objects as
    // their engine objects; other values add nothing. False on a null array,
    // an error or numResults below 1. Empties the stack.
    virtual bool executeFunctionReturnArray(int handler, int numArgs, int numResults, VLArray* resultArray);
    // Outside a script call false; inside one it raises a script error that
    // ends that call. Only for callers with no C++ object live on the way:
    // engine assertions do not come here on purpose (they abort), since a
    // raise would skip the destructors of the C++ frames in between.
    virtual bool handleAssert(const char* message);

    // Compiles a chunk (decrypting an encrypted one) onto L; the load status,
    // with the function or the error message on top. Precompiled chunks and
    // encrypted ones that do not decrypt are refused with a log line.
    int luaLoadBuffer(lua_State* L, const char* chunk, int chunkSize, const char* chunkName);

    // Depth of the protected calls in progress.
    int getCallDepth() const { return m_callFromLua; }
    // The memory and instruction limits of the engine's calls into scripts.
    VLLuaLimits& getLimits() { return limits; }
    bool isChunkEncryptionOn() const { return chunkEncryptionOn; }

protected:
    VLLuaStack() = default;
    // The engine owns its stack without a pool entry, so that deleting the
    // engine closes the state at once.
    friend class VLLuaEngine;

private:
    bool restrictGlobals();
    void readChunkSettings();
    // Pushes the traceback handler if one is defined; its index or 0.
    int pushTraceback(int functionIndex);
    // Calls the function under the top numArgs values, with the traceback
    // handler when there is one, leaving numResults results; on an error
    // logs it and leaves nothing. The status.
    int protectedCall(int numArgs, int numResults);
    // Around every call into scripts: the depth and the limits' budget.
    void enterCall();
    void leaveCall();
    // Pops and logs the error value of a failed call.
    void reportError(const char* what);
    // After a handler's call: drops the handler when a limit stopped it and
    // it was the outermost call.
    void dropStoppedHandler(int handler);
    // Frees what the scripts of a state past its memory limit keep, and
    // refuses every later call.
    void endState();

    VLLuaLimits limits;
    lua_State* state = nullptr;
    int m_callFromLua = 0;
    bool lastCallFailed = false;
    bool ended = false;
    bool chunkEncryptionOn = false;
    std::string xxteaKey;
    std::string xxteaSign;
    std::vector<std::string> searchPrefixes{""};
};

}  // namespace vela
