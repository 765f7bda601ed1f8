/*
 * Routes typed text and deletions to one attached delegate and keyboard notices to the registered
 * ones. A delegate must be registered before it can attach, and the attachment moves only after
 * both sides have agreed. delegateWithIme is updated before the matching did... hook runs, so a
 * hook that asks the dispatcher sees the new state.
 */
#include "text_input_node/VLIMEDispatcher.h"

#include "text_input_node/VLIMEDelegate.h"

#include <algorithm>

namespace vela {

VLIMEDispatcher* VLIMEDispatcher::sharedDispatcher()
{
    // Delegates reach the dispatcher in their constructors, so it is built
    // before them and, at exit, destroyed after any static delegate.
    static VLIMEDispatcher dispatcher;
    return &dispatcher;
}

bool VLIMEDispatcher::isRegistered(VLIMEDelegate* delegate) const
{
    return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
}

void VLIMEDispatcher::addDelegate(VLIMEDelegate* delegate)
{
    if (!delegate || isRegistered(delegate)) {
        return;
    }
    delegates.push_front(delegate);
    if (noticeDepth > 0) {
        addedDuringNotice.push_back(delegate);
    }
}

void VLIMEDispatcher::removeDelegate(VLIMEDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (delegate == delegateWithIme) {
        delegateWithIme = nullptr;
    }
    delegates.remove(delegate);
}

// Needs an attached delegate, since old is used unchecked; the callers test for one beforehand.
void VLIMEDispatcher::detachCurrent()
{
    VLIMEDelegate* old = delegateWithIme;
    delegateWithIme = nullptr;
    old->didDetachWithIME();
}

void VLIMEDispatcher::attach(VLIMEDelegate* delegate)
{
    delegateWithIme = delegate;
    delegate->didAttachWithIME();
}

bool VLIMEDispatcher::attachDelegateWithIME(VLIMEDelegate* delegate)
{
    if (!delegate || !isRegistered(delegate)) {
        return false;
    }
    // Both answers are in before anything changes, and the newcomer is not asked once the holder
    // refuses. A delegate that is already attached takes this path too: it is detached and then
    // attached again.
    if (delegateWithIme) {
        if (!delegateWithIme->canDetachWithIME() || !delegate->canAttachWithIME()) {
            return false;
        }
        detachCurrent();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    attach(delegate);
    return true;
}

bool VLIMEDispatcher::detachDelegateWithIME(VLIMEDelegate* delegate)
{
    if (!delegate || delegate != delegateWithIme || !delegate->canDetachWithIME()) {
        return false;
    }
    detachCurrent();
    return true;
}

void VLIMEDispatcher::dispatchInsertText(const char* text, int length)
{
    if (!text || length <= 0 || !delegateWithIme) {
        return;
    }
    delegateWithIme->insertText(text, length);
}

void VLIMEDispatcher::dispatchDeleteBackward()
{
    if (delegateWithIme) {
        delegateWithIme->deleteBackward();
    }
}

void VLIMEDispatcher::notifyAll(void (VLIMEDelegate::*notice)(VLIMEKeyboardNotificationInfo&),
                                VLIMEKeyboardNotificationInfo& info)
{
    // A receiver may destroy or create delegates: walk a snapshot, skipping
    // the ones gone by their turn and the ones that arrived meanwhile.
    const std::list<VLIMEDelegate*> snapshot = delegates;
    ++noticeDepth;
    for (VLIMEDelegate* delegate : snapshot) {
        // Suppose the snapshot holds A and B, and A's notice destroys B and builds C at B's
        // address. B's entry then looks registered again, and only this second search keeps C from
        // getting a notice that began before it existed.
        bool arrived =
            std::find(addedDuringNotice.begin(), addedDuringNotice.end(), delegate) != addedDuringNotice.end();
        if (isRegistered(delegate) && !arrived) {
            (delegate->*notice)(info);
        }
    }
    // Notices can nest when a receiver dispatches another. Only the outermost clears the list,
    // because an outer walk still needs it for the rest of its snapshot.
    if (--noticeDepth == 0) {
        addedDuringNotice.clear();
    }
}

void VLIMEDispatcher::dispatchKeyboardWillShow(VLIMEKeyboardNotificationInfo& info)
{
    notifyAll(&VLIMEDelegate::keyboardWillShow, info);
}

void VLIMEDispatcher::dispatchKeyboardDidShow(VLIMEKeyboardNotificationInfo& info)
{
    notifyAll(&VLIMEDelegate::keyboardDidShow, info);
}

void VLIMEDispatcher::dispatchKeyboardWillHide(VLIMEKeyboardNotificationInfo& info)
{
    notifyAll(&VLIMEDelegate::keyboardWillHide, info);
}

void VLIMEDispatcher::dispatchKeyboardDidHide(VLIMEKeyboardNotificationInfo& info)
{
    notifyAll(&VLIMEDelegate::keyboardDidHide, info);
}

}  // namespace vela
