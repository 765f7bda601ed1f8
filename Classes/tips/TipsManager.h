#pragma once

#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"
#include "tips/PopupTips2.h"

#include <string>

namespace vela {
class VLNode;
namespace ui {
class Widget;
}
}  // namespace vela
namespace pb {
class CharacterEquipDef;
class CharacterGoodsItemDef;
class GoodsTemplateDef;
class SkillDef;
}  // namespace pb
class AlertBox;
class PopupTips2Layer;

// Where the game shows its alerts and boxes: each goes onto the running
// scene (or the parent given) at z-order kTipsZOrder, the tips' depth. It
// is the game's ConfirmBoxPresenter (the two-button box with the standard
// captions), which the start-up installs. It also shows one information
// tips at a time (showTips), just above the boxes, held until it is hidden;
// with the mask, the next touch anywhere hides it and reaches nothing else.
// Main thread only.
//
//     TipsManager::showAlert(LanguageManager::translate("GOLD_NOT_ENOUGH"));
//     TipsManager::showAlertBox(text, this, [this](ConfirmBoxResultType result) { onAnswer(result); },
//                               TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
class TipsManager : public ConfirmBoxPresenter {
public:
    static constexpr int kTipsZOrder = ViewDepths::kTips.zOrder;
    static constexpr const char* kConfirmCaption = "ui/common/text_img/text_confirm.png";
    static constexpr const char* kCancelCaption = "ui/common/text_img/text_cancel.png";

    // A transient alert of the text, placed where alerts show; null when none could be made.
    static vela::VLNode* showAlert(const std::string& text);
    // A box shown with AlertBox::show, added to the parent (null: the
    // running scene); null when it could not be made or has nowhere to go.
    static AlertBox* showAlertBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer,
                                  const char* confirmImage, bool twoButtons, const char* cancelImage,
                                  vela::VLNode* parent);
    // The one-button box without close button (AlertBox::showWithSimpleMode).
    static AlertBox* showSimpleAlertBox(vela::VLObject* owner, ConfirmBoxAnswer answer, const std::string& text,
                                        const char* confirmImage);

    // A goods pop-up of two buttons (or one, centred) framing the content,
    // on the running scene at the tips' depth; null when it cannot be made.
    static PopupTips2Layer* showHandleableTips(const char* leftImage, const char* rightImage, vela::ui::Widget* content,
                                               vela::VLObject* owner, PopupTipsAnswer answer, bool leftDisabled,
                                               bool rightDisabled);
    static PopupTips2Layer* showHandleableTips(const char* image, vela::ui::Widget* content, vela::VLObject* owner,
                                               PopupTipsAnswer answer, bool disabled);

    // The bag's pop-ups: the item's detail tips with the buttons its kind of
    // goods has (sell or split, use, synthesize, get from, put on or take
    // off a fashion piece), answered by the item's id, so an item gone by
    // the answer is left alone. Nothing for a null item or one whose template
    // or second type is unknown.
    static void showHandleableItemTips(const pb::CharacterGoodsItemDef* item);
    static void showHandleableItemTips(const pb::GoodsTemplateDef* goods);
    static void showHandleableItemTips(const pb::CharacterEquipDef* piece);
    // Puts on the fashion piece, asking first when the worn one of its slot is stronger.
    static void sendEquipFashion(const pb::CharacterGoodsItemDef* item);

    // The depth of the information tips and of their touch mask.
    static constexpr ViewDepth kInfoTipsDepth = ViewDepths::kTips.above();

    // Hides the shown tips, then shows the widget on the running scene with
    // its lower-left corner at the point, moved left and down so that it
    // does not cross the visible area's right and top edges; with the mask,
    // the next touch hides it.
    static void showTips(vela::ui::Widget* widget, const vela::VLPoint& point, bool mask);
    // A text on the chat bubble, one line up to kTextTipsWidth wide, else wrapped at that width.
    static void showTips(const std::string& text, const vela::VLPoint& point);
    static void showTips(const char* title, const char* content, const vela::VLPoint& point);
    // Nothing for a null template.
    static void showTips(const pb::GoodsTemplateDef* goods, const vela::VLPoint& point);
    // Without the mask: the caller hides it.
    static void showGeneralSkillTips(const pb::SkillDef* skill, const vela::VLPoint& point);
    // Removes the shown tips and the mask; nothing when none is shown.
    static void hideTips();
    // The tips shown last and not hidden since, or null.
    static vela::ui::Widget* shownTips();
    // Forgets the tips and drops the mask, as at the end of the process.
    static void purgeTips();

    static constexpr float kTextTipsWidth = 500;
    static constexpr float kTextTipsLineHeight = 42;

    // ConfirmBoxPresenter: the two-button box with the standard captions.
    vela::VLNode* showAlertBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer) override;
    // ConfirmBoxPresenter: the one-button box with the confirm caption.
    vela::VLNode* showNoticeBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer,
                                std::function<void()> takenAway) override;
};
