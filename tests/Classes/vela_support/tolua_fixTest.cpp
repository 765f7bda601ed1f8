/*
 * Checks the bookkeeping between native objects, Lua functions and the Lua state. An object's
 * scriptId keys two registry tables, one holding its class name and one its pointer, and the
 * helpers read those tables directly so that a test sees the record and not only its effects.
 * Nodes are exposed as Lua globals, used from script, then released to see what remains. The last
 * test follows function handlers from reference to removal.
 */
#include "LuaFixture.h"

#include "base_nodes/VLNode.h"

namespace vela::test {
namespace {

class ReferencesTest : public LuaTest {
protected:
    // A node owned by the test alone (no pool entry), so release() ends it.
    static VLNode* ownedNode()
    {
        VLNode* node = new VLNode();
        node->init();
        return node;
    }
    // Gives "none" when the id has no class name recorded. It empties the whole Lua stack on the
    // way out, so nothing a caller still needs may lie there.
    std::string recordedType(VLObject* object)
    {
        lua_getfield(L(), LUA_REGISTRYINDEX, "toluafix_refid_type_mapping");
        lua_rawgeti(L(), -1, object->scriptId);
        const std::string type = lua_isstring(L(), -1) ? lua_tostring(L(), -1) : "none";
        lua_settop(L(), 0);
        return type;
    }
    // Takes the id and not the object, so it can be asked after the object is destroyed.
    bool recordedPointer(int refid)
    {
        lua_getfield(L(), LUA_REGISTRYINDEX, "toluafix_refid_ptr_mapping");
        lua_rawgeti(L(), -1, refid);
        const bool present = !lua_isnil(L(), -1);
        lua_settop(L(), 0);
        return present;
    }
    void exposeAs(VLObject* object, const char* typeName, const char* name)
    {
        stack()->pushVLObject(object, typeName);
        lua_setglobal(L(), name);
    }
};

TEST_F(ReferencesTest, AnObjectHasOneScriptObjectAndKeepsItsFirstClass)
{
    VLNode* node = ownedNode();
    exposeAs(node, "VLNode", "a");
    exposeAs(node, "VLObject", "b");
    EXPECT_EQ(node->scriptId, static_cast<int>(node->uniqueId));
    // rawequal compares identity without metamethods, so a and b must be the very same script
    // object.
    EXPECT_EQ(run("result = tostring(rawequal(a, b))"), "true");
    EXPECT_EQ(recordedType(node), "VLNode");
    // The script object lives on beside the native one, unreferenced.
    run("a, b = nil, nil collectgarbage()");
    exposeAs(node, "VLNode", "c");
    EXPECT_EQ(run("c.mark = 'kept' result = tostring(c:getTag())"), "-1");
    node->release();
}

TEST_F(ReferencesTest, ADestroyedObjectLeavesAScriptObjectThatRefusesCalls)
{
    VLNode* node = ownedNode();
    // Read before release(), since the node is gone afterwards.
    const int refid = static_cast<int>(node->uniqueId);
    exposeAs(node, "VLNode", "n");
    run("n.field = 'gone'");
    node->release();
    EXPECT_FALSE(recordedPointer(refid));
    EXPECT_NE(run("local ok, err = pcall(function() return n:getTag() end) result = err")
                  .find("invalid 'self' in function 'getTag'"),
              std::string::npos);
    EXPECT_EQ(run("result = tostring(n.field)"), "nil");
}

TEST_F(ReferencesTest, AnObjectPushedIntoALaterStateIsClearedThereToo)
{
    VLNode* node = ownedNode();
    exposeAs(node, "VLNode", "n");
    // The node keeps the scriptId of its first push, yet the second push must still record its
    // pointer in the new state.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
    exposeAs(node, "VLNode", "n");
    EXPECT_TRUE(recordedPointer(node->scriptId));
    node->release();
    // Without the record the script object would still point at the node.
    EXPECT_NE(run("local ok, err = pcall(function() return n:getTag() end) result = err")
                  .find("invalid 'self' in function 'getTag'"),
              std::string::npos);
}

TEST_F(ReferencesTest, HandlersAreNewIdsForFunctions)
{
    lua_pushinteger(L(), 3);
    EXPECT_EQ(toluafix_ref_function(L(), -1, 0), 0);
    lua_settop(L(), 0);
    const int one = handler("print");
    const int two = handler("print");
    EXPECT_GT(one, 0);
    EXPECT_EQ(two, one + 1);
    EXPECT_EQ(toluafix_last_function_refid(), two);

    // The same function gets a further id: with one = n and two = n + 1, this is n + 2. The old id
    // stays usable until it is removed.
    const int again = engine()->reallocateScriptHandler(one);
    EXPECT_EQ(again, two + 1);
    EXPECT_EQ(lua_gettop(L()), 0);
    EXPECT_TRUE(stack()->pushFunctionByHandler(again));
    lua_settop(L(), 0);
    engine()->removeScriptHandler(one);
    EXPECT_FALSE(stack()->pushFunctionByHandler(one));
    // A removed id gives -1, and the failing path must leave the stack as balanced as the
    // succeeding one.
    EXPECT_EQ(engine()->reallocateScriptHandler(one), -1);
    EXPECT_EQ(lua_gettop(L()), 0);
}

}  // namespace
}  // namespace vela::test
