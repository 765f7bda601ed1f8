#pragma once

#include "cocoa/VLObject.h"

namespace vela::extension {

// A control's handler: the sender (the control) and the one event bit.
typedef void (VLObject::*SEL_VLControlHandler)(VLObject* sender, unsigned int controlEvent);
#define vlcontrol_selector(member) static_cast<::vela::extension::SEL_VLControlHandler>(&member)

// One registered target-action pair of a control. The target is not
// retained while registered (it removes its actions before it goes, or
// outlives the control); it and the sender are held while it is called.
class VLInvocation : public VLObject {
public:
    VLInvocation(VLObject* target, SEL_VLControlHandler action, unsigned int controlEvent);

    static VLInvocation* create(VLObject* target, SEL_VLControlHandler action, unsigned int controlEvent);

    virtual SEL_VLControlHandler getAction() { return action; }
    virtual VLObject* getTarget() { return target; }
    virtual unsigned int getControlEvent() { return controlEvent; }

    // Calls the action on the target with (sender, the event); nothing when either is null.
    void invoke(VLObject* sender);

private:
    VLObject* target;
    SEL_VLControlHandler action;
    unsigned int controlEvent;
};

}  // namespace vela::extension
