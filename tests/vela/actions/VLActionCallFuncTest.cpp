/*
 * Checks the actions that call a function, a member selector or a script handler, alone and inside
 * sequences. Callbacks write to a log whose order shows when each one ran, while a fake script
 * engine records the handlers it is asked to call or drop. Reference counts matter throughout:
 * actions hold their targets until they are destroyed, so several tests pop the autorelease pool
 * before they check counts or returned handlers.
 */
#include "actions/VLActionCallFunc.h"

#include "FakeScriptEngine.h"
#include "RecordingAction.h"
#include "actions/VLActionComposite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// Logs its callbacks; `again` is overridden below to show that calls are virtual.
class Listener : public VLObject {
public:
    explicit Listener(ActionLog* log) : log(log) {}
    void done() { log->push_back("done"); }
    void withNode(VLNode* node) { log->push_back(std::string("node ") + (node ? "set" : "null")); }
    // The data arrives as an untyped pointer and is read as an int, so callers must pass the
    // address of an int that outlives the run.
    void withData(VLNode*, void* data) { log->push_back("data " + std::to_string(*static_cast<int*>(data))); }
    // Logs the count during the call, which shows whether the action holds the object at that
    // moment.
    void withObject(VLObject* object) { log->push_back("object " + std::to_string(object->retainCount())); }
    virtual void again() { log->push_back("base again"); }

protected:
    ActionLog* log;
};

class DerivedListener : public Listener {
public:
    using Listener::Listener;
    void again() override { log->push_back("derived again"); }
};

class VLActionCallFuncTest : public testing::Test {
protected:
    // The engine has to be in place before an action with a handler is made or destroyed, since
    // handles are returned to it.
    void SetUp() override { VLScriptEngineManager::sharedManager()->setScriptEngine(engine); }
    void TearDown() override { VLScriptEngineManager::sharedManager()->removeScriptEngine(); }

    ActionLog log;
    FakeScriptEngine* engine = new FakeScriptEngine();
};

TEST_F(VLActionCallFuncTest, AFunctionRunsInItsPlaceAndMayStopItsOwnAction)
{
    ActionRunner runner;
    VLCallFunc* first = VLCallFunc::create([this] { log.push_back("first"); });
    // This callback removes the very action that is calling it, while that action is being
    // stepped. The third function must then not run.
    VLSequence* sequence = VLSequence::create(first, VLCallFunc::create([&] {
                                                  log.push_back("second");
                                                  runner.manager->removeAllActionsFromTarget(runner.node);
                                              }),
                                              VLCallFunc::create([this] { log.push_back("never"); }), nullptr);
    runner.run(sequence);
    runner.runOut(0.1f);
    EXPECT_EQ(log, (ActionLog{"first", "second"}));
    // A copy calls the same function.
    auto* copy = static_cast<VLCallFunc*>(first->copy());
    // Called directly, without a node or manager, because a plain function needs neither. The copy
    // belongs to the caller, hence the release.
    copy->execute();
    copy->release();
    EXPECT_EQ(log.back(), "first");
}

TEST_F(VLActionCallFuncTest, SelectorsGetTheirArgumentsAndCallsAreVirtual)
{
    ActionRunner runner;
    auto* listener = new DerivedListener(&log);
    int data = 42;
    VLObject* object = new VLObject();
    runner.run(VLSequence::create(VLCallFunc::create(listener, VL_CALLFUNC_SELECTOR(Listener::done)),
                                  VLCallFuncN::create(listener, VL_CALLFUNCN_SELECTOR(Listener::withNode)),
                                  VLCallFuncND::create(listener, VL_CALLFUNCND_SELECTOR(Listener::withData), &data),
                                  VLCallFuncO::create(listener, VL_CALLFUNCO_SELECTOR(Listener::withObject), object),
                                  VLCallFunc::create(listener, VL_CALLFUNC_SELECTOR(Listener::again)), nullptr));
    // One reference from new and one from each of the five actions.
    EXPECT_EQ(listener->retainCount(), 6u);  // held by each action
    runner.runOut(0.1f);
    // The object's count of 2 is the test's own reference plus the action's. The last entry comes
    // from the derived class although the selector names Listener::again.
    EXPECT_EQ(log, (ActionLog{"done", "node set", "data 42", "object 2", "derived again"}));
    EXPECT_TRUE(engine->calls.empty());    // no handler, no script call
    EXPECT_EQ(object->retainCount(), 2u);  // the autoreleased actions still hold it
    // Popping the pool destroys the actions, and with them go their references to the listener and
    // the object.
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(listener->retainCount(), 1u);
    EXPECT_EQ(object->retainCount(), 1u);
    listener->release();
    object->release();
}

TEST_F(VLActionCallFuncTest, ScriptHandlersAreCalledAfterTheSelectorAndOwnedByEachCopy)
{
    ActionRunner runner;
    VLCallFuncN* scriptOnly = VLCallFuncN::create(7);
    EXPECT_EQ(scriptOnly->getScriptHandler(), 7);
    runner.run(scriptOnly);
    // A delta of zero is enough, since the call happens on the action's first frame.
    runner.frame(0);
    ASSERT_EQ(engine->callFuncEvents.size(), 1u);
    EXPECT_EQ(engine->callFuncEvents[0].first, scriptOnly);
    EXPECT_EQ(engine->callFuncEvents[0].second, runner.node);  // the node as argument

    // A plain callback passes no argument.
    VLCallFunc* plain = VLCallFunc::create(8);
    // Keeps a reference of the test's own, given back by the release below.
    plain->retain();
    plain->execute();
    EXPECT_EQ(engine->callFuncEvents.back().second, nullptr);

    // A copy holds a handle of its own; each gives its own back.
    auto* copy = static_cast<VLCallFunc*>(plain->copy());
    // The copy must not share handle 8, or the handle would be returned twice. The fake engine
    // answers with 100 as the new one.
    EXPECT_EQ(copy->getScriptHandler(), 100);
    engine->calls.clear();
    copy->release();
    plain->release();
    VLPoolManager::sharedPoolManager()->pop();
    // Each handle comes back exactly once, the copy's first because it is released first.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"removeHandler 100", "removeHandler 8", "removeHandler 7"}));
}

TEST_F(VLActionCallFuncTest, ReverseCallsTheSameFunctionAgainAndTypeInfoIsTheFamilys)
{
    ActionRunner runner;
    auto* listener = new Listener(&log);
    VLCallFuncN* call = VLCallFuncN::create(listener, VL_CALLFUNCN_SELECTOR(Listener::withNode));
    call->setTag(4);
    // The reverse of a call is the same call, so the sequence logs the node twice. The tag is
    // carried over as well.
    runner.run(VLSequence::create(call, call->reverse(), nullptr));
    runner.runOut(0.1f);
    EXPECT_EQ(log, (ActionLog{"node set", "node set"}));
    EXPECT_EQ(static_cast<VLCallFuncN*>(call->reverse())->getTag(), 4);

    // This is the mangled name of vela::VLCallFunc in the Itanium C++ ABI, where each part follows
    // its length: 4 for vela, 10 for VLCallFunc. The variants that take a node, data or an object
    // must report this hash, not one of their own.
    const long family = typeInfoHash("N4vela10VLCallFuncE");
    EXPECT_EQ(call->getClassTypeInfo(), family);
    int data = 0;
    EXPECT_EQ(VLCallFuncND::create(listener, VL_CALLFUNCND_SELECTOR(Listener::withData), &data)->getClassTypeInfo(),
              family);
    EXPECT_EQ(VLCallFuncO::create(listener, VL_CALLFUNCO_SELECTOR(Listener::withObject), nullptr)->getClassTypeInfo(),
              family);
    VLPoolManager::sharedPoolManager()->pop();
    listener->release();
}

// A callback that stops every action of its node, its own included, from
// inside its step: the step it runs in finishes (so the rest of the
// sequence still runs once), and the node's later action is gone.
TEST_F(VLActionCallFuncTest, ACallbackMayRemoveItsOwnAction)
{
    ActionRunner runner;
    struct Stopper : VLObject {
        void stopAll(VLNode* node) { node->stopAllActions(); }
    };
    auto* stopper = new Stopper();
    // stopAllActions works through the node's own manager, so the node has to use the runner's.
    // Otherwise the callback would not reach the actions started here.
    runner.node->setActionManager(runner.manager);
    runner.run(VLSequence::create(VLCallFuncN::create(stopper, VL_CALLFUNCN_SELECTOR(Stopper::stopAll)),
                                  RecordingInstant::create(&log, "rest"), nullptr));
    runner.run(RecordingInstant::create(&log, "other"));
    runner.frame(0.1f);
    EXPECT_EQ(log, ActionLog{"rest:run"});
    EXPECT_FALSE(runner.running());
    // A second frame shows that neither the stopped sequence nor the later action comes back.
    runner.frame(0.1f);
    EXPECT_EQ(log, ActionLog{"rest:run"});
    stopper->release();
}

}  // namespace
}  // namespace vela::test
