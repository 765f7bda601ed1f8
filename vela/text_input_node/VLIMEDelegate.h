#pragma once

#include "cocoa/VLGeometry.h"

namespace vela {

// The keyboard's frame before and after it animates, in design units, and
// the animation's length.
struct VLIMEKeyboardNotificationInfo {
    VLRect begin;
    VLRect end;
    float duration = 0;
};

// A receiver of keyboard text. Every delegate is registered with the shared
// VLIMEDispatcher for its whole life (so it hears the keyboard notices); at
// most one at a time is attached and receives typed text. The can... hooks
// let a delegate refuse to take or give up the input method; by default it
// refuses both.
class VLIMEDelegate {
public:
    virtual ~VLIMEDelegate();

    // Ask the dispatcher to attach or detach this delegate; true on success.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class VLIMEDispatcher;

    VLIMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    // text holds length bytes of UTF-8, length > 0, not null-terminated.
    virtual void insertText(const char* text, int length);
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return ""; }

    virtual void keyboardWillShow(VLIMEKeyboardNotificationInfo& info);
    virtual void keyboardDidShow(VLIMEKeyboardNotificationInfo& info);
    virtual void keyboardWillHide(VLIMEKeyboardNotificationInfo& info);
    virtual void keyboardDidHide(VLIMEKeyboardNotificationInfo& info);
};

}  // namespace vela
