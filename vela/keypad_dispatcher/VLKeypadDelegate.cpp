/*
 * Wraps a keypad delegate in an autoreleased handler that keeps it alive, holding the same object
 * twice: as a VLObject, for its reference count, and as the delegate interface.
 */
#include "keypad_dispatcher/VLKeypadDelegate.h"

#include "platform/VLCommon.h"

namespace vela {

VLKeypadHandler::~VLKeypadHandler()
{
    vlReleaseNull(delegateObject);
}

VLKeypadHandler* VLKeypadHandler::handlerWithDelegate(VLKeypadDelegate* delegate)
{
    VLKeypadHandler* handler = new VLKeypadHandler();
    if (!handler->initWithDelegate(delegate)) {
        delete handler;
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool VLKeypadHandler::initWithDelegate(VLKeypadDelegate* keypadDelegate)
{
    // The cast also yields null for a null delegate, so that fails here too.
    VLObject* object = dynamic_cast<VLObject*>(keypadDelegate);
    VL_RETURN_FALSE_IF(!object, "a keypad delegate must be a VLObject");
    vlSetRetained(delegateObject, object);
    delegate = keypadDelegate;
    return true;
}

}  // namespace vela
