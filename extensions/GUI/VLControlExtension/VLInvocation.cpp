#include "GUI/VLControlExtension/VLInvocation.h"

#include "cocoa/VLKeepAlive.h"

namespace vela::extension {

VLInvocation::VLInvocation(VLObject* target, SEL_VLControlHandler action, unsigned int controlEvent)
    : _target(target), _action(action), _controlEvent(controlEvent)
{}

VLInvocation* VLInvocation::create(VLObject* target, SEL_VLControlHandler action, unsigned int controlEvent)
{
    auto* invocation = new VLInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

void VLInvocation::invoke(VLObject* sender)
{
    vlSendKeepingAlive(_target, _action, sender, _controlEvent);
}

}  // namespace vela::extension
