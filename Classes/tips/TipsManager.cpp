/*
 * Puts alerts, boxes and pop-ups on a scene, and keeps track of a single information tip. Boxes
 * and alerts are created, filled and then added through addTip, which picks the parent; a null
 * result tells the caller that nothing was shown. Information tips take another path: the showTips
 * overloads build a widget and end in the widget overload, which hides the previous tip, clamps
 * the position and adds the optional mask. The shown tip and the mask are file-level retained
 * pointers, so hideTips and purgeTips must run to let go of them.
 */
#include "tips/TipsManager.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseTouchLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "platform/VLCommon.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "tips/GeneralSkillTips.h"
#include "tips/SimpleItemTips.h"

#include <cmath>

using namespace vela;

namespace {

constexpr const char* kTextTipsBackground = "ui/chat_view/private_chat_list_bg.png";
constexpr int kTextTipsFontSize = 26;

// The invisible full-screen layer under the information tips: the first
// touch to begin anywhere hides the tips and goes no further.
class TipsMask : public BaseTouchLayer {
public:
    static TipsMask* create() { return vlCreate<TipsMask>(TipsManager::kInfoTipsDepth.touchPriority); }
    const char* viewName() const override { return "TipsMask"; }
    bool vlTouchBegan(VLTouch*, VLEvent*) override
    {
        // This takes the mask itself out of the scene while its own touch handler is running; the
        // reference held in tipsMask keeps it alive until the handler returns.
        TipsManager::hideTips();
        return true;
    }
};

// Stays set even if the scene holding the tip goes away, until hideTips clears it.
ui::Widget* currentTips = nullptr;  // retained
TipsMask* tipsMask = nullptr;       // retained, made on first use

// A node whose scene has already let go of it has no parent, so both that case and null are passed
// over.
void removeFromScene(VLNode* node)
{
    if (node && node->getParent()) {
        node->removeFromParent();
    }
}

// Where a tip goes: the parent given, else the scene that stays: the running scene, or the scene a running
// transition brings in (a tip on the transition would go with it when it ends); none without a director (the
// game is shutting down, and a director made for the tip would outlive it).
VLNode* placeOf(VLNode* parent)
{
    VLDirector* director = VLDirector::existingDirector();
    if (parent || !director) {
        return parent;
    }
    VLScene* running = director->getRunningScene();
    const auto* transition = dynamic_cast<VLTransitionScene*>(running);
    // While a transition from one scene to another runs, the running scene is the transition
    // itself, and the tip goes onto the incoming scene instead.
    return transition && transition->getInScene() ? transition->getInScene() : running;
}

// The node added to its place; false when there is none.
bool addTip(VLNode* tip, VLNode* parent)
{
    VLNode* place = placeOf(parent);
    VL_RETURN_FALSE_IF(!place, "no running scene for the tip");
    place->addChild(tip, TipsManager::kTipsZOrder);
    return true;
}

}  // namespace

VLNode* TipsManager::showAlert(const std::string& text)
{
    // Checked before anything is created, so no alert is made and started when there is nowhere to
    // put it.
    VL_RETURN_NULL_IF(!placeOf(nullptr), "no running scene for the alert");
    CommonAlert* alert = CommonAlert::create();
    VL_RETURN_NULL_IF(!alert, "the alert could not be made");
    alert->show(text.c_str());
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // The height works out as visible height minus 240: 480 on a 720 high area, 400 on a 640 high
    // one. The alert thus keeps its distance from the top edge.
    alert->setPosition(VLPoint((visible.width - alert->getContentSize().width) / 2,
                               visible.height / 2 + (visible.height - 720) / 2 + 120));
    return addTip(alert, nullptr) ? alert : nullptr;
}

AlertBox* TipsManager::showAlertBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer,
                                    const char* confirmImage, bool twoButtons, const char* cancelImage, VLNode* parent)
{
    VL_RETURN_NULL_IF(!placeOf(parent), "no running scene for the alert box");
    AlertBox* box = AlertBox::create();
    VL_RETURN_NULL_IF(!box, "the alert box could not be made");
    box->show(text.c_str(), owner, std::move(answer), confirmImage, twoButtons, cancelImage);
    return addTip(box, parent) ? box : nullptr;
}

AlertBox* TipsManager::showSimpleAlertBox(VLObject* owner, ConfirmBoxAnswer answer, const std::string& text,
                                          const char* confirmImage)
{
    VL_RETURN_NULL_IF(!placeOf(nullptr), "no running scene for the alert box");
    AlertBox* box = AlertBox::create();
    VL_RETURN_NULL_IF(!box, "the alert box could not be made");
    box->showWithSimpleMode(text.c_str(), owner, std::move(answer), confirmImage);
    return addTip(box, nullptr) ? box : nullptr;
}

PopupTips2Layer* TipsManager::showHandleableTips(const char* leftImage, const char* rightImage, ui::Widget* content,
                                                 VLObject* owner, PopupTipsAnswer answer, bool leftDisabled,
                                                 bool rightDisabled)
{
    // The owner and the answer go straight to the layer. Unlike the alert boxes, the place is
    // looked for only after creation, in addTip.
    PopupTips2Layer* layer =
        PopupTips2Layer::create(leftImage, rightImage, content, owner, std::move(answer), leftDisabled, rightDisabled);
    VL_RETURN_NULL_IF(!layer, "the pop-up tips could not be made");
    return addTip(layer, nullptr) ? layer : nullptr;
}

PopupTips2Layer* TipsManager::showHandleableTips(const char* image, ui::Widget* content, VLObject* owner,
                                                 PopupTipsAnswer answer, bool disabled)
{
    PopupTips2Layer* layer = PopupTips2Layer::create(image, content, owner, std::move(answer), disabled);
    VL_RETURN_NULL_IF(!layer, "the pop-up tips could not be made");
    return addTip(layer, nullptr) ? layer : nullptr;
}

VLNode* TipsManager::showAlertBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer)
{
    // The seven arguments select the static overload, so this override doesn't call itself.
    return showAlertBox(text, owner, std::move(answer), kConfirmCaption, true, kCancelCaption, nullptr);
}

VLNode* TipsManager::showNoticeBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer,
                                   std::function<void()> takenAway)
{
    // With a single button there is no cancel caption to give, hence the null.
    AlertBox* box = showAlertBox(text, owner, std::move(answer), kConfirmCaption, false, nullptr, nullptr);
    if (box) {
        box->addTakenAwayEvent(std::move(takenAway));
    }
    return box;
}

void TipsManager::showTips(ui::Widget* widget, const VLPoint& point, bool mask)
{
    // Comes before the null check, so calling with a null widget still closes the old tip. It also
    // detaches the mask, which must have no parent before it is added again below.
    hideTips();
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_IF(!widget || !scene, , "no tips or no running scene to show them on");
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = widget->getSize();
    // With a visible width of 960 and a tip 300 wide, x = 800 is pulled back to 660, while x = 100
    // stays as it is.
    widget->setPosition(
        VLPoint(std::fmin(point.x, visible.width - size.width), std::fmin(point.y, visible.height - size.height)));
    if (mask) {
        if (!tipsMask) {
            vlSetRetained(tipsMask, TipsMask::create());
        }
        if (tipsMask) {
            // Added ahead of the widget: both have the same z-order, so the later child is drawn
            // on top.
            scene->addChild(tipsMask, kInfoTipsDepth.zOrder);
        }
    }
    scene->addChild(widget, kInfoTipsDepth.zOrder);
    // The reference keeps the pointer valid for hideTips even when the scene drops the widget
    // first.
    vlSetRetained(currentTips, widget);
}

void TipsManager::showTips(const std::string& text, const VLPoint& point)
{
    // A throwaway label with no text area gives the unwrapped width, from which the real label's
    // area is worked out. Its font size must match that of the real label.
    ui::Label* measure = ui::Label::create();
    measure->setFontSize(kTextTipsFontSize);
    measure->setText(text);
    const float width = measure->getContentSize().width;
    const float lines = std::ceil(width / kTextTipsWidth);
    // A width of 320 gives one line and an area of 320 by 42; a width of 1200 gives ceil(2.4) = 3
    // lines and an area of 500 by 126.
    const VLSize area(lines == 1 ? width : kTextTipsWidth, lines * kTextTipsLineHeight);

    ui::Label* label = ui::Label::create();
    label->setTextHorizontalAlignment(kVLTextAlignmentCenter);
    label->setTextVerticalAlignment(kVLVerticalTextAlignmentTop);
    label->setColor(vlWHITE);
    label->setFontSize(kTextTipsFontSize);
    label->setTextAreaSize(area);
    label->setText(text);

    ui::ImageView* background = ui::ImageView::create();
    background->loadTexture(kTextTipsBackground, ui::UI_TEX_TYPE_LOCAL);
    background->setScale9Enabled(true);
    background->setCapInsets(VLRect(8, 16, 175, 225));
    const VLSize bubble(area.width + 32, area.height + 32);
    background->setSize(bubble);
    // Centred on the bubble, 16 points in from each edge.
    label->setPosition(VLPoint(bubble.width / 2, bubble.height / 2));
    background->addChild(label);
    // The bubble is raised 32 points above the given point before the widget overload clamps it to
    // the visible area.
    showTips(background, point + VLPoint(0, 32), true);
}

void TipsManager::showTips(const char* title, const char* content, const VLPoint& point)
{
    showTips(SimpleItemTips::create(title, content), point, true);
}

void TipsManager::showTips(const pb::GoodsTemplateDef* goods, const VLPoint& point)
{
    // A null template returns before hideTips is reached, so a tip already on screen stays.
    if (goods) {
        showTips(SimpleItemTips::create(goods), point, true);
    }
}

void TipsManager::showGeneralSkillTips(const pb::SkillDef* skill, const VLPoint& point)
{
    showTips(GeneralSkillTips::create(skill), point, false);
}

void TipsManager::hideTips()
{
    removeFromScene(currentTips);
    vlReleaseNull(currentTips);
    // The mask is only detached, not released, so the next masked tip reuses it.
    removeFromScene(tipsMask);
}

ui::Widget* TipsManager::shownTips()
{
    // A borrowed pointer: the next showTips or hideTips may release the widget, so retain it to
    // keep it longer.
    return currentTips;
}

void TipsManager::purgeTips()
{
    // Must come first: once the mask pointer is null, hideTips could no longer find the mask to
    // detach it.
    hideTips();
    vlReleaseNull(tipsMask);
}
