/*
 * Default behaviour for the wealth and alert-box interfaces, which logs instead of acting, plus
 * the price steps of a purchase.
 */
#include "manager/WealthSeams.h"

#include "platform/VLCommon.h"

ConfirmBoxAnswer confirmBoxMember(vela::VLObject* target, SEL_ConfirmBoxHandler handler)
{
    if (!target || !handler) {
        return nullptr;
    }
    // The answer keeps a plain pointer, so the target must outlive it.
    return [target, handler](ConfirmBoxResultType result) { (target->*handler)(nullptr, result); };
}

vela::VLNode* ConfirmBoxPresenter::showAlertBox(const std::string& text, vela::VLObject*, ConfirmBoxAnswer)
{
    vela::VLLog("no alert box shows \"%s\"", text.c_str());
    return nullptr;
}

void PlayerWealth::sendExchangeSinewReq()
{
    vela::VLLog("no player record sends the action-power purchase");
}

int PlayerWealth::exchangeSinewPrice(int purchase)
{
    // The limits are tested in rising order: purchase 5 passes both tests and costs 100.
    if (purchase <= 2) {
        return 25;
    }
    if (purchase <= 4) {
        return 50;
    }
    return purchase <= 6 ? 100 : 150;
}
