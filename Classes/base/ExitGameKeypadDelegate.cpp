/*
 * Turns the back key into a question whether to leave the game, and keeps further presses from
 * opening a second box. keyBackClicked clears isEnableKeyBack before it asks; a watch node added
 * to the box sets it again from its onExit, so the key's return does not depend on which answer
 * came, if any.
 */
#include "base/ExitGameKeypadDelegate.h"

#include "VLDirector.h"
#include "base/ViewCallback.h"
#include "base_nodes/VLNode.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "manager/LanguageManager.h"
#include "platform/VLCommon.h"

using namespace vela;

namespace {

// A child of an alert box: leaving the scene with it, however the box
// closed, it runs the function for its owner, which it holds until then.
class BoxExitWatch : public VLNode {
public:
    static BoxExitWatch* create(VLObject* owner, std::function<void()> onExit)
    {
        auto* watch = new BoxExitWatch(owner, std::move(onExit));
        watch->init();
        watch->autorelease();
        return watch;
    }
    ~BoxExitWatch() override { owner->release(); }

    void onExit() override
    {
        VLNode::onExit();
        exitCall.send(this);
    }

private:
    BoxExitWatch(VLObject* owner, std::function<void()> onExit) : owner(owner), exitCall(owner, std::move(onExit))
    {
        // Balanced by the release in the destructor, so the owner outlives the watch that calls on
        // its behalf.
        owner->retain();
    }

    VLObject* owner;
    ViewCallback<void()> exitCall;
};

}  // namespace

bool ExitGameKeypadDelegate::isEnableKeyBack = true;

void ExitGameKeypadDelegate::install()
{
    auto* delegate = new ExitGameKeypadDelegate();
    VLDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(delegate);
    delegate->release();  // the dispatcher keeps it
}

void ExitGameKeypadDelegate::keyBackClicked()
{
    if (!isEnableKeyBack) {
        return;
    }
    // Checked before the flag is cleared: returning after that, with no box to set it again, would
    // leave the back key dead.
    VL_RETURN_IF(!ConfirmBoxPresenter::isInstalled(), , "no alert box to ask with");
    isEnableKeyBack = false;
    VLLog("keyBackClicked");
    VLNode* box = ConfirmBoxPresenter::current().showAlertBox(
        LanguageManager::translate("DO_YOU_WANT_EXIT_GAME"), this,
        [this](ConfirmBoxResultType result) { onContinueFleeGame(result); });
    if (!box) {
        // Nothing is open to wait for.
        isEnableKeyBack = true;
        return;
    }
    box->addChild(BoxExitWatch::create(this, [] { isEnableKeyBack = true; }));
}

void ExitGameKeypadDelegate::keyMenuClicked()
{
    VLLog("keyMenuClicked");
}

void ExitGameKeypadDelegate::onContinueFleeGame(ConfirmBoxResultType result)
{
    // Any other answer needs nothing here, as the watch on the box brings the key back.
    if (result == CONFIRM_BOX_CONFIRM) {
        VLDirector::sharedDirector()->end();
    }
}
