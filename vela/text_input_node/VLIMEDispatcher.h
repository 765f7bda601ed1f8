#pragma once

#include <list>
#include <vector>

namespace vela {

class VLIMEDelegate;
struct VLIMEKeyboardNotificationInfo;

// The one route from the platform's keyboard to the engine: typed text and
// backward deletions go to the attached delegate, keyboard notices to every
// registered delegate, newest registration first. Delegates register and
// unregister themselves as they are built and destroyed.
//
//     VLIMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8, length);
class VLIMEDispatcher {
public:
    // Created on first use, destroyed at process exit.
    static VLIMEDispatcher* sharedDispatcher();

    // Null or already registered: nothing. New delegates go to the front.
    void addDelegate(VLIMEDelegate* delegate);
    // The attached delegate loses the input method without a detach notice.
    void removeDelegate(VLIMEDelegate* delegate);

    // Takes the input method from the attached delegate when both agree
    // (its canDetachWithIME, the newcomer's canAttachWithIME); false and no
    // change otherwise, and for null or unregistered delegates.
    bool attachDelegateWithIME(VLIMEDelegate* delegate);
    // False unless delegate is attached and agrees to detach.
    bool detachDelegateWithIME(VLIMEDelegate* delegate);

    // Null text or a length <= 0 is dropped.
    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();

    void dispatchKeyboardWillShow(VLIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(VLIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(VLIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(VLIMEKeyboardNotificationInfo& info);

    VLIMEDelegate* getAttachedDelegate() const { return delegateWithIme; }

private:
    VLIMEDispatcher() = default;
    VLIMEDispatcher(const VLIMEDispatcher&) = delete;
    VLIMEDispatcher& operator=(const VLIMEDispatcher&) = delete;

    bool isRegistered(VLIMEDelegate* delegate) const;
    void detachCurrent();
    void attach(VLIMEDelegate* delegate);
    // Calls notice on each delegate registered when the notice started and
    // still registered when its turn comes.
    void notifyAll(void (VLIMEDelegate::*notice)(VLIMEKeyboardNotificationInfo&), VLIMEKeyboardNotificationInfo& info);

    std::list<VLIMEDelegate*> delegates;
    VLIMEDelegate* delegateWithIme = nullptr;
    // Registrations made while notices run; a new delegate may reuse the
    // address of one destroyed during the same notice.
    std::vector<VLIMEDelegate*> addedDuringNotice;
    int noticeDepth = 0;
};

}  // namespace vela
