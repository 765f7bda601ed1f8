#include "LuaFixture.h"

#include "SeamStandIn.h"
#include "VLDirector.h"
#include "vela_support/ScriptScenes.h"

#include <string>
#include <vector>

namespace vela::test {
namespace {

// Keeps each switch as "name" or "name scene", where scene is 1 for the
// script's scene "s" and 0 for any other.
class RecordedScenes : public ScriptScenes {
public:
    bool replaceScene(VLScene* next) override { return note("replace", next); }
    bool pushScene(VLScene* scene) override { return note("push", scene); }
    bool popScene() override
    {
        calls.push_back("pop");
        return true;
    }

    VLScene* expected = nullptr;
    std::vector<std::string> calls;

private:
    bool note(const char* name, VLScene* scene)
    {
        calls.push_back(std::string(name) + (scene == expected ? " 1" : " 0"));
        return true;
    }
};

class ScriptScenesTest : public LuaTest {
protected:
    void SetUp() override
    {
        LuaTest::SetUp();
        // The retain keeps s alive for the whole test, since expected is a bare pointer that owns
        // nothing. TearDown gives the reference back while scripts can still run.
        run("s = VLScene:create() s:retain()");
        lua_getglobal(L(), "s");
        scenes.expected = static_cast<VLScene*>(tolua_tousertype(L(), -1, nullptr));
        lua_pop(L(), 1);
    }
    void TearDown() override
    {
        run("s:release()");
        LuaTest::TearDown();
    }

    RecordedScenes scenes;
};

// The director's switches, as scripts call them, reach the installed
// switches and never the director itself.
TEST_F(ScriptScenesTest, TheDirectorsSwitchesInScriptsGoToTheInstalledSwitches)
{
    SeamStandIn<ScriptScenes> standIn{scenes};
    EXPECT_EQ(run(R"(
        local d = VLDirector:sharedDirector()
        result = tostring(d:runWithScene(s)) .. tostring(d:replaceScene(s)) .. tostring(d:pushScene(s)) ..
            tostring(d:popScene())
    )"),
              "truetruetruetrue");
    // runWithScene arrives as a plain replace, hence two of them for four calls. Each 1 means the
    // scene pointer came through the binding unchanged.
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"replace 1", "replace 1", "push 1", "pop"}));
    EXPECT_EQ(VLDirector::sharedDirector()->getRunningScene(), nullptr);
}

TEST_F(ScriptScenesTest, WhileNothingIsInstalledScriptsSwitchNoSceneAndTheRefusalIsLogged)
{
    // A switch still installed would answer the calls below, so the test stops here if it finds
    // one.
    ASSERT_FALSE(ScriptScenes::isInstalled());
    testing::internal::CaptureStdout();
    const std::string result = run(R"(
        local d = VLDirector:sharedDirector()
        result = tostring(d:replaceScene(s)) .. tostring(d:pushScene(s)) .. tostring(d:popScene())
    )");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "falsefalsefalse");
    EXPECT_NE(log.find("scripts switch no scene"), std::string::npos) << log;
    EXPECT_EQ(VLDirector::sharedDirector()->getRunningScene(), nullptr);
}

}  // namespace
}  // namespace vela::test
