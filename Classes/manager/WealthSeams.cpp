#include "manager/WealthSeams.h"

#include "platform/VLCommon.h"

vela::VLNode* ConfirmBoxPresenter::showAlertBox(const std::string& text, vela::VLObject*, SEL_ConfirmBoxHandler)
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
    if (purchase <= 2) {
        return 25;
    }
    if (purchase <= 4) {
        return 50;
    }
    return purchase <= 6 ? 100 : 150;
}
