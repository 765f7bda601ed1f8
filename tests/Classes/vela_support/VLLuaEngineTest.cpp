/*
 * Checks how engine events arrive in Lua: which handler runs, with which arguments, and what its
 * answer becomes in C++. The fixture defines a script function that notes its arguments and
 * answers true; a test registers it or a small wrapper, triggers the event from C++ and compares
 * the notes, which are emptied on reading. Two tests cover object lifetime when a handler removes
 * or unschedules nodes while the engine is using them. The last test runs without the fixture,
 * because it creates and removes engines itself.
 */
#include "LuaFixture.h"

#include "FakeView.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionCallFunc.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLSet.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "menu_nodes/VLMenuItem.h"
#include "support/VLNotificationCenter.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::test {
namespace {

// Engine events reach script handlers registered through the bindings;
// `record` keeps each call as "arg1 arg2 ..." (tables flattened with commas),
// `events()` joins them with "|".
class LuaEngineTest : public LuaTest {
protected:
    void SetUp() override
    {
        LuaTest::SetUp();
        // The director needs a view before touches can be converted; the expected touch positions
        // below depend on this view's height.
        VLDirector::sharedDirector()->setOpenGLView(new FakeView());
        VLDirector::sharedDirector()->setProjection(kVLDirectorProjection2D);
        // The leading "#" count comes from select("#", ...), which counts nils too, so a nil
        // argument still shows. For example, record("began", 10, 300) is kept as "#3 began 10
        // 300". The extra parentheses around select(i, ...) cut its results down to one value.
        // Returning true matters as well: a touch handler claims its touch that way, and calls
        // that return an integer give 1.
        run(R"(
            calls = {}
            function text(v)
                if type(v) == "table" then
                    local parts = {}
                    for i, x in ipairs(v) do parts[i] = text(x) end
                    return "{" .. table.concat(parts, ",") .. "}"
                end
                return tostring(v)
            end
            function record(...)
                local parts = { "#" .. select("#", ...) }
                for i = 1, select("#", ...) do parts[#parts + 1] = text((select(i, ...))) end
                calls[#calls + 1] = table.concat(parts, " ")
                return true
            end
        )");
    }
    void TearDown() override
    {
        // The pool is drained, and the director ended and given one more loop, before the base
        // fixture goes, so objects released on the way still find the engine they were registered
        // with.
        VLPoolManager::sharedPoolManager()->pop();
        VLDirector::sharedDirector()->end();
        VLDirector::sharedDirector()->mainLoop();
        LuaTest::TearDown();
    }

    // Reading also empties the list, so each call reports what happened since the previous one.
    std::string events() { return run("result = table.concat(calls, '|') calls = {}"); }
    // Makes `object` the script global `name`.
    void expose(VLObject* object, const char* typeName, const char* name)
    {
        stack()->pushVLObject(object, typeName);
        lua_setglobal(L(), name);
    }
};

TEST_F(LuaEngineTest, NodeLifeCycleEventsArriveAsTheirNames)
{
    VLNode* node = VLNode::create();
    expose(node, "VLNode", "node");
    run("node:registerScriptHandler(record)");
    // The calls are made by hand in the order a node goes through on a stage, so no scene or
    // transition is needed.
    node->onEnter();
    node->onEnterTransitionDidFinish();
    node->onExitTransitionDidStart();
    node->onExit();
    node->cleanup();
    EXPECT_EQ(events(), "#1 enter|#1 enterTransitionFinish|#1 exitTransitionStart|#1 exit|#1 cleanup");
    // Event 7 reaches no handler: the answer is 0, where the true from record would have come back
    // as 1.
    EXPECT_EQ(engine()->executeNodeEvent(node, 7), 0);
    EXPECT_EQ(events(), "");
}

TEST_F(LuaEngineTest, MenuItemTapPassesTagAndItem)
{
    VLMenuItem* item = VLMenuItem::create();
    item->setTag(4);
    expose(item, "VLMenuItem", "item");
    // Comparing the sender with the global "item" shows that pushing the same C++ object again
    // gives scripts an equal value.
    run("item:registerScriptTapHandler(function(tag, sender) record(tag, sender == item) end)");
    item->activate();
    EXPECT_EQ(events(), "#2 4 true");
}

TEST_F(LuaEngineTest, CallFuncPassesItsTargetOrNothing)
{
    VLNode* node = VLNode::create();
    expose(node, "VLNode", "node");
    // The wrapper with "..." passes on exactly what it was given, so a call without arguments is
    // kept as "#0" and not as a nil.
    run("plain = VLCallFunc:create(function(...) record(...) end) "
        "withNode = VLCallFuncN:create(function(n) record(n == node) end)");
    lua_getglobal(L(), "plain");
    auto* plain = static_cast<VLCallFunc*>(tolua_tousertype(L(), -1, nullptr));
    lua_getglobal(L(), "withNode");
    auto* withNode = static_cast<VLCallFunc*>(tolua_tousertype(L(), -1, nullptr));
    lua_settop(L(), 0);
    plain->execute();
    // The target has to be set before execute, since it is the argument the function receives; the
    // plain action above runs without any.
    withNode->startWithTarget(node);
    withNode->execute();
    EXPECT_EQ(events(), "#0|#1 true");
}

TEST_F(LuaEngineTest, ScheduledFunctionGetsTheDelta)
{
    run("entry = VLDirector:sharedDirector():getScheduler():scheduleScriptFunc(record, 0, false)");
    // A timer's first tick only starts its clock.
    VLDirector::sharedDirector()->getScheduler()->update(0.5f);
    // An interval of 0 means a call on each tick. A delta of 0.25 is exact in binary floating
    // point, so its text has no rounding digits.
    VLDirector::sharedDirector()->getScheduler()->update(0.25f);
    EXPECT_EQ(events(), "#1 0.25");
    run("VLDirector:sharedDirector():getScheduler():unscheduleScriptEntry(entry)");
    VLDirector::sharedDirector()->getScheduler()->update(0.25f);
    EXPECT_EQ(events(), "");
}

TEST_F(LuaEngineTest, NotificationPassesItsName)
{
    // With nil as target, the observer is identified by its name alone, and the same pair has to
    // be given to take it off again.
    run("VLNotificationCenter:sharedNotificationCenter():registerScriptObserver(nil, record, 'Refresh')");
    VLNotificationCenter::sharedNotificationCenter()->postNotification("Refresh");
    run("VLNotificationCenter:sharedNotificationCenter():unregisterScriptObserver(nil, 'Refresh')");
    // This second post comes after unregistering, so a single "Refresh" in the list proves that
    // the observer is really gone.
    VLNotificationCenter::sharedNotificationCenter()->postNotification("Refresh");
    EXPECT_EQ(events(), "#1 Refresh");
}

// Each script observer of a name hears the name through its own handler.
TEST_F(LuaEngineTest, ScriptObserversOfOneNameEachCallTheirOwnHandler)
{
    expose(VLNode::create(), "VLNode", "a");
    expose(VLNode::create(), "VLNode", "b");
    // The two nodes serve as targets that keep the registrations apart. Each wrapper adds its own
    // letter, so one handler called twice would show as a repeated letter.
    run("local c = VLNotificationCenter:sharedNotificationCenter() "
        "c:registerScriptObserver(a, function(n) record('a', n) end, 'Ping') "
        "c:registerScriptObserver(b, function(n) record('b', n) end, 'Ping')");
    VLNotificationCenter::sharedNotificationCenter()->postNotification("Ping");
    EXPECT_EQ(events(), "#2 a Ping|#2 b Ping");
    // The notification center is shared, so observers left here would still be registered after
    // the test.
    run("local c = VLNotificationCenter:sharedNotificationCenter() "
        "c:unregisterScriptObserver(a, 'Ping') c:unregisterScriptObserver(b, 'Ping')");
}

// A script exit handler that removes its node while the node's parent
// removes it: the node exits once and leaves.
TEST_F(LuaEngineTest, ExitHandlerMayRemoveItsNodeWhileItIsRemoved)
{
    // The stage is created with new and so belongs to the test, and it is entered by hand so that
    // nodes added below it are running and have an exit to report.
    VLNode* stage = new VLNode();
    stage->init();
    stage->onEnter();
    VLNode* holder = VLNode::create();
    stage->addChild(holder);
    VLNode* node = VLNode::create();
    holder->addChild(node);
    expose(node, "VLNode", "node");
    run("node:registerScriptHandler(function(e) if e == 'exit' then record(e) node:removeFromParentAndCleanup(true) "
        "end end)");
    lua_settop(L(), 0);
    // Draining the pool drops the references that create() left there, so the tree is what keeps
    // holder and node alive when the removal starts.
    VLPoolManager::sharedPoolManager()->pop();
    // The removal calls onExit, whose handler asks for the same removal again. If the nested
    // request ran the exit a second time, the list would read "#1 exit|#1 exit".
    holder->removeChild(node, true);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(events(), "#1 exit");
    stage->onExit();
    stage->release();
}

// A node whose update a script scheduled, held by nothing but the
// scheduler, lives to the end of each call that drops its update: its own
// unscheduling, from a layer's touch handler as a battle script does, and a
// second scheduling. Then the one unscheduled is gone and the other is held
// by the scheduler again.
TEST_F(LuaEngineTest, ANodeHeldOnlyByTheSchedulerOutlivesTheCallsThatDropItsUpdate)
{
    VLLayer* layer = VLLayer::create();
    // The layer needs a reference of its own, because the pool is drained before the touch is sent
    // to it.
    layer->retain();
    expose(layer, "VLLayer", "layer");
    // Both nodes come from create() inside the script, so after the pool is drained the scheduled
    // update is their last holder. The touch handler then drops that hold in the middle of a bound
    // call, once for good and once to schedule anew.
    run(R"(
        first = VLNode:create()
        first:scheduleUpdateWithPriorityLua(function() record("first") end, 0)
        second = VLNode:create()
        second:scheduleUpdateWithPriorityLua(function() record("second") end, 0)
        layer:registerScriptTouchHandler(function(phase)
            first:unscheduleUpdate()
            second:scheduleUpdateWithPriorityLua(function() record("again") end, 1)
            return true
        end)
    )");
    lua_settop(L(), 0);
    VLPoolManager::sharedPoolManager()->pop();
    VLTouch touch;
    touch.setTouchInfo(1, 10, 20);
    EXPECT_TRUE(layer->vlTouchBegan(&touch, nullptr));
    // Using the dead node raises a script error, which pcall turns into false; the second node
    // still answers with its default tag of -1.
    EXPECT_EQ(run("result = tostring(pcall(function() return first:getTag() end)) .. ' ' .. tostring(second:getTag())"),
              "false -1");
    // Unscheduling drops the last hold on the second node, and the release pairs with the retain
    // at the top.
    run("second:unscheduleUpdate()");
    layer->release();
}

TEST_F(LuaEngineTest, TouchesArriveInGLCoordinates)
{
    VLLayer* layer = VLLayer::create();
    expose(layer, "VLLayer", "layer");
    VLTouch first;
    first.setTouchInfo(3, 10, 20);
    VLTouch second;
    second.setTouchInfo(5, 30, 40);

    run("layer:registerScriptTouchHandler(record)");
    // The y axis is flipped against the view's height of 320: a touch at y 20 arrives as 320 - 20
    // = 300, and one at 40 as 280. Single touches come without an id.
    EXPECT_TRUE(layer->vlTouchBegan(&first, nullptr));
    layer->vlTouchEnded(&first, nullptr);
    EXPECT_EQ(events(), "#3 began 10 300|#3 ended 10 300");

    // The second argument switches the layer to handlers that get all touches of an event in one
    // table.
    run("layer:registerScriptTouchHandler(record, true)");
    // The set is declared after the two touches, so it is destroyed before them and never outlives
    // what it refers to.
    VLSet touches;
    touches.addObject(&first);
    touches.addObject(&second);
    layer->vlTouchesMoved(&touches, nullptr);
    const std::string moved = events();
    // The set's order is its own; each touch comes as x, y, id.
    EXPECT_TRUE(moved == "#2 moved {10,300,3,30,280,5}" || moved == "#2 moved {30,280,5,10,300,3}") << moved;
    EXPECT_EQ(engine()->executeLayerTouchesEvent(layer, 9, &touches), 0);
    EXPECT_EQ(events(), "");
}

TEST_F(LuaEngineTest, KeypadKeysArriveAsTheirNames)
{
    VLLayer* layer = VLLayer::create();
    expose(layer, "VLLayer", "layer");
    run("layer:registerScriptKeypadHandler(record)");
    layer->keyBackClicked();
    layer->keyMenuClicked();
    EXPECT_EQ(events(), "#1 backClicked|#1 menuClicked");
}

TEST_F(LuaEngineTest, EventsPassTheirNameAndObject)
{
    // The "and" turns a missing object into nil instead of asking for its type. An object sent
    // without a class name, or with one the script side does not know, arrives as a plain
    // VLObject.
    const int id = handler("function(name, object) record(name, object and tolua.type(object)) end");
    engine()->executeEvent(id, "plain");
    engine()->executeEvent(id, "asObject", VLNode::create());
    engine()->executeEvent(id, "asNode", VLNode::create(), "VLNode");
    engine()->executeEvent(id, "unknownClass", VLNode::create(), "NoSuchClass");
    EXPECT_EQ(events(), "#2 plain nil|#2 asObject VLObject|#2 asNode VLNode|#2 unknownClass VLObject");
}

TEST_F(LuaEngineTest, EventArgumentsArePushedByKind)
{
    VLArray* args = VLArray::create();
    args->addObject(VLInteger::create(3));
    args->addObject(VLString::create("s"));
    args->addObject(VLBool::create(true));
    args->addObject(VLDouble::create(0.1));
    EXPECT_EQ(engine()->executeEventWithArgs(handler("record"), args), 1);
    // The double arrives at float precision.
    EXPECT_EQ(events(), "#4 3 s true 0.10000000149012");
    // Without an argument array the handler is not called at all: the answer is 0, not the 1 that
    // record gives.
    EXPECT_EQ(engine()->executeEventWithArgs(handler("record"), nullptr), 0);

    // More arguments than the free slots a call starts with: the stack grows.
    VLArray* many = VLArray::create();
    // Lua promises a C caller 20 free slots, so 200 arguments fail unless room is asked for first.
    for (int i = 0; i < 200; ++i) {
        many->addObject(VLInteger::create(i));
    }
    EXPECT_EQ(engine()->executeEventWithArgs(handler("record"), many), 1);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaEngineTest, ParseConfigNeedsTheScriptFunction)
{
    // The pushed number acts as a marker: when the script function is missing, the call has to
    // give false and leave foreign stack values alone.
    stack()->pushInt(1);
    EXPECT_FALSE(engine()->parseConfig(VLScriptEngineProtocol::kConfigStudio, "{}"));
    EXPECT_EQ(lua_gettop(L()), 1);
    lua_settop(L(), 0);
    run("function __onParseConfig(kind, text) record(kind, text) return true end");
    EXPECT_TRUE(engine()->parseConfig(VLScriptEngineProtocol::kConfigStudio, "{\"Triggers\":[]}"));
    EXPECT_EQ(events(), "#2 1 {\"Triggers\":[]}");
}

TEST(LuaEngineLifeTest, ANewEngineHasANewStateAndHandlerIdsGoOn)
{
    ScopedFileUtils files;
    VLLuaEngine* first = VLLuaEngine::defaultEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(first);
    lua_State* firstState = first->getLuaStack()->getLuaState();
    first->executeString("x = 1");
    // The comma expression pushes "print" and then yields -1, the index at which the function has
    // just landed.
    const int lastId = toluafix_ref_function(firstState, (lua_getglobal(firstState, "print"), -1), 0);
    // The engine and its Lua state end here, so firstState must not be used below; defaultEngine
    // then builds a new engine.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();

    VLLuaEngine* second = VLLuaEngine::defaultEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(second);
    lua_State* state = second->getLuaStack()->getLuaState();
    lua_getglobal(state, "x");
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_getglobal(state, "print");
    // Handler numbers carry on across states, so an id kept from the first engine cannot name a
    // function of the second by accident.
    EXPECT_EQ(toluafix_ref_function(state, -1, 0), lastId + 1);
    lua_settop(state, 0);
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    VLUserDefault::purgeSharedUserDefault();
}

}  // namespace
}  // namespace vela::test
