/*
 * Tests the bridge by which Lua calls static methods registered under a class name, and the
 * conversion of values in both directions. The fixture registers a class with methods that answer,
 * echo, throw or return null, and scripts call them through callStaticMethod, which returns a
 * success flag and then a result or an error code. A table argument becomes a dictionary for the
 * method, and a returned dictionary becomes a table again. Functions cross as ids with a retain
 * count, which the later tests read directly.
 */
#include "LuaFixture.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "vela_support/VLLuaBridge.h"
#include "vela_support/VLLuaObjcBridge.h"

#include <stdexcept>

namespace vela::test {
namespace {

// Methods of a class "Store" as the platform would offer them.
class BridgeTest : public LuaTest {
protected:
    void SetUp() override
    {
        LuaTest::SetUp();
        VLLuaObjcBridge::registerStaticMethod("Store", "version", [](VLDictionary* args) -> VLObject* {
            return VLString::create(args ? "with args" : "2.1");
        });
        // The colon belongs to the name of a method that takes arguments: a script calls 'echo'
        // with a table and the bridge looks up "echo:". The dictionary is retained so that the
        // test can inspect it after the call; a second call would overwrite the pointer without
        // releasing the first.
        VLLuaObjcBridge::registerStaticMethod("Store", "echo:", [this](VLDictionary* args) -> VLObject* {
            received = args;
            received->retain();
            return args;
        });
        VLLuaObjcBridge::registerStaticMethod("Store", "list", [](VLDictionary*) -> VLObject* {
            VLArray* list = VLArray::create();
            list->addObject(VLString::create("a"));
            list->addObject(VLInteger::create(2));
            return list;
        });
        VLLuaObjcBridge::registerStaticMethod(
            "Store", "fails", [](VLDictionary*) -> VLObject* { throw std::runtime_error("store offline"); });
        VLLuaObjcBridge::registerStaticMethod("Store", "nothing", [](VLDictionary*) -> VLObject* { return nullptr; });
        VLLuaObjcBridge::registerStaticMethod("Store", "numbered", [](VLDictionary*) -> VLObject* {
            VLDictionary* numbered = VLDictionary::create();
            // The cast selects the overload with integer keys, so the entries are stored under 1
            // and 2 and not under strings.
            numbered->setObject(VLString::create("one"), static_cast<intptr_t>(1));
            numbered->setObject(VLString::create("two"), static_cast<intptr_t>(2));
            return numbered;
        });
    }
    void TearDown() override
    {
        // The registry outlives the fixture and the echo method captures this, so the class has to
        // be unregistered before the fixture goes.
        VLLuaObjcBridge::unregisterClass("Store");
        if (received) {
            received->release();
        }
        LuaTest::TearDown();
    }
    std::string call(const std::string& arguments)
    {
        return run("local ok, v = VLLuaObjcBridge.callStaticMethod(" + arguments +
                   ") result = tostring(ok) .. ' ' .. tostring(v)");
    }

    VLDictionary* received = nullptr;
};

TEST_F(BridgeTest, CallsAnswerTrueAndTheResultOrFalseAndACode)
{
    // Too few arguments or a method that is no string gives -1, an unknown class -2, a C++
    // exception -4 and an unknown method -5. Passing {} to 'version' also gives -5, because a
    // table makes the bridge look for "version:". An array comes back as its text "(a, 2)", and a
    // null result still counts as success.
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"'Store', 'version', nil", "true 2.1"}, {"'Store', 'version'", "false -1"},
        {"'Store', {}, nil", "false -1"},        {"'Nowhere', 'version', nil", "false -2"},
        {"'Store', '', nil", "false -3"},        {"'Store', 'fails', nil", "false -4"},
        {"'Store', 'missing', nil", "false -5"}, {"'Store', 'version', {}", "false -5"},
        {"'Store', 'list', nil", "true (a, 2)"}, {"'Store', 'nothing', nil", "true nil"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call(c.arguments), c.expected) << c.arguments;
    }
}

TEST_F(BridgeTest, ATableArgumentBecomesADictionaryAndComesBackAsATable)
{
    run("f = function() end "
        "local ok, back = VLLuaObjcBridge.callStaticMethod('Store', 'echo', "
        "{ s = 'text', n = 2.5, b = true, f = f, g = f, skipped = {}, [1] = 'numeric key' }) "
        "result = back.s .. ' ' .. back.n .. ' ' .. tostring(back.b) .. ' ' .. tostring(back.skipped)");
    EXPECT_EQ(global("result"), "text 2.5 true nil");
    ASSERT_NE(received, nullptr);
    // Seven entries go in and five arrive: the table under "skipped" and the entry with the
    // numeric key are left out.
    EXPECT_EQ(received->count(), 5u);
    EXPECT_EQ(dynamic_cast<VLFloat*>(received->objectForKey("n"))->getValue(), 2.5f);
    // The same function twice: one bridge id, retained twice.
    const int f = dynamic_cast<VLInteger*>(received->objectForKey("f"))->getValue();
    EXPECT_EQ(dynamic_cast<VLInteger*>(received->objectForKey("g"))->getValue(), f);
    lua_getglobal(L(), "f");
    int count = 0;
    // This retain is the third, after the two made for "f" and "g" during the call, and it still
    // yields the same id.
    EXPECT_EQ(VLLuaBridge::retainLuaFunction(L(), -1, &count), f);
    EXPECT_EQ(count, 3);
    lua_settop(L(), 0);
}

TEST_F(BridgeTest, IntegerKeysComeBackAsIntegerKeys)
{
    // Keys stored as integers have to return as Lua numbers; as the strings "1" and "2" they would
    // not be found by back[1] and back[2].
    EXPECT_EQ(run("local ok, back = VLLuaObjcBridge.callStaticMethod('Store', 'numbered', nil) "
                  "result = back[1] .. ' ' .. back[2] .. ' ' .. tostring(back[''])"),
              "one two nil");
}

// A chain of `depth` dictionaries, each under the key "next" of the one above, "bottom" in the last.
VLDictionary* nested(int depth)
{
    VLDictionary* top = VLDictionary::create();
    top->setObject(VLString::create("bottom"), "leaf");
    // The chain is built from the innermost dictionary outwards. The loop starts at 1 because the
    // first dictionary is already a level: nested(3) gives next, next and then leaf.
    for (int i = 1; i < depth; ++i) {
        VLDictionary* above = VLDictionary::create();
        above->setObject(top, "next");
        top = above;
    }
    return top;
}

TEST_F(BridgeTest, DeeplyNestedDictionariesStayWithinTheStack)
{
    const struct {
        int depth;
        bool whole;
    } cases[] = {{200, true}, {6000, false}};
    for (const auto& c : cases) {
        // The method keeps a reference to the current case, and registering "deep" again replaces
        // the previous one. It may be called only while the cases array exists.
        VLLuaObjcBridge::registerStaticMethod("Store", "deep",
                                              [&c](VLDictionary*) -> VLObject* { return nested(c.depth); });
        testing::internal::CaptureStdout();
        // The count starts at 1 for the returned table itself, so 200 nested dictionaries give
        // 200. The leaf sits in the deepest one, which is why a chain that was cut reports nil for
        // it.
        const std::string levels = run(
            "local ok, t = VLLuaObjcBridge.callStaticMethod('Store', 'deep', nil) local n = 1 "
            "while t.next do t = t.next n = n + 1 end result = tostring(ok) .. ' ' .. n .. ' ' .. tostring(t.leaf)");
        const std::string log = testing::internal::GetCapturedStdout();
        if (c.whole) {
            EXPECT_EQ(levels, "true 200 bottom");
            EXPECT_EQ(log.find("nested too deeply"), std::string::npos);
        } else {
            // Cut where the stack ran out: the levels above are there, the rest is nil.
            EXPECT_EQ(levels.rfind("true ", 0), 0u) << levels;
            EXPECT_NE(levels.find(" nil"), std::string::npos) << levels;
            EXPECT_NE(log.find("nested too deeply"), std::string::npos);
        }
        // Even a conversion that gave up half way has to leave nothing behind on the Lua stack.
        EXPECT_EQ(lua_gettop(L()), 0);
    }
}

TEST_F(BridgeTest, RetainTakesAnyIndexOfTheFunction)
{
    run("f = function() end");
    lua_getglobal(L(), "f");
    // The nil on top moves the function away from the end, so index 1 and index -2 both name it
    // and -1 does not. The bridge has to resolve a relative index before pushing anything of its
    // own.
    lua_pushnil(L());
    int first = 0, second = 0;
    const int id = VLLuaBridge::retainLuaFunction(L(), 1, &first);
    EXPECT_EQ(VLLuaBridge::retainLuaFunction(L(), -2, &second), id);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(lua_gettop(L()), 2);
    lua_settop(L(), 0);
}

TEST_F(BridgeTest, TheBridgeForgetsAClosedState)
{
    EXPECT_EQ(VLLuaObjcBridge::getLuaState(), L());
    // Removing the engine closes its state, and the bridge must not keep a pointer to it.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    EXPECT_EQ(VLLuaObjcBridge::getLuaState(), nullptr);
}

}  // namespace
}  // namespace vela::test
