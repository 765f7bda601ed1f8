/*
 * Delivers a key by walking a retained array of handlers, each wrapping one delegate. Outside a
 * delivery, addDelegate and removeDelegate edit that array at once; during one they write to two
 * queues of bare pointers instead, since changing the array would upset the walk.
 * dispatchKeypadMSG locks, walks, unlocks, then has applyPendingChanges replay the queues through
 * the force methods, which do not look at the lock.
 */
#include "keypad_dispatcher/VLKeypadDispatcher.h"

#include "cocoa/VLArray.h"
#include "keypad_dispatcher/VLKeypadDelegate.h"
#include "platform/VLCommon.h"
#include "script_support/VLScriptSupport.h"

namespace vela {

VLKeypadDispatcher::VLKeypadDispatcher()
    : delegates(VLArray::create()), handlersToAdd(vlCArrayNew(8)), handlersToRemove(vlCArrayNew(8))
{
    // Balanced by the release in the destructor.
    delegates->retain();
}

VLKeypadDispatcher::~VLKeypadDispatcher()
{
    delegates->release();
    vlCArrayFree(handlersToAdd);
    vlCArrayFree(handlersToRemove);
}

void VLKeypadDispatcher::addDelegate(VLKeypadDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (locked) {
        vlCArrayAppendValue(handlersToAdd, delegate);
        toAdd = true;
        return;
    }
    forceAddDelegate(delegate);
}

void VLKeypadDispatcher::removeDelegate(VLKeypadDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (locked) {
        // A registration still waiting to be added is simply dropped; else
        // the removal would run before it and leave the delegate registered.
        if (vlCArrayContainsValue(handlersToAdd, delegate)) {
            vlCArrayRemoveValue(handlersToAdd, delegate);
            return;
        }
        // The delegate stays in the array until the running dispatch ends, so it still gets the
        // current key if its turn has not come yet.
        vlCArrayAppendValue(handlersToRemove, delegate);
        toRemove = true;
        return;
    }
    forceRemoveDelegate(delegate);
}

void VLKeypadDispatcher::forceAddDelegate(VLKeypadDelegate* delegate)
{
    if (VLKeypadHandler* handler = VLKeypadHandler::handlerWithDelegate(delegate)) {
        delegates->addObject(handler);
    }
}

void VLKeypadDispatcher::forceRemoveDelegate(VLKeypadDelegate* delegate)
{
    // Stopping at the first match means a delegate registered twice needs two removals, and the
    // index is not used again after the array has shifted.
    for (unsigned int i = 0; i < delegates->count(); ++i) {
        if (static_cast<VLKeypadHandler*>(delegates->objectAtIndex(i))->getDelegate() == delegate) {
            delegates->removeObjectAtIndex(i);
            return;
        }
    }
}

bool VLKeypadDispatcher::dispatchKeypadMSG(int msgType)
{
    VL_RETURN_FALSE_IF(msgType != kTypeBackClicked && msgType != kTypeMenuClicked, "unknown key %d", msgType);
    // Returns before locking, so there is nothing to unlock or replay.
    if (delegates->count() == 0) {
        return false;
    }
    // The handlers retain their delegates, and the list does not change
    // while locked, so a delegate may unregister (itself or others) here.
    locked = true;
    for (VLObject* object : *delegates) {
        VLKeypadDelegate* delegate = static_cast<VLKeypadHandler*>(object)->getDelegate();
        if (msgType == kTypeBackClicked) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
    locked = false;
    applyPendingChanges();
    return true;
}

unsigned int VLKeypadDispatcher::delegateCount() const
{
    return delegates->count();
}

void VLKeypadDispatcher::applyPendingChanges()
{
    // With A and B registered, an A that removes and re-adds itself during a key is first taken
    // out and then appended, giving B, A. The opposite order would append A and then remove its
    // old entry.
    if (toRemove) {
        toRemove = false;
        for (unsigned int i = 0; i < handlersToRemove->count; ++i) {
            forceRemoveDelegate(static_cast<VLKeypadDelegate*>(handlersToRemove->items[i]));
        }
        vlCArrayRemoveAllValues(handlersToRemove);
    }
    if (toAdd) {
        toAdd = false;
        for (unsigned int i = 0; i < handlersToAdd->count; ++i) {
            forceAddDelegate(static_cast<VLKeypadDelegate*>(handlersToAdd->items[i]));
        }
        vlCArrayRemoveAllValues(handlersToAdd);
    }
}

}  // namespace vela
