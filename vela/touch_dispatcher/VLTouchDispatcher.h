#pragma once

#include "cocoa/VLObject.h"
#include "touch_dispatcher/VLEGLTouchDelegate.h"

namespace vela {

class VLArray;
class VLEvent;
class VLSet;
class VLTouchDelegate;
class VLTouchHandler;
struct _vlCArray;

// Touch phases, as passed to touches().
enum {
    kVLTouchBegan = 0,
    kVLTouchMoved = 1,
    kVLTouchEnded = 2,
    kVLTouchCancelled = 3,
};

// Routes the GL view's touches to registered delegates. Targeted handlers
// are asked first, one touch at a time; standard handlers then get the
// touches no swallowing handler kept. Both lists stay sorted by priority,
// lower first; among equal priorities the latest registration comes first.
// Registrations changed while a dispatch runs, even by the callbacks
// themselves, take effect when it ends. The director owns one.
//
//     dispatcher->addTargetedDelegate(layer, -128, true);
//     dispatcher->removeDelegate(layer);
class VLTouchDispatcher : public VLObject, public EGLTouchDelegate {
public:
    VLTouchDispatcher();
    ~VLTouchDispatcher() override;

    // Empties the lists and switches dispatching on; always true.
    bool init();

    bool isDispatchEvents() const { return dispatchEvents; }
    // While off, touches are dropped, not queued.
    void setDispatchEvents(bool dispatch) { dispatchEvents = dispatch; }

    // A delegate is registered at most once per list; a second registration
    // in the same list is dropped.
    void addStandardDelegate(VLTouchDelegate* delegate, int priority);
    void addTargetedDelegate(VLTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Both of the delegate's registrations; null is ignored.
    void removeDelegate(VLTouchDelegate* delegate);
    void removeAllDelegates();

    // The delegate's targeted handler, else its standard one, else null.
    VLTouchHandler* findHandler(VLTouchDelegate* delegate);
    VLTouchHandler* findHandler(VLArray* array, VLTouchDelegate* delegate);
    // Re-sorts both lists; equal priorities may change order. A delegate
    // that is not registered is left alone.
    void setPriority(int priority, VLTouchDelegate* delegate);

    // One batch in one phase (kVLTouchBegan ... kVLTouchCancelled).
    void touches(VLSet* touches, VLEvent* event, int phase);

    void touchesBegan(VLSet* touches, VLEvent* event) override;
    void touchesMoved(VLSet* touches, VLEvent* event) override;
    void touchesEnded(VLSet* touches, VLEvent* event) override;
    void touchesCancelled(VLSet* touches, VLEvent* event) override;

    VLArray* getTargetedHandlers() const { return targetedHandlers; }
    VLArray* getStandardHandlers() const { return standardHandlers; }

private:
    void addHandler(VLTouchHandler* handler, bool targeted);
    void forceAddHandler(VLTouchHandler* handler, VLArray* array);
    void forceRemoveDelegate(VLTouchDelegate* delegate);
    void forceRemoveAllDelegates();
    void dispatchTargeted(VLSet* touches, VLSet* unclaimed, VLEvent* event, int phase);
    void dispatchStandard(VLSet* touches, VLEvent* event, int phase);
    void applyPendingChanges();

    VLArray* targetedHandlers;
    VLArray* standardHandlers;
    bool locked = false;
    bool toAdd = false;
    bool toRemove = false;
    VLArray* handlersToAdd;
    _vlCArray* handlersToRemove;  // delegates, not retained
    bool toQuit = false;
    bool dispatchEvents = true;
};

}  // namespace vela
