/*
 * Creates autoreleased target-action pairs, so whoever registers one has to retain it to keep it,
 * and passes each call on with the event the pair was created with.
 */
#include "GUI/VLControlExtension/VLInvocation.h"

#include "cocoa/VLKeepAlive.h"

namespace vela::extension {

VLInvocation::VLInvocation(VLObject* target, SEL_VLControlHandler action, unsigned int controlEvent)
    : target(target), action(action), controlEvent(controlEvent)
{}

VLInvocation* VLInvocation::create(VLObject* target, SEL_VLControlHandler action, unsigned int controlEvent)
{
    auto* invocation = new VLInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

void VLInvocation::invoke(VLObject* sender)
{
    vlSendKeepingAlive(target, action, sender, controlEvent);
}

}  // namespace vela::extension
