#include "touch_dispatcher/VLTouchHandler.h"

#include "cocoa/VLSet.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

namespace vela {

namespace {
template <typename Handler, typename... Args>
Handler* createHandler(VLTouchDelegate* delegate, int priority, Args... args)
{
    Handler* handler = new Handler();
    if (!handler->initWithDelegate(delegate, priority, args...)) {
        delete handler;
        return nullptr;
    }
    handler->autorelease();
    return handler;
}
}  // namespace

VLTouchHandler::~VLTouchHandler()
{
    vlReleaseNull(delegateObject);
}

bool VLTouchHandler::initWithDelegate(VLTouchDelegate* touchDelegate, int touchPriority)
{
    VLObject* object = dynamic_cast<VLObject*>(touchDelegate);
    VL_RETURN_FALSE_IF(!object, "a touch delegate must be a VLObject");
    vlSetRetained(delegateObject, object);
    delegate = touchDelegate;
    priority = touchPriority;
    return true;
}

VLStandardTouchHandler* VLStandardTouchHandler::handlerWithDelegate(VLTouchDelegate* delegate, int priority)
{
    return createHandler<VLStandardTouchHandler>(delegate, priority);
}

VLTargetedTouchHandler::VLTargetedTouchHandler() : claimedTouches(new VLSet()) {}

VLTargetedTouchHandler::~VLTargetedTouchHandler()
{
    claimedTouches->release();
}

VLTargetedTouchHandler* VLTargetedTouchHandler::handlerWithDelegate(VLTouchDelegate* delegate, int priority,
                                                                    bool swallowsTouches)
{
    return createHandler<VLTargetedTouchHandler>(delegate, priority, swallowsTouches);
}

bool VLTargetedTouchHandler::initWithDelegate(VLTouchDelegate* delegate, int priority, bool swallow)
{
    if (!VLTouchHandler::initWithDelegate(delegate, priority)) {
        return false;
    }
    claimedTouches->removeAllObjects();
    swallowsTouches = swallow;
    return true;
}

}  // namespace vela
