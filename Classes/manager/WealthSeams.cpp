#include "manager/WealthSeams.h"

#include "platform/VLCommon.h"

vela::VLNode* ConfirmBoxPresenter::showAlertBox(const std::string& text, vela::VLObject*, SEL_ConfirmBoxHandler)
{
    vela::VLLog("no alert box shows \"%s\"", text.c_str());
    return nullptr;
}
