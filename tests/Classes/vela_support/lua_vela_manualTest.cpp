/*
 * Runs short Lua snippets against the script bindings and checks both sides: the text a call
 * leaves behind and the state of the native object it changed. The fixture publishes one node as
 * the script global `node` before each test, so a snippet and the C++ checks work on the same
 * object. Misuse is tested through `error`, whose text is then searched for the message expected.
 */
#include "LuaFixture.h"

#include "actions/VLActionGrid3D.h"
#include "base_nodes/VLNode.h"
#include "platform/VLApplication.h"

namespace vela::test {
namespace {

class ManualBindingsTest : public LuaTest {
protected:
    void SetUp() override
    {
        LuaTest::SetUp();
        node = VLNode::create();
        stack()->pushVLObject(node, "VLNode");
        lua_setglobal(L(), "node");
    }
    // The error a call raised, or "ok".
    std::string error(const std::string& call)
    {
        // The call is pasted into a function body, so it has to be a valid Lua statement. `pcall`
        // turns a raised error into a value, which leaves `result` as either 'ok' or the message.
        return run("local ok, err = pcall(function() " + call + " end) result = ok and 'ok' or err");
    }
    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    VLNode* node = nullptr;
};

TEST_F(ManualBindingsTest, NumberFormsSitBesideThePointAndSizeForms)
{
    EXPECT_EQ(error("node:setAnchorPoint(0.5, 0)"), "ok");
    EXPECT_TRUE(node->getAnchorPoint().equals(VLPoint(0.5f, 0)));
    EXPECT_EQ(error("node:setAnchorPoint(VLPoint(0.25, 1))"), "ok");
    EXPECT_TRUE(node->getAnchorPoint().equals(VLPoint(0.25f, 1)));
    EXPECT_EQ(error("node:setContentSize(30, 20)"), "ok");
    EXPECT_EQ(node->getContentSize().width, 30);
    EXPECT_EQ(node->getContentSize().height, 20);
    EXPECT_EQ(error("node:setContentSize(VLSize(4, 5))"), "ok");
    EXPECT_EQ(node->getContentSize().height, 5);

    // These fit neither form: too few numbers, too many, and two strings that do not convert to
    // numbers.
    for (const char* call :
         {"node:setAnchorPoint(0.5)", "node:setAnchorPoint(1, 2, 3)", "node:setAnchorPoint('a', 'b')"}) {
        EXPECT_TRUE(contains(error(call), "error in function 'setAnchorPoint'.")) << call << ": " << global("result");
    }
    // With a dot instead of a colon the script passes `self` itself, here nil.
    EXPECT_TRUE(contains(error("VLNode.setAnchorPoint(nil, 1, 2)"), "invalid 'self' in function 'setAnchorPoint'"));
}

TEST_F(ManualBindingsTest, GridEffectsTakeTheirPositionAsNumbers)
{
    run("lens = VLLens3D:create(1, VLSize(2, 2), VLPoint(0, 0), 5) lens:setPosition(3, 4)");
    lua_getglobal(L(), "lens");
    // The cast is not checked, so the global must really hold a `VLLens3D`.
    auto* lens = static_cast<VLLens3D*>(tolua_tousertype(L(), -1, nullptr));
    lua_settop(L(), 0);
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->getPosition().equals(VLPoint(3, 4)));
    run("lens:setPosition(VLPoint(5, 6))");
    EXPECT_TRUE(lens->getPosition().equals(VLPoint(5, 6)));
}

TEST_F(ManualBindingsTest, ApplicationIsNeverASixtyFourBitPhone)
{
    class Idle : public VLApplication {
    public:
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } application;
    EXPECT_EQ(run("result = tostring(VLApplication:sharedApplication():isIOS64bit())"), "false");
    EXPECT_TRUE(contains(error("VLApplication.isIOS64bit(nil)"), "invalid 'self' in function 'isIOS64bit'"));
}

}  // namespace
}  // namespace vela::test
