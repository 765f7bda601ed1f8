#include "actions/VLActionManager.h"

#include "actions/VLAction.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

using Log = std::vector<std::string>;

// Logs "<name>:start|step|stop|destroyed"; done after `steps` steps (0:
// never). `onStep` runs inside each step, after it is logged.
class ScriptedAction : public VLAction {
public:
    ScriptedAction(Log* log, std::string name, int steps = 0) : log(log), name(std::move(name)), steps(steps) {}
    ~ScriptedAction() override { log->push_back(name + ":destroyed"); }

    void startWithTarget(VLNode* node) override
    {
        VLAction::startWithTarget(node);
        log->push_back(name + ":start");
    }
    void step(float) override
    {
        ++stepped;
        log->push_back(name + ":step");
        if (onStep) {
            onStep();
        }
    }
    bool isDone() override { return steps > 0 && stepped >= steps; }
    void stop() override
    {
        log->push_back(name + ":stop");
        if (onStop) {
            onStop();
        }
        VLAction::stop();
    }

    std::function<void()> onStep;
    std::function<void()> onStop;

private:
    Log* log;
    std::string name;
    int steps;
    int stepped = 0;
};

class ActionManagerTest : public ::testing::Test {
protected:
    ~ActionManagerTest() override
    {
        manager->release();
        for (VLNode* node : nodes) {
            node->release();
        }
    }

    // Owned by the fixture alone.
    VLNode* node()
    {
        nodes.push_back(VLNode::create());
        nodes.back()->retain();
        VLPoolManager::sharedPoolManager()->pop();
        return nodes.back();
    }

    // Added to the node; the manager holds the only reference.
    ScriptedAction* run(VLNode* target, const std::string& name, int steps = 0, bool paused = false)
    {
        auto* action = new ScriptedAction(&log, name, steps);
        manager->addAction(action, target, paused);
        action->release();
        return action;
    }

    Log take()
    {
        Log out;
        out.swap(log);
        return out;
    }

    VLActionManager* manager = new VLActionManager();
    std::vector<VLNode*> nodes;
    Log log;
};

TEST_F(ActionManagerTest, DoneActionsAreStoppedAndRemovedInTheFrameOfTheirLastStep)
{
    VLNode* target = node();
    ScriptedAction* once = run(target, "once", 1);
    run(target, "twice", 2);
    EXPECT_EQ(once->getTarget(), target);
    EXPECT_EQ(take(), (Log{"once:start", "twice:start"}));
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"once:step", "once:stop", "once:destroyed", "twice:step"}));
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"twice:step", "twice:stop", "twice:destroyed"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);
    EXPECT_EQ(target->retainCount(), 1u);  // the element let go of the node
}

TEST_F(ActionManagerTest, RemovalsDuringAStepSkipNothing)
{
    VLNode* target = node();
    run(target, "a");
    ScriptedAction* b = run(target, "b");
    ScriptedAction* self = run(target, "self");
    run(target, "after");
    // `self` removes `b` (before it) and itself; it finishes its step, is
    // released once afterwards without stop, and `after` still runs once.
    self->onStep = [&] {
        manager->removeAction(b);
        manager->removeAction(self);
    };
    take();
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"a:step", "b:step", "self:step", "b:destroyed", "self:destroyed", "after:step"}));
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"a:step", "after:step"}));
}

TEST_F(ActionManagerTest, ClearingTheCurrentTargetDuringItsPass)
{
    VLNode* target = node();
    ScriptedAction* first = run(target, "first");
    run(target, "second");
    // All of the node's actions go and a new one arrives in the same pass:
    // the node keeps its element. The new action lands behind the pass's
    // cursor, so its first step comes with the next frame.
    first->onStep = [&] {
        manager->removeAllActionsFromTarget(target);
        run(target, "late");
    };
    take();
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"first:step", "second:destroyed", "late:start", "first:destroyed"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"late:step"}));
}

TEST_F(ActionManagerTest, TargetsAddedDuringThePassRunInTableOrder)
{
    VLNode* early = node();
    VLNode* middle = node();
    VLNode* fresh = node();
    run(early, "early");
    ScriptedAction* trigger = run(middle, "middle");
    // `early` comes before the current target, `fresh` is new (so last).
    bool added = false;
    trigger->onStep = [&] {
        if (!added) {
            added = true;
            run(early, "toEarly");
            run(fresh, "toFresh");
        }
    };
    take();
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"early:step", "middle:step", "toEarly:start", "toFresh:start", "toFresh:step"}));
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"early:step", "toEarly:step", "middle:step", "toFresh:step"}));
}

TEST_F(ActionManagerTest, TagsFindAndRemoveTheFirstMatch)
{
    VLNode* target = node();
    VLNode* other = node();
    ScriptedAction* first = run(target, "first");
    ScriptedAction* second = run(target, "second");
    first->setTag(7);
    second->setTag(7);
    EXPECT_EQ(manager->getActionByTag(7, target), first);
    EXPECT_EQ(manager->getActionByTag(7, other), nullptr);
    EXPECT_EQ(manager->getActionByTag(8, target), nullptr);
    take();
    manager->removeActionByTag(7, target);
    EXPECT_EQ(take(), (Log{"first:destroyed"}));
    EXPECT_EQ(manager->getActionByTag(7, target), second);

    // Unknown or null arguments are ignored.
    manager->removeActionByTag(7, other);
    manager->removeAction(nullptr);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(other);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(nullptr), 0u);
}

TEST_F(ActionManagerTest, PausingFreezesTargetsAndResumesOnlyThoseItPaused)
{
    VLNode* running = node();
    VLNode* waiting = node();
    run(running, "running");
    run(waiting, "waiting", 0, true);  // added paused
    run(waiting, "also", 0, false);    // an existing element keeps its flag
    take();
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"running:step"}));

    VLSet* paused = manager->pauseAllRunningActions();
    EXPECT_EQ(paused->count(), 1);
    EXPECT_TRUE(paused->containsObject(running));
    manager->update(0.1f);
    EXPECT_EQ(take(), Log{});
    manager->resumeTargets(paused);
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"running:step"}));

    manager->resumeTarget(waiting);
    manager->update(0.1f);
    EXPECT_EQ(take(), (Log{"running:step", "waiting:step", "also:step"}));
}

TEST_F(ActionManagerTest, RunningActionsKeepTheirNodeAlive)
{
    VLNode* target = VLNode::create();
    run(target, "a");
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(target->retainCount(), 1u);
    take();
    manager->removeAllActions();  // released without stop
    EXPECT_EQ(take(), (Log{"a:destroyed"}));
}

// Edits made from inside a step, each on a fresh manager with targets A and
// B (B later in table order). ASan runs this too: nothing is freed twice or
// used after it was freed.
TEST_F(ActionManagerTest, ReentrantEditsDuringThePassAsATable)
{
    struct Case {
        const char* name;
        // Adds the actions to a and b and hooks them up.
        std::function<void(VLNode* a, VLNode* b)> setup;
        Log frame1;
        Log frame2;
    };
    auto once = [](std::function<void()> edit) {
        return [edit, done = false]() mutable {
            if (!done) {
                done = true;
                edit();
            }
        };
    };
    const std::vector<Case> cases = {
        {"an action removes itself",
         [&](VLNode* a, VLNode*) {
             run(a, "x");
             ScriptedAction* self = run(a, "self");
             run(a, "after");
             self->onStep = [this, self] { manager->removeAction(self); };
         },
         {"x:step", "self:step", "self:destroyed", "after:step"},
         {"x:step", "after:step"}},
        {"an action removes an earlier one",
         [&](VLNode* a, VLNode*) {
             ScriptedAction* first = run(a, "first");
             run(a, "x");
             run(a, "remover")->onStep = once([this, first] { manager->removeAction(first); });
             run(a, "after");
         },
         {"first:step", "x:step", "remover:step", "first:destroyed", "after:step"},
         {"x:step", "remover:step", "after:step"}},
        {"an action removes a later one, which never runs",
         [&](VLNode* a, VLNode*) {
             ScriptedAction* remover = run(a, "remover");
             ScriptedAction* later = run(a, "later");
             run(a, "after");
             remover->onStep = once([this, later] { manager->removeAction(later); });
         },
         {"remover:step", "later:destroyed", "after:step"},
         {"remover:step", "after:step"}},
        {"an action adds to its own target, which runs in the same pass",
         [&](VLNode* a, VLNode*) { run(a, "adder")->onStep = once([this, a] { run(a, "new"); }); },
         {"adder:step", "new:start", "new:step"},
         {"adder:step", "new:step"}},
        {"a target emptied and refilled in its own pass keeps its element",
         [&](VLNode* a, VLNode*) {
             run(a, "first")->onStep = once([this, a] {
                 manager->removeAllActionsFromTarget(a);
                 run(a, "late");
             });
             run(a, "second");
         },
         {"first:step", "second:destroyed", "late:start", "first:destroyed"},
         {"late:step"}},
        {"a target emptied in its own pass and left empty",
         [&](VLNode* a, VLNode* b) {
             run(a, "first")->onStep = [this, a] { manager->removeAllActionsFromTarget(a); };
             run(a, "second");
             run(b, "b");
         },
         {"first:step", "second:destroyed", "first:destroyed", "b:step"},
         {"b:step"}},
        {"a later target emptied is not visited",
         [&](VLNode* a, VLNode* b) {
             run(a, "a")->onStep = once([this, b] { manager->removeAllActionsFromTarget(b); });
             run(b, "b");
         },
         {"a:step", "b:destroyed"},
         {"a:step"}},
        {"everything removed from inside a step",
         [&](VLNode* a, VLNode* b) {
             run(a, "a")->onStep = [this] { manager->removeAllActions(); };
             run(a, "a2");
             run(b, "b");
         },
         {"a:step", "a2:destroyed", "b:destroyed", "a:destroyed"},
         {}},
        {"a finished action clears its target in its stop",
         [&](VLNode* a, VLNode*) {
             run(a, "done", 1)->onStop = [this, a] { manager->removeAllActionsFromTarget(a); };
             run(a, "other");
         },
         {"done:step", "done:stop", "other:destroyed", "done:destroyed"},
         {}},
        {"an action pauses its own target: the pass goes on, the next frame skips it",
         [&](VLNode* a, VLNode*) {
             run(a, "pauser")->onStep = [this, a] { manager->pauseTarget(a); };
             run(a, "after");
         },
         {"pauser:step", "after:step"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLNode* a = node();
        VLNode* b = node();
        c.setup(a, b);
        take();
        manager->update(0.1f);
        EXPECT_EQ(take(), c.frame1);
        manager->update(0.1f);
        EXPECT_EQ(take(), c.frame2);
        manager->release();
        manager = new VLActionManager();
        take();
        // The elements let go of their nodes exactly once.
        EXPECT_EQ(a->retainCount(), 1u);
        EXPECT_EQ(b->retainCount(), 1u);
    }
}

}  // namespace
}  // namespace vela::test
