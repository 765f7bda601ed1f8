#include "base/ExitGameKeypadDelegate.h"

#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "manager/LanguageManager.h"
#include "platform/VLCommon.h"

using namespace vela;

namespace {

// A child of an alert box: leaving the scene with it, however the box
// closed, it calls the handler with CONFIRM_BOX_CLOSE.
class BoxExitWatch : public VLNode {
public:
    static BoxExitWatch* create(VLObject* target, SEL_ConfirmBoxHandler handler)
    {
        auto* watch = new BoxExitWatch(target, handler);
        watch->init();
        watch->autorelease();
        return watch;
    }
    ~BoxExitWatch() override { target->release(); }

    void onExit() override
    {
        VLNode::onExit();
        (target->*handler)(nullptr, CONFIRM_BOX_CLOSE);
    }

private:
    BoxExitWatch(VLObject* target, SEL_ConfirmBoxHandler handler) : target(target), handler(handler)
    {
        target->retain();
    }

    VLObject* target;
    SEL_ConfirmBoxHandler handler;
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
    VL_RETURN_IF(!ConfirmBoxPresenter::isInstalled(), , "no alert box to ask with");
    isEnableKeyBack = false;
    VLLog("keyBackClicked");
    VLNode* box =
        ConfirmBoxPresenter::current().showAlertBox(LanguageManager::translate("DO_YOU_WANT_EXIT_GAME"), this,
                                                    CONFIRM_BOX_SELECTOR(ExitGameKeypadDelegate::onContinueFleeGame));
    if (!box) {
        // Nothing is open to wait for.
        isEnableKeyBack = true;
        return;
    }
    box->addChild(BoxExitWatch::create(this, CONFIRM_BOX_SELECTOR(ExitGameKeypadDelegate::onLayerExitCall)));
}

void ExitGameKeypadDelegate::keyMenuClicked()
{
    VLLog("keyMenuClicked");
}

void ExitGameKeypadDelegate::onContinueFleeGame(VLObject*, ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        VLDirector::sharedDirector()->end();
    }
}

void ExitGameKeypadDelegate::onLayerExitCall(VLObject*, ConfirmBoxResultType)
{
    isEnableKeyBack = true;
}
