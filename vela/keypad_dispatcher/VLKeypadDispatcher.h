#pragma once

#include "cocoa/VLObject.h"

namespace vela {

class VLArray;
class VLKeypadDelegate;
struct _vlCArray;

// The registry of receivers of the back and menu keys; the director owns
// one and layers with keypad input enabled register while on the stage.
// Delegates are served in registration order; one delegate may be
// registered several times. Changes made while a key is being dispatched
// are queued and applied, removals first, when the dispatch ends.
//
//     dispatcher->addDelegate(layer);
//     dispatcher->dispatchKeypadMSG(kTypeBackClicked);
class VLKeypadDispatcher : public VLObject {
public:
    VLKeypadDispatcher();
    ~VLKeypadDispatcher() override;

    // Null is ignored.
    void addDelegate(VLKeypadDelegate* delegate);
    void removeDelegate(VLKeypadDelegate* delegate);

    void forceAddDelegate(VLKeypadDelegate* delegate);
    // The first registration of the delegate; nothing when there is none.
    void forceRemoveDelegate(VLKeypadDelegate* delegate);

    // Calls keyBackClicked (kTypeBackClicked) or keyMenuClicked
    // (kTypeMenuClicked) on every delegate; false for any other key or
    // when nobody is registered.
    bool dispatchKeypadMSG(int msgType);

    unsigned int delegateCount() const;

private:
    void applyPendingChanges();

    VLArray* delegates;
    bool locked = false;
    bool toAdd = false;
    bool toRemove = false;
    _vlCArray* handlersToAdd;
    _vlCArray* handlersToRemove;
};

}  // namespace vela
