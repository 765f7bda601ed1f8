/*
 * Steps the actions of all nodes through one table that has a row per target, with its actions and
 * a paused flag. addAction() fills a row and starts the action; update() walks the table and hands
 * each action to stepAction(), which stops and removes it once it is done. Apart from addAction(),
 * calls that name a target leave the table unchanged when that target has no row.
 */
#include "actions/VLActionManager.h"

#include "VLScheduler.h"
#include "actions/VLAction.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLSet.h"

namespace vela {

namespace {
// A plain pointer without a retain: setMainActionManager() has to be given another manager or null
// before this one is destroyed.
VLActionManager* s_mainActionManager = nullptr;
}

VLActionManager* VLActionManager::getMainActionManager()
{
    if (s_mainActionManager == nullptr) {
        VLScheduler::getMainScheduler();  // runs the starter
    }
    return s_mainActionManager;
}

void VLActionManager::setMainActionManager(VLActionManager* manager)
{
    s_mainActionManager = manager;
}

VLActionManager::VLActionManager() = default;

VLActionManager::~VLActionManager()
{
    removeAllActions();
}

void VLActionManager::addAction(VLAction* action, VLNode* node, bool paused)
{
    // The action is in its row before it starts, so code called from startWithTarget() already
    // finds it there.
    targets.append(targets.findOrAdd(node, paused), action);
    action->startWithTarget(node);
}

void VLActionManager::removeAllActions()
{
    targets.clear();
}

void VLActionManager::removeAllActionsFromTarget(VLObject* target)
{
    if (!target) {
        return;
    }
    if (VLTargetRow* row = targets.find(target)) {
        targets.removeAll(row);
    }
}

void VLActionManager::removeAction(VLAction* action)
{
    if (!action) {
        return;
    }
    // stepAction() comes here after stop(), so the lookup relies on the original target still
    // being set by then.
    VLTargetRow* row = targets.find(action->getOriginalTarget());
    if (!row) {
        return;
    }
    unsigned int index = vlArrayGetIndexOfObject(row->items, action);
    if (index != kVLInvalidIndex) {
        targets.removeAt(row, index);
    }
}

void VLActionManager::removeActionByTag(unsigned int tag, VLObject* target)
{
    VLTargetRow* row = targets.find(target);
    if (!row) {
        return;
    }
    for (unsigned int i = 0; i < row->items->count; ++i) {
        auto* action = static_cast<VLAction*>(row->items->items[i]);
        if (static_cast<unsigned int>(action->getTag()) == tag &&
            static_cast<VLObject*>(action->getOriginalTarget()) == target) {
            // Returning at once removes a single action even if several share the tag, and neither
            // row nor i is used after the removal.
            targets.removeAt(row, i);
            return;
        }
    }
}

VLAction* VLActionManager::getActionByTag(unsigned int tag, VLObject* target)
{
    VLTargetRow* row = targets.find(target);
    if (!row) {
        return nullptr;
    }
    for (unsigned int i = 0; i < row->items->count; ++i) {
        auto* action = static_cast<VLAction*>(row->items->items[i]);
        // Tags are compared as unsigned, so an action tagged -1 is found by asking for 4294967295.
        if (static_cast<unsigned int>(action->getTag()) == tag) {
            return action;
        }
    }
    return nullptr;
}

unsigned int VLActionManager::numberOfRunningActionsInTarget(VLObject* target)
{
    VLTargetRow* row = targets.find(target);
    return row ? row->items->count : 0;
}

void VLActionManager::setTargetPaused(VLObject* target, bool paused)
{
    if (VLTargetRow* row = targets.find(target)) {
        row->paused = paused;
    }
}

void VLActionManager::pauseTarget(VLObject* target)
{
    setTargetPaused(target, true);
}

void VLActionManager::resumeTarget(VLObject* target)
{
    setTargetPaused(target, false);
}

VLSet* VLActionManager::pauseAllRunningActions()
{
    VLSet* paused = new VLSet();
    paused->autorelease();
    targets.forEachRow([paused](VLTargetRow* row) {
        // Rows that were paused before stay out of the set, so resumeTargets() with that set does
        // not wake them.
        if (!row->paused) {
            row->paused = true;
            paused->addObject(row->target);
        }
    });
    return paused;
}

void VLActionManager::resumeTargets(VLSet* pausedTargets)
{
    for (VLObject* target : *pausedTargets) {
        resumeTarget(target);
    }
}

void VLActionManager::stepAction(VLAction* action, float dt)
{
    action->step(dt);
    // An action removed during its own step is released by the table afterwards, without stop.
    if (!targets.isCurrentItemRemoved() && action->isDone()) {
        // stop() comes first because the removal gives up the row's hold on the action.
        action->stop();
        removeAction(action);
    }
}

void VLActionManager::update(float dt)
{
    targets.walk([this, dt](VLObject* action) { stepAction(static_cast<VLAction*>(action), dt); });
}

}  // namespace vela
