/*
 * Ties registration to lifetime: building a delegate adds it to the shared dispatcher and
 * destroying it removes it, while attach and detach requests pass straight on.
 */
#include "text_input_node/VLIMEDelegate.h"

#include "text_input_node/VLIMEDispatcher.h"

namespace vela {

VLIMEDelegate::VLIMEDelegate()
{
    VLIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

VLIMEDelegate::~VLIMEDelegate()
{
    // The subclass part is already destroyed here, so a didDetachWithIME call would reach the
    // empty base version.
    VLIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool VLIMEDelegate::attachWithIME()
{
    return VLIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool VLIMEDelegate::detachWithIME()
{
    return VLIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

void VLIMEDelegate::insertText(const char*, int) {}
void VLIMEDelegate::keyboardWillShow(VLIMEKeyboardNotificationInfo&) {}
void VLIMEDelegate::keyboardDidShow(VLIMEKeyboardNotificationInfo&) {}
void VLIMEDelegate::keyboardWillHide(VLIMEKeyboardNotificationInfo&) {}
void VLIMEDelegate::keyboardDidHide(VLIMEKeyboardNotificationInfo&) {}

}  // namespace vela
