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
        VLAction::stop();
    }

    std::function<void()> onStep;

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

}  // namespace
}  // namespace vela::test
