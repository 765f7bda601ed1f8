/*
 * Delivers batches of touches to registered delegates, first to the targeted handlers, one touch
 * at a time, then as a set to the standard handlers. Both handler arrays are kept in ascending
 * priority, so lower numbers are served first. While a batch is being delivered, locked is true
 * and adding or removing delegates is only queued, because the delivery loops walk the arrays by
 * index. Once the batch is done, the queued removals are applied, then the additions, then a
 * requested removal of everything.
 */
#include "touch_dispatcher/VLTouchDispatcher.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLSet.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"
#include "touch_dispatcher/VLTouchHandler.h"

#include <algorithm>

namespace vela {

namespace {
// The caller owns the returned array; the destructor releases the three made here.
VLArray* newArray(unsigned int capacity)
{
    VLArray* array = new VLArray();
    array->initWithCapacity(capacity);
    return array;
}

// The cast is unchecked, so this may only sort arrays that hold nothing but touch handlers.
bool less(const VLObject* a, const VLObject* b)
{
    return static_cast<const VLTouchHandler*>(a)->getPriority() < static_cast<const VLTouchHandler*>(b)->getPriority();
}

VLTouchHandler* handlerAt(VLArray* array, unsigned int index)
{
    return static_cast<VLTouchHandler*>(array->objectAtIndex(index));
}

// Stopping at the first match is enough, since forceAddHandler keeps at most one handler per
// delegate in an array.
void removeFirstHandlerOf(VLArray* array, VLTouchDelegate* delegate)
{
    for (unsigned int i = 0; i < array->count(); ++i) {
        if (handlerAt(array, i)->getDelegate() == delegate) {
            array->removeObjectAtIndex(i);
            return;
        }
    }
}
}  // namespace

VLTouchDispatcher::VLTouchDispatcher()
    : targetedHandlers(newArray(8)),
      standardHandlers(newArray(4)),
      handlersToAdd(newArray(8)),
      handlersToRemove(vlCArrayNew(8))
{}

VLTouchDispatcher::~VLTouchDispatcher()
{
    targetedHandlers->release();
    standardHandlers->release();
    handlersToAdd->release();
    vlCArrayFree(handlersToRemove);
}

bool VLTouchDispatcher::init()
{
    forceRemoveAllDelegates();
    handlersToAdd->removeAllObjects();
    vlCArrayRemoveAllValues(handlersToRemove);
    locked = toAdd = toRemove = toQuit = false;
    dispatchEvents = true;
    return true;
}

// Inserts at the index equal to the number of handlers with a strictly lower priority, which
// relies on the array being sorted already. A new handler therefore goes in front of its equals:
// adding 5 to 0, 5, 5, 10 puts it at index 1. If the delegate is already in this array the first
// registration wins, and the new priority is ignored.
void VLTouchDispatcher::forceAddHandler(VLTouchHandler* handler, VLArray* array)
{
    unsigned int lower = 0;
    for (unsigned int i = 0; i < array->count(); ++i) {
        VLTouchHandler* existing = handlerAt(array, i);
        if (existing->getDelegate() == handler->getDelegate()) {
            return;
        }
        if (existing->getPriority() < handler->getPriority()) {
            ++lower;
        }
    }
    array->insertObject(handler, lower);
}

void VLTouchDispatcher::addHandler(VLTouchHandler* handler, bool targeted)
{
    if (!handler) {
        return;
    }
    if (!locked) {
        forceAddHandler(handler, targeted ? targetedHandlers : standardHandlers);
        return;
    }
    // Registering again what was unregistered in this dispatch cancels the
    // removal; the earlier registration stays as it was.
    VLTouchDelegate* delegate = handler->getDelegate();
    if (vlCArrayContainsValue(handlersToRemove, delegate)) {
        vlCArrayRemoveValue(handlersToRemove, delegate);
        return;
    }
    // Whether the handler is targeted is not stored here; applyPendingChanges finds it out again
    // from the handler's type.
    handlersToAdd->addObject(handler);
    toAdd = true;
}

void VLTouchDispatcher::addStandardDelegate(VLTouchDelegate* delegate, int priority)
{
    addHandler(VLStandardTouchHandler::handlerWithDelegate(delegate, priority), false);
}

void VLTouchDispatcher::addTargetedDelegate(VLTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addHandler(VLTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches), true);
}

// A delegate can be registered in both arrays at once, so both are searched.
void VLTouchDispatcher::forceRemoveDelegate(VLTouchDelegate* delegate)
{
    removeFirstHandlerOf(standardHandlers, delegate);
    removeFirstHandlerOf(targetedHandlers, delegate);
}

void VLTouchDispatcher::removeDelegate(VLTouchDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!locked) {
        forceRemoveDelegate(delegate);
        return;
    }
    // A registration still waiting to be added is simply dropped.
    if (VLTouchHandler* pending = findHandler(handlersToAdd, delegate)) {
        handlersToAdd->removeObject(pending);
        return;
    }
    // Removing it now would shift the handlers and leave the delivery loops with a count that is
    // too high. Until the batch ends, the delegate can still be called.
    vlCArrayAppendValue(handlersToRemove, delegate);
    toRemove = true;
}

void VLTouchDispatcher::forceRemoveAllDelegates()
{
    standardHandlers->removeAllObjects();
    targetedHandlers->removeAllObjects();
}

void VLTouchDispatcher::removeAllDelegates()
{
    if (locked) {
        toQuit = true;
        return;
    }
    forceRemoveAllDelegates();
}

// For a delegate registered both ways, the targeted handler is the one returned. Registrations
// still waiting in handlersToAdd are not searched.
VLTouchHandler* VLTouchDispatcher::findHandler(VLTouchDelegate* delegate)
{
    if (VLTouchHandler* handler = findHandler(targetedHandlers, delegate)) {
        return handler;
    }
    return findHandler(standardHandlers, delegate);
}

VLTouchHandler* VLTouchDispatcher::findHandler(VLArray* array, VLTouchDelegate* delegate)
{
    for (unsigned int i = 0; i < array->count(); ++i) {
        if (handlerAt(array, i)->getDelegate() == delegate) {
            return handlerAt(array, i);
        }
    }
    return nullptr;
}

void VLTouchDispatcher::setPriority(int priority, VLTouchDelegate* delegate)
{
    VLTouchHandler* handler = findHandler(delegate);
    if (!handler || handler->getPriority() == priority) {
        return;
    }
    handler->setPriority(priority);
    // The stable sort keeps handlers of equal priority in their present order, so the array that
    // holds no changed handler stays as it is.
    std::stable_sort(targetedHandlers->begin(), targetedHandlers->end(), less);
    std::stable_sort(standardHandlers->begin(), standardHandlers->end(), less);
}

// Offers each touch to the handlers in priority order. Claims made in the began phase are
// remembered per handler, and the later phases reach only the handlers that hold the touch.
// Swallowed touches are taken out of unclaimed, a separate set, so the set being walked is not
// modified.
void VLTouchDispatcher::dispatchTargeted(VLSet* touches, VLSet* unclaimed, VLEvent* event, int phase)
{
    // Can be read once, because additions and removals wait until the batch is over.
    const unsigned int count = targetedHandlers->count();
    for (VLObject* object : *touches) {
        VLTouch* touch = static_cast<VLTouch*>(object);
        for (unsigned int i = 0; i < count; ++i) {
            auto* handler = static_cast<VLTargetedTouchHandler*>(targetedHandlers->objectAtIndex(i));
            VLTouchDelegate* delegate = handler->getDelegate();
            if (!delegate->isTouchEnabled2()) {
                continue;
            }
            VLSet* claimed = handler->getClaimedTouches();
            bool claims = false;
            if (phase == kVLTouchBegan) {
                claims = delegate->vlTouchBegan(touch, event);
                if (claims) {
                    claimed->addObject(touch);
                }
            } else if (claimed->containsObject(touch)) {
                // Counts as claimed again in each later phase, so a swallowed touch stays hidden
                // from the handlers behind this one when it moves or ends too.
                claims = true;
                if (phase == kVLTouchMoved) {
                    delegate->vlTouchMoved(touch, event);
                } else if (phase == kVLTouchEnded) {
                    delegate->vlTouchEnded(touch, event);
                    // The touch is finished, so the claim is dropped, after the delegate has been
                    // told.
                    claimed->removeObject(touch);
                } else {
                    delegate->vlTouchCancelled(touch, event);
                    claimed->removeObject(touch);
                }
            }
            // A handler that claims without swallowing lets the search go on, so several handlers
            // can claim one touch. If touch A of A and B is swallowed, the standard handlers
            // receive only B.
            if (claims && handler->isSwallowsTouches()) {
                if (unclaimed) {
                    unclaimed->removeObject(touch);
                }
                // Leaves only the handler loop; the next touch starts again at the first handler.
                break;
            }
        }
    }
}

// Every enabled delegate gets the same set object, and nothing it does here claims a touch.
void VLTouchDispatcher::dispatchStandard(VLSet* touches, VLEvent* event, int phase)
{
    const unsigned int count = standardHandlers->count();
    for (unsigned int i = 0; i < count; ++i) {
        VLTouchDelegate* delegate = handlerAt(standardHandlers, i)->getDelegate();
        if (!delegate->isTouchEnabled2()) {
            continue;
        }
        switch (phase) {
        case kVLTouchBegan:
            delegate->vlTouchesBegan(touches, event);
            break;
        case kVLTouchMoved:
            delegate->vlTouchesMoved(touches, event);
            break;
        case kVLTouchEnded:
            delegate->vlTouchesEnded(touches, event);
            break;
        default:
            delegate->vlTouchesCancelled(touches, event);
            break;
        }
    }
}

void VLTouchDispatcher::touches(VLSet* touches, VLEvent* event, int phase)
{
    locked = true;
    // Both are read before any delegate runs, so a handler registered during this batch waits for
    // the next one.
    const bool hasTargeted = targetedHandlers->count() > 0;
    const bool hasStandard = standardHandlers->count() > 0;
    // Standard handlers see what the swallowing targeted handlers left.
    VLSet* unclaimed = hasTargeted && hasStandard ? touches->mutableCopy() : nullptr;
    VLSet* forStandard = unclaimed ? unclaimed : touches;

    if (hasTargeted) {
        dispatchTargeted(touches, unclaimed, event, phase);
    }
    // Skipped when every touch was swallowed, so standard delegates are not called with an empty
    // set.
    if (hasStandard && forStandard->count() > 0) {
        dispatchStandard(forStandard, event, phase);
    }
    if (unclaimed) {
        unclaimed->release();
    }
    locked = false;
    applyPendingChanges();
}

void VLTouchDispatcher::applyPendingChanges()
{
    // The flag can be set while the list is empty, when a removal was cancelled by registering
    // again; the loop then does nothing.
    if (toRemove) {
        toRemove = false;
        for (unsigned int i = 0; i < handlersToRemove->count; ++i) {
            forceRemoveDelegate(static_cast<VLTouchDelegate*>(handlersToRemove->items[i]));
        }
        vlCArrayRemoveAllValues(handlersToRemove);
    }
    if (toAdd) {
        toAdd = false;
        for (VLObject* object : *handlersToAdd) {
            VLTouchHandler* handler = static_cast<VLTouchHandler*>(object);
            // Only targeted handlers pass this cast, which tells the two kinds in the shared queue
            // apart.
            bool targeted = dynamic_cast<VLTargetedTouchHandler*>(handler) != nullptr;
            forceAddHandler(handler, targeted ? targetedHandlers : standardHandlers);
        }
        handlersToAdd->removeAllObjects();
    }
    // Comes last, so handlers added from the queue just above are cleared as well.
    if (toQuit) {
        toQuit = false;
        forceRemoveAllDelegates();
    }
}

void VLTouchDispatcher::touchesBegan(VLSet* touches, VLEvent* event)
{
    // While dispatchEvents is false, a batch is dropped, not kept for later.
    if (dispatchEvents) {
        // The parameter hides the method of the same name, so the call needs this->.
        this->touches(touches, event, kVLTouchBegan);
    }
}

void VLTouchDispatcher::touchesMoved(VLSet* touches, VLEvent* event)
{
    if (dispatchEvents) {
        this->touches(touches, event, kVLTouchMoved);
    }
}

void VLTouchDispatcher::touchesEnded(VLSet* touches, VLEvent* event)
{
    if (dispatchEvents) {
        this->touches(touches, event, kVLTouchEnded);
    }
}

void VLTouchDispatcher::touchesCancelled(VLSet* touches, VLEvent* event)
{
    if (dispatchEvents) {
        this->touches(touches, event, kVLTouchCancelled);
    }
}

}  // namespace vela
