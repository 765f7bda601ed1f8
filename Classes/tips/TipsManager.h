#pragma once

#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"

#include <string>

namespace vela {
class VLNode;
}
class AlertBox;

// Where the game shows its alerts and boxes: each goes onto the running
// scene (or the parent given) at z-order kTipsZOrder, the tips' depth. It
// is the game's ConfirmBoxPresenter (the two-button box with the standard
// captions), which the start-up installs. Main thread only.
//
//     TipsManager::showAlert(LanguageManager::translate("GOLD_NOT_ENOUGH"));
//     TipsManager::showAlertBox(text, this, CONFIRM_BOX_SELECTOR(Panel::onAnswer), TipsManager::kConfirmCaption,
//                               true, TipsManager::kCancelCaption, nullptr, nullptr);
class TipsManager : public ConfirmBoxPresenter {
public:
    static constexpr int kTipsZOrder = ViewDepths::kTips.zOrder;
    static constexpr const char* kConfirmCaption = "ui/common/text_img/text_confirm.png";
    static constexpr const char* kCancelCaption = "ui/common/text_img/text_cancel.png";

    // A transient alert of the text, placed where alerts show; null when none could be made.
    static vela::VLNode* showAlert(const std::string& text);
    // A box shown with AlertBox::show, added to the parent (null: the
    // running scene); null when it could not be made or has nowhere to go.
    static AlertBox* showAlertBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler,
                                  const char* confirmImage, bool twoButtons, const char* cancelImage,
                                  vela::VLObject* userObject, vela::VLNode* parent);
    // The one-button box without close button (AlertBox::showWithSimpleMode).
    static AlertBox* showSimpleAlertBox(vela::VLObject* target, SEL_ConfirmBoxHandler handler, const std::string& text,
                                        const char* confirmImage);

    // ConfirmBoxPresenter: the two-button box with the standard captions.
    vela::VLNode* showAlertBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler) override;
};
