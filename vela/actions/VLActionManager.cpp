#include "actions/VLActionManager.h"

#include "VLScheduler.h"
#include "actions/VLAction.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLSet.h"

#include <uthash.h>

namespace vela {

// One target's running actions.
struct _hashElement {
    _vlArray* actions;
    VLObject* target;  // retained
    unsigned int actionIndex;
    VLAction* currentAction;
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

_hashElement* findElement(_hashElement* hash, VLObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(hash, &target, element);
    return element;
}

}  // namespace

namespace {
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

void VLActionManager::deleteHashElement(_hashElement* element)
{
    VLObject* target = element->target;
    vlArrayFree(element->actions);
    HASH_DEL(targets, element);
    delete element;
    // Last: the target's destructor may call back into the manager.
    target->release();
}

void VLActionManager::actionAllocWithHashElement(_hashElement* element)
{
    if (!element->actions) {
        element->actions = vlArrayNew(4);
    } else if (element->actions->count == element->actions->capacity) {
        vlArrayDoubleCapacity(element->actions);
    }
}

void VLActionManager::addAction(VLAction* action, VLNode* node, bool paused)
{
    VLObject* target = node;
    _hashElement* element = findElement(targets, target);
    if (!element) {
        element = new _hashElement();
        element->paused = paused;
        element->target = target;
        target->retain();
        HASH_ADD_PTR(targets, target, element);
    }
    actionAllocWithHashElement(element);
    vlArrayAppendObject(element->actions, action);
    action->startWithTarget(node);
}

void VLActionManager::removeActionAtIndex(unsigned int index, _hashElement* element)
{
    VLObject* action = element->actions->items[index];
    // The action is inside its own step: keep it alive until the step returns.
    if (action == element->currentAction && !element->currentActionSalvaged) {
        action->retain();
        element->currentActionSalvaged = true;
    }
    vlArrayRemoveObjectAtIndex(element->actions, index, true);
    // Unsigned on purpose: 0 wraps and the loop's increment brings it back,
    // so the action that slid into the gap is neither skipped nor repeated.
    if (element->actionIndex >= index) {
        --element->actionIndex;
    }
    if (element->actions->count == 0) {
        if (currentTarget == element) {
            currentTargetSalvaged = true;
        } else {
            deleteHashElement(element);
        }
    }
}

void VLActionManager::removeAllActions()
{
    for (_hashElement* element = targets; element;) {
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        removeAllActionsFromTarget(element->target);
        element = next;
    }
}

void VLActionManager::removeAllActionsFromTarget(VLObject* target)
{
    if (!target) {
        return;
    }
    _hashElement* element = findElement(targets, target);
    if (!element) {
        return;
    }
    if (element->currentAction && !element->currentActionSalvaged &&
        vlArrayContainsObject(element->actions, element->currentAction)) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    vlArrayRemoveAllObjects(element->actions);
    if (currentTarget == element) {
        currentTargetSalvaged = true;
    } else {
        deleteHashElement(element);
    }
}

void VLActionManager::removeAction(VLAction* action)
{
    if (!action) {
        return;
    }
    _hashElement* element = findElement(targets, action->getOriginalTarget());
    if (!element) {
        return;
    }
    unsigned int index = vlArrayGetIndexOfObject(element->actions, action);
    if (index != kVLInvalidIndex) {
        removeActionAtIndex(index, element);
    }
}

void VLActionManager::removeActionByTag(unsigned int tag, VLObject* target)
{
    _hashElement* element = findElement(targets, target);
    if (!element) {
        return;
    }
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        auto* action = static_cast<VLAction*>(element->actions->items[i]);
        if (static_cast<unsigned int>(action->getTag()) == tag &&
            static_cast<VLObject*>(action->getOriginalTarget()) == target) {
            removeActionAtIndex(i, element);
            return;
        }
    }
}

VLAction* VLActionManager::getActionByTag(unsigned int tag, VLObject* target)
{
    _hashElement* element = findElement(targets, target);
    if (!element) {
        return nullptr;
    }
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        auto* action = static_cast<VLAction*>(element->actions->items[i]);
        if (static_cast<unsigned int>(action->getTag()) == tag) {
            return action;
        }
    }
    return nullptr;
}

unsigned int VLActionManager::numberOfRunningActionsInTarget(VLObject* target)
{
    _hashElement* element = findElement(targets, target);
    return element ? element->actions->count : 0;
}

void VLActionManager::setTargetPaused(VLObject* target, bool paused)
{
    if (_hashElement* element = findElement(targets, target)) {
        element->paused = paused;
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
    for (_hashElement* element = targets; element; element = static_cast<_hashElement*>(element->hh.next)) {
        if (!element->paused) {
            element->paused = true;
            paused->addObject(element->target);
        }
    }
    return paused;
}

void VLActionManager::resumeTargets(VLSet* pausedTargets)
{
    for (VLObject* target : *pausedTargets) {
        resumeTarget(target);
    }
}

void VLActionManager::stepActions(_hashElement* element, float dt)
{
    // The bound is re-read: actions added during the pass are stepped in it.
    for (element->actionIndex = 0; element->actionIndex < element->actions->count; ++element->actionIndex) {
        element->currentAction = static_cast<VLAction*>(element->actions->items[element->actionIndex]);
        if (!element->currentAction) {
            continue;
        }
        element->currentActionSalvaged = false;
        element->currentAction->step(dt);
        if (element->currentActionSalvaged) {
            // Removed during its own step: only the salvage reference is left.
            element->currentAction->release();
        } else if (element->currentAction->isDone()) {
            element->currentAction->stop();
            VLAction* done = element->currentAction;
            element->currentAction = nullptr;  // so the removal does not salvage it
            removeAction(done);
        }
        element->currentAction = nullptr;
    }
}

void VLActionManager::update(float dt)
{
    for (_hashElement* element = targets; element;) {
        currentTarget = element;
        currentTargetSalvaged = false;
        if (!element->paused) {
            stepActions(element, dt);
        }
        // Read after the pass: elements added or deleted by it are accounted for.
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        if (currentTargetSalvaged && element->actions->count == 0) {
            deleteHashElement(element);
        }
        element = next;
    }
    currentTarget = nullptr;
}

}  // namespace vela
