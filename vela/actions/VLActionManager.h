#pragma once

#include "cocoa/VLObject.h"
#include "support/VLTargetTable.h"

namespace vela {

class VLAction;
class VLNode;
class VLSet;

// Runs every node's actions, once per frame.
//
// Keeps, per target node, its running actions in the order they were added
// and steps them all in update(dt); an action whose isDone answers true after
// its step is stopped and removed. Targets are visited in the order they
// first received an action. The director owns one manager and schedules it
// for updates before everything else. Any action may add or remove actions
// of any target from inside its own step, itself included: the running
// action and its target's list are kept alive until the step returns.
// Removing an action any other way releases it without calling stop.
class VLActionManager : public VLObject {
public:
    // The director's manager, which new nodes take; like the main scheduler
    // it starts the director when none runs (null without a starter).
    static VLActionManager* getMainActionManager();
    static void setMainActionManager(VLActionManager* manager);

    VLActionManager();
    ~VLActionManager() override;

    // Starts the action on the target. `paused` applies when the target has
    // no running actions yet. The action must not be running elsewhere.
    void addAction(VLAction* action, VLNode* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(VLObject* target);
    // Found under the action's original target.
    void removeAction(VLAction* action);
    // The first action of the target with that tag.
    void removeActionByTag(unsigned int tag, VLObject* target);
    VLAction* getActionByTag(unsigned int tag, VLObject* target);
    // Paused actions included.
    unsigned int numberOfRunningActionsInTarget(VLObject* target);

    // A target without actions is not recorded.
    void pauseTarget(VLObject* target);
    void resumeTarget(VLObject* target);
    // Pauses every running target and returns those it paused (autoreleased).
    VLSet* pauseAllRunningActions();
    void resumeTargets(VLSet* targets);

    void update(float dt) override;

private:
    void setTargetPaused(VLObject* target, bool paused);
    void stepAction(VLAction* action, float dt);

    VLTargetTable targets;  // each node's running VLActions
};

}  // namespace vela
