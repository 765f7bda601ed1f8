/*
 * Runs the studio readers, the action timeline and the scene components from Lua, on small JSON
 * files that SetUp writes as resources. Scripts build the objects and leave results in globals;
 * the C++ side reads those, fetches some objects as raw pointers and drives time by ticking the
 * action manager. The readers and caches are shared by the whole process, so TearDown purges them
 * in a set order between tests.
 */
#include "GLTestContext.h"
#include "LuaFixture.h"

#include "Studio/ActionTimeline/ActionTimeline.h"
#include "Studio/ActionTimeline/ActionTimelineCache.h"
#include "Studio/ActionTimeline/NodeReader.h"
#include "Studio/Reader/GUIReader.h"
#include "Studio/Reader/SceneReader.h"
#include "VLDirector.h"
#include "actions/VLActionManager.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTextureCache.h"

namespace vela::test {
namespace {

// A screen of a panel holding a button and a label.
constexpr const char* kLayout = R"({"version": "1.2.0.0", "designWidth": 200, "designHeight": 100,
    "widgetTree": {"classname": "Panel", "options": {"name": "root", "width": 200, "height": 100},
        "children": [
            {"classname": "Button", "options": {"name": "ok", "tag": 4, "text": "OK"}, "children": []},
            {"classname": "Label", "options": {"name": "title", "text": "Hello"}, "children": []}]}})";

// A node bound to tag 5, with events at frames 2 and 6 of a 10-frame action.
constexpr const char* kNodeFile = R"({"nodeTree": {"classname": "Node", "options": {"actionTag": 5}},
    "action": {"duration": 10, "timelines": [{"frameType": "EventFrame", "actionTag": 5, "frames": [
        {"frameIndex": 2, "value": "step"}, {"frameIndex": 6, "value": "land"}]}]}})";

// A scene root with two game objects, one carrying attributes.
constexpr const char* kScene = R"({"classname": "VLNode", "name": "scene", "objecttag": 1,
    "gameobjects": [
        {"classname": "VLNode", "name": "hero", "objecttag": 2, "x": 10,
         "components": [{"classname": "VLComAttribute", "name": "stats",
                         "fileData": {"path": "scene/stats.json", "resourceType": 0}}]},
        {"classname": "VLNode", "name": "rock", "objecttag": 3}]})";

// The reader, timeline and scene classes used from a script as a screen
// script would: everything made through the bindings, events heard by script
// functions.
class StudioReaderBindingsTest : public LuaTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        LuaTest::SetUp();
        files.resource("ui/screen.json", kLayout);
        files.resource("ui/hero.json", kNodeFile);
        files.resource("scene/stats.json", R"({"hp": 12})");
        files.resource("scene/level.json", kScene);
    }
    void TearDown() override
    {
        // The pool goes first, so that autoreleased objects die while the readers and caches they
        // came from still exist. The texture and shader caches follow while the GL context is
        // alive, as the gl member is destroyed only after TearDown.
        VLPoolManager::sharedPoolManager()->pop();
        extension::SceneReader::purge();
        extension::GUIReader::purge();
        studio::timeline::NodeReader::destroyInstance();
        studio::timeline::ActionTimelineCache::destroyInstance();
        VLTextureCache::purgeSharedTextureCache();
        VLShaderCache::purgeSharedShaderCache();
        // The state cache outlives this test's context. Left as it is, it could make the next test
        // skip GL calls that its own new context needs.
        vlGLInvalidateStateCache();
        LuaTest::TearDown();
    }
    static void step(float dt) { VLDirector::sharedDirector()->getActionManager()->update(dt); }
    template <typename T>
    T* scriptObject(const char* name)
    {
        // The pointer is borrowed: the script must hold a reference for as long as it is used. The
        // cast is unchecked, so T must match what the global holds; a global without an object
        // gives null, which callers assert against.
        lua_getglobal(L(), name);
        T* object = static_cast<T*>(tolua_tousertype(L(), -1, nullptr));
        lua_pop(L(), 1);
        return object;
    }

    GLTestContext gl{64, 64};
};

TEST_F(StudioReaderBindingsTest, AScreenIsBuiltFromALayout)
{
    // The values follow kLayout: the root's name, its two children, tag 4 of the button found by
    // name, the design size, and nil for a name no widget has.
    EXPECT_EQ(run(R"(
        local root = GUIReader:shareReader():widgetFromJsonFile("ui/screen.json")
        local ok = UIHelper:seekWidgetByName(root, "ok")
        local size = GUIReader:shareReader():getFileDesignSize("ui/screen.json")
        result = root:getName() .. " " .. root:getChildrenCount() .. " " .. ok:getTag() .. " " ..
            size.width .. "x" .. size.height .. " " .. tostring(UIHelper:seekWidgetByName(root, "none")))"),
              "root 2 4 200x100 nil");
    EXPECT_EQ(run("result = tostring(GUIReader:shareReader():widgetFromJsonFile('ui/missing.json'))"), "nil");
    // "name" has 4 characters, under the limit of 8, so it comes back uncut.
    EXPECT_EQ(run(R"(
        local box = VLEditBox:create(VLSize(120, 30), VLScale9Sprite:create())
        box:setMaxLength(8)
        box:setText("name")
        result = box:getText() .. " " .. box:getMaxLength())"),
              "name 8");
}

TEST_F(StudioReaderBindingsTest, ATimelinePlaysItsEventsToAScriptFunction)
{
    run(R"(
        heard = {}
        hero = NodeReader:getInstance():createNode("ui/hero.json")
        hero:retain()
        action = ActionTimelineCache:getInstance():createAction("ui/hero.json")
        action:setFrameEventCallFunc(function(frame)
            heard[#heard + 1] = frame:getEvent() .. "@" .. frame:getFrameIndex()
        end)
        hero:runAction(action)
        action:gotoFrameAndPlay(0, action:getDuration(), false)
        result = action:getDuration() .. " " .. tostring(action:isPlaying()))");
    EXPECT_EQ(global("result"), "10 true");
    VLNode* hero = scriptObject<VLNode>("hero");
    ASSERT_NE(hero, nullptr);
    // The action was started while hero was outside a running tree, where actions wait. Without
    // this call the ticks below would not advance it.
    hero->onEnter();
    // At one frame a tick, twelve ticks go past the 10-frame action. The five "land" entries match
    // frames 6 to 10, so nothing more is heard after the end.
    for (int i = 0; i < 12; ++i) {
        step(1.0f / 60);
    }
    // Frame 0 and frame 2 enter "step"; from frame 6 on every frame enters "land".
    EXPECT_EQ(run("result = table.concat(heard, ',')"), "step@2,step@2,land@6,land@6,land@6,land@6,land@6");
    auto* action = scriptObject<studio::timeline::ActionTimeline>("action");
    ASSERT_NE(action, nullptr);
    // The wrapper of the script function is kept in the action's own dictionary under
    // "frameEvent", which lets C++ see below whether clearing the callback dropped it.
    ASSERT_NE(action->getScriptObjectDict(), nullptr);
    EXPECT_NE(action->getScriptObjectDict()->objectForKey("frameEvent"), nullptr);

    // Cleared, the callback stays silent and its wrapper is let go.
    run("heard = {} action:clearFrameEventCallFunc() action:gotoFrameAndPlay(0, 10, false)");
    // The same ticks that brought seven events before must now bring none, although the action was
    // started again from frame 0.
    for (int i = 0; i < 12; ++i) {
        step(1.0f / 60);
    }
    EXPECT_EQ(run("result = #heard"), "0");
    EXPECT_EQ(action->getScriptObjectDict()->objectForKey("frameEvent"), nullptr);
    // A number in place of the function raises a Lua error naming the method; pcall catches it and
    // hands the message back as the result.
    EXPECT_NE(run("local ok, err = pcall(function() action:setFrameEventCallFunc(1) end) result = err")
                  .find("error in function 'setFrameEventCallFunc'."),
              std::string::npos);
    hero->onExit();
    // Stopping the actions ends the manager's work on hero before the release balances the
    // script's retain. The raw pointers hero and action are not to be used after this.
    run("hero:stopAllActions() hero:release()");
}

TEST_F(StudioReaderBindingsTest, ASceneFileIsReadWithItsComponents)
{
    // Tag 2 is the hero at x 10 and tag 9 belongs to no object, hence nil. The 12 comes from
    // scene/stats.json, which the component names as its data. getInt belongs to VLComAttribute,
    // so the component found by name is cast first.
    EXPECT_EQ(run(R"(
        local reader = SceneReader:sharedSceneReader()
        local root = reader:createNodeWithSceneFile("scene/level.json")
        local hero = reader:getNodeByTag(2)
        local stats = tolua.cast(hero:getComponent("stats"), "VLComAttribute")
        result = root:getTag() .. " " .. root:getChildrenCount() .. " " .. hero:getPositionX() .. " " ..
            tostring(reader:getNodeByTag(9)) .. " " .. stats:getInt("hp") .. " " .. stats:getOwner():getTag() ..
            " " .. tostring(hero:getComponent("none")))"),
              "1 2 10 nil 12 2 nil");
    // Components also work when made directly, without a reader. "mp" was never set, so getInt
    // returns the fallback 3 passed with it.
    EXPECT_EQ(run(R"(
        local attribute = VLComAttribute:create()
        attribute:setInt("hp", 7)
        local render = VLComRender:create(VLNode:create(), "look")
        result = attribute:getInt("hp") .. " " .. attribute:getInt("mp", 3) .. " " .. render:getName() .. " " ..
            tostring(render:getNode() ~= nil) .. " " .. tostring(VLComController:create():isEnabled()))"),
              "7 3 look true true");
}

// A shared reader a script retained outlives its purge whole, and the
// engine's teardown (the next battle's script start) gives it back once.
TEST_F(StudioReaderBindingsTest, APurgeKeepsWhatAScriptRetained)
{
    // Each row gives how to take the shared object, how to purge it, a call made on it afterwards
    // and that call's result. For the last row, ui/hero.json sets an actionTag but no tag, so the
    // node's tag reads 0.
    const struct {
        const char* take;
        const char* purge;
        const char* use;
        const char* expected;
    } cases[] = {
        {"GUIReader:shareReader()", "GUIReader:purge()", "r:getVersionInteger('1.2.0.0')", "1200"},
        {"ActionManager:shareManager()", "ActionManager:purge()",
         "tostring(r:getActionByName('ui/screen.json', 'none'))", "nil"},
        {"ActionTimelineCache:getInstance()", "ActionTimelineCache:destroyInstance()",
         "r:createAction('ui/hero.json'):getDuration()", "10"},
        {"NodeReader:getInstance()", "NodeReader:destroyInstance()", "r:createNode('ui/hero.json'):getTag()", "0"},
    };
    for (const auto& c : cases) {
        const std::string code = std::string("local r = ") + c.take + " r:retain() " + c.purge + " result = " + c.use;
        EXPECT_EQ(run(code), c.expected) << code;
        // The pool is emptied before the engine goes, so objects autoreleased by this row are gone
        // before the script state ends.
        VLPoolManager::sharedPoolManager()->pop();
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        // The next row, and the fixture's TearDown after the last one, need an engine in place
        // again.
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
    }
}

}  // namespace
}  // namespace vela::test
