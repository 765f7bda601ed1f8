#include "tips/TipsManager.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLCommon.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"

using namespace vela;

namespace {

// The node added to the parent, or to the running scene; false when there is neither.
bool addTip(VLNode* tip, VLNode* parent)
{
    if (!parent) {
        parent = VLDirector::sharedDirector()->getRunningScene();
    }
    VL_RETURN_FALSE_IF(!parent, "no running scene for the tip");
    parent->addChild(tip, TipsManager::kTipsZOrder);
    return true;
}

}  // namespace

VLNode* TipsManager::showAlert(const std::string& text)
{
    CommonAlert* alert = CommonAlert::create();
    VL_RETURN_NULL_IF(!alert, "the alert could not be made");
    alert->show(text.c_str());
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    alert->setPosition(VLPoint((visible.width - alert->getContentSize().width) / 2,
                               visible.height / 2 + (visible.height - 720) / 2 + 120));
    return addTip(alert, nullptr) ? alert : nullptr;
}

AlertBox* TipsManager::showAlertBox(const std::string& text, VLObject* target, SEL_ConfirmBoxHandler handler,
                                    const char* confirmImage, bool twoButtons, const char* cancelImage,
                                    VLObject* userObject, VLNode* parent)
{
    AlertBox* box = AlertBox::create();
    VL_RETURN_NULL_IF(!box, "the alert box could not be made");
    box->show(text.c_str(), target, handler, confirmImage, twoButtons, cancelImage, userObject);
    return addTip(box, parent) ? box : nullptr;
}

AlertBox* TipsManager::showSimpleAlertBox(VLObject* target, SEL_ConfirmBoxHandler handler, const std::string& text,
                                          const char* confirmImage)
{
    AlertBox* box = AlertBox::create();
    VL_RETURN_NULL_IF(!box, "the alert box could not be made");
    box->showWithSimpleMode(text.c_str(), target, handler, confirmImage, nullptr);
    return addTip(box, nullptr) ? box : nullptr;
}

VLNode* TipsManager::showAlertBox(const std::string& text, VLObject* target, SEL_ConfirmBoxHandler handler)
{
    return showAlertBox(text, target, handler, kConfirmCaption, true, kCancelCaption, nullptr, nullptr);
}
