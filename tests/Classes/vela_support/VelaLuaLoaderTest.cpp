/*
 * Checks how require and the script stack find, decode, compile or refuse Lua files. Tests write
 * script files, call require under pcall and compare the value or the start of the failure text;
 * as several failures look alike to the script, captured stdout tells them apart. Chunks for the
 * encryption tests are the sign followed by an XXTEA body. Encryption is switched on by removing
 * the engine, storing key and sign, then making a new engine.
 */
#include "LuaFixture.h"

#include "vela_support/VelaLuaLoader.h"
#include "xxtea/xxtea.h"

#include <cstdlib>

namespace vela::test {
namespace {

const char kKey[] = "0123456789abcdef";
const char kSign[] = "VLSIGN";

// require() through the engine's loader on scrambled resource files.
class LoaderTest : public LuaTest {
protected:
    // Runs require(name) protected; "ok <value>" or "fail <message>".
    std::string require(const std::string& name)
    {
        // The name is pasted into a quoted Lua literal, so a backslash in it has to be doubled for
        // Lua as well as for C++.
        return run("local ok, v = pcall(require, '" + name + "') result = (ok and 'ok ' or 'fail ') .. tostring(v)");
    }
    // Google Test cannot nest stdout captures, so action must not call logOf itself.
    std::string logOf(const std::function<void()>& action)
    {
        ::testing::internal::CaptureStdout();
        action();
        return ::testing::internal::GetCapturedStdout();
    }
    // Builds a new engine after setting the encrypted-chunk settings.
    void encryptedChunksOn()
    {
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        VLUserDefault::sharedUserDefault()->setStringForKey(VLLuaStack::kChunkKeySetting, kKey);
        VLUserDefault::sharedUserDefault()->setStringForKey(VLLuaStack::kChunkSignSetting, kSign);
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
        ASSERT_TRUE(stack()->isChunkEncryptionOn());
    }
    static std::string encrypted(const std::string& plain)
    {
        unsigned int length = 0;
        unsigned char* body =
            xxtea_encrypt(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<unsigned int>(plain.size()),
                          reinterpret_cast<const unsigned char*>(kKey), 16, &length);
        // The returned length is used because the body may hold zero bytes, which would end a
        // plain C string early.
        std::string chunk = kSign + std::string(reinterpret_cast<char*>(body), length);
        std::free(body);
        return chunk;
    }
    // Compiles a chunk with the stack and runs it: its result, or "refused".
    std::string load(const std::string& chunk, const char* name = "chunk.lua")
    {
        // A return of 0 leaves the compiled function on top of the stack, where lua_setglobal
        // below pops it and names it chunk for run to call. On a refusal the stack is emptied, so
        // nothing is carried into the next call.
        if (stack()->luaLoadBuffer(L(), chunk.data(), static_cast<int>(chunk.size()), name) != 0) {
            lua_settop(L(), 0);
            return "refused";
        }
        lua_setglobal(L(), "chunk");
        return run("result = tostring(chunk())");
    }
};

TEST_F(LoaderTest, DottedNamesLoadScrambledSourceFiles)
{
    writeScript("battle/story/Common.lua", "return { value = 'common' }");
    EXPECT_EQ(run("result = require('battle.story.Common').value"), "common");
    writeScript("x.lua", "return 'x'");
    EXPECT_EQ(require("x.lua"), "ok x");
    // The text from .lua or .luac on is dropped here, so both names read x.lua. By contrast,
    // a.luax in a later test keeps its ending and becomes a/luax.lua.
    EXPECT_EQ(require("x.luac.y"), "ok x");
}

TEST_F(LoaderTest, ScriptFilesRunFromTheSearchPaths)
{
    // The two returned values matter: the empty stack checked below shows that executeScriptFile
    // drops what a script returns.
    writeScript("boot.lua", "booted = 'yes' return 1, 2");
    writeScript("broken.lua", "booted = = 'no'");
    EXPECT_EQ(engine()->executeScriptFile("boot.lua"), 0);
    EXPECT_EQ(global("booted"), "yes");
    EXPECT_EQ(lua_gettop(L()), 0);
    const std::string log = logOf([&] {
        EXPECT_EQ(engine()->executeScriptFile("broken.lua"), 1);
        EXPECT_EQ(engine()->executeScriptFile("missing.lua"), 1);
    });
    EXPECT_NE(log.find("broken.lua"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot read script file missing.lua"), std::string::npos) << log;
    EXPECT_EQ(global("booted"), "yes");
}

TEST_F(LoaderTest, CandidatesFollowThePathAndTheLastIsLogged)
{
    writeScript("first/m.lua", "return 'first'");
    writeScript("second/m.lua", "return 'second'");
    writeScript("second/only.lua", "return 'only'");
    const std::string second = files.root() + "second";
    stack()->addSearchPath((files.root() + "first").c_str());
    stack()->addSearchPath(second.c_str());
    EXPECT_EQ(require("m"), "ok first");
    EXPECT_EQ(require("only"), "ok only");
    const std::string log = logOf([&] { EXPECT_EQ(require("a.luax").substr(0, 4), "fail"); });
    EXPECT_NE(log.find("can not get file data of " + second + "/a/luax.lua"), std::string::npos) << log;
}

TEST_F(LoaderTest, NamesOutsideTheSearchFoldersAreRefused)
{
    writeScript("secret.lua", "return 'secret'");
    // An absolute path, a parent step, a double dot and a leading backslash. The log text shows
    // that the name itself was refused, where a missing file would give the "can not get file
    // data" line.
    for (const char* name : {"/etc/passwd", "../secret", "a..secret", "\\\\secret"}) {
        const std::string log = logOf([&] { EXPECT_EQ(require(name).substr(0, 4), "fail") << name; });
        EXPECT_NE(log.find("refused module name"), std::string::npos) << name << ": " << log;
    }
}

TEST_F(LoaderTest, ScriptsCannotWidenTheSearchFolders)
{
    std::string text = "return 'outside'";
    // Scrambles text in place, so the file written below is one the loader can decode. The end of
    // the test loads the same text from an accepted folder, so the earlier failures come from the
    // location and not from the contents.
    FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), text.data(), static_cast<unsigned int>(text.size()));
    const std::string outside = files.dir.file("outside");
    files.dir.write("outside/leak.lua", text);
    run("package.path = '/etc/?.lua;" + outside + "/?.lua'");
    const std::string log = logOf([&] { EXPECT_EQ(require("leak").substr(0, 4), "fail"); });
    EXPECT_NE(log.find("can not get file data of leak.lua"), std::string::npos) << log;
    EXPECT_EQ(log.find(outside), std::string::npos) << log;
    EXPECT_EQ(log.find("/etc"), std::string::npos) << log;
    // Only a folder added natively is searched (while a script runs, an
    // absolute one inside the resources or the writable folder alone).
    stack()->addSearchPath(outside.c_str());
    // A failed require leaves nothing in package.loaded, so the same name can be asked for again
    // after each change.
    EXPECT_EQ(require("leak").substr(0, 4), "fail");
    files.dir.write("writable/native/leak.lua", text);
    stack()->addSearchPath(files.dir.file("writable/native").c_str());
    EXPECT_EQ(require("leak"), "ok outside");
}

TEST_F(LoaderTest, TrapsSetOnTheGlobalsDoNotReachTheLoader)
{
    writeScript("m.lua", "return 'm'");
    // Reading a missing global raises from here on; native calls read them raw.
    run("result = '' package = nil setmetatable(_G, { __index = function(_, key) error('trapped ' .. key) end })");
    // The global package is gone and reading it raises, so the loader has to work without looking
    // it up there.
    EXPECT_EQ(require("m"), "ok m");
    stack()->addSearchPath("more");
    stack()->addLuaLoader(vela_lua_loader);
    EXPECT_EQ(engine()->executeGlobalFunction("missing"), 0);
    EXPECT_EQ(require("m"), "ok m");
}

TEST_F(LoaderTest, PrecompiledFilesAreRefusedWithTheirName)
{
    // A real precompiled chunk, stored scrambled like any script.
    luaL_loadstring(L(), "return 1");
    std::string bytecode;
    // lua_dump hands the bytecode over in pieces, so the writer appends each one and returns 0 to
    // go on. The dumped function stays on the stack until lua_settop clears it.
    lua_dump(
        L(),
        [](lua_State*, const void* p, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
            return 0;
        },
        &bytecode);
    lua_settop(L(), 0);
    writeScript("pre.lua", bytecode);
    const std::string log = logOf([&] { EXPECT_EQ(require("pre").substr(0, 4), "fail"); });
    EXPECT_NE(log.find("pre.lua: precompiled chunks are refused"), std::string::npos) << log;
}

TEST_F(LoaderTest, EncryptedChunksAreOffByDefault)
{
    EXPECT_FALSE(stack()->isChunkEncryptionOn());
    // The same chunk gives 42 once encryption is on, so it is refused here for want of the
    // settings and not for its form.
    EXPECT_EQ(load(encrypted("return 42")), "refused");
    EXPECT_EQ(load("return 7"), "7");
}

TEST_F(LoaderTest, EncryptedChunksDecryptOrAreRefusedWithALogLine)
{
    encryptedChunksOn();
    const std::string good = encrypted("return 42");
    // VLS does not match the six-character sign, so it goes to the compiler as plain text. XXTEA
    // works on words of four bytes: "cut short" loses a whole word and "odd length" a single byte,
    // and both must fail to decrypt. The logged field is null for chunks that run.
    const struct {
        const char* what;
        std::string chunk;
        std::string expected;
        const char* logged;
    } cases[] = {
        {"well formed", good, "42", nullptr},
        {"plain text", "return 7", "7", nullptr},
        {"shorter than the prefix", "VLS", "refused", "cannot compile"},
        {"prefix alone", kSign, "refused", "does not decrypt"},
        {"one word", std::string(kSign) + "abcd", "refused", "does not decrypt"},
        {"cut short", good.substr(0, good.size() - 4), "refused", "does not decrypt"},
        {"odd length", good.substr(0, good.size() - 1), "refused", "does not decrypt"},
        {"decrypts to bytecode", encrypted("\033Lua\x51"), "refused", "precompiled chunks are refused"},
    };
    for (const auto& c : cases) {
        const std::string log = logOf([&] { EXPECT_EQ(load(c.chunk, "story.lua"), c.expected) << c.what; });
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
            EXPECT_NE(log.find("story.lua"), std::string::npos) << c.what << ": " << log;
        }
    }
    // Two layers: writeScript scrambles the file and the chunk inside is encrypted, so the
    // contents are descrambled first and decrypted after.
    writeScript("locked.lua", encrypted("return 'unlocked'"));
    EXPECT_EQ(require("locked"), "ok unlocked");
}

}  // namespace
}  // namespace vela::test
