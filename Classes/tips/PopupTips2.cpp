/*
 * Builds a panel with one or two answer buttons around a given content widget, and the dimmed
 * layer that hosts it. The layer creates the pop-up with itself as the closer, so a released
 * button sends the answer to its owner and then runs the layer's onHideView. The owner is retained
 * from the end of init until the pop-up exits, is cleaned up or is destroyed. A touch beside the
 * widgets and the hide notice reach the same onHideView with no answer sent.
 */
#include "tips/PopupTips2.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "base/ViewDepths.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/EffectManager.h"
#include "tips/TipsNotices.h"

using namespace vela;

namespace {

constexpr const char* kLeft = "button_left";
constexpr const char* kRight = "button_right";
constexpr const char* kCenter = "button_center";
// Black at an alpha of 136 out of 255, a little over half opaque.
const vlColor4B kDimming = vlc4(0, 0, 0, 136);

}  // namespace

// ---- PopupTips2 ----

PopupTips2* PopupTips2::create(const char* leftImage, const char* rightImage, ui::Widget* content, VLObject* owner,
                               PopupTipsAnswer answer, bool leftDisabled, bool rightDisabled, VLObject* closer,
                               std::function<void()> onClose)
{
    return vlCreate<PopupTips2>(leftImage, rightImage, content, owner, std::move(answer), leftDisabled, rightDisabled,
                                closer, std::move(onClose));
}

PopupTips2* PopupTips2::create(const char* centerImage, ui::Widget* content, VLObject* owner, PopupTipsAnswer answer,
                               bool centerDisabled, VLObject* closer, std::function<void()> onClose)
{
    return vlCreate<PopupTips2>(centerImage, content, owner, std::move(answer), centerDisabled, closer,
                                std::move(onClose));
}

PopupTips2::~PopupTips2()
{
    letGo();
}

bool PopupTips2::init(const char* leftImage, const char* rightImage, ui::Widget* content, VLObject* answerOwner,
                      PopupTipsAnswer function, bool leftDisabled, bool rightDisabled, VLObject* closingLayer,
                      std::function<void()> onClose)
{
    if (!Widget::init() || !buildPanel(content)) {
        return false;
    }
    // The layout holds all three buttons. The one this form has no use for is switched off and
    // gets neither a tag nor a listener.
    button(kCenter)->setEnabled(false);
    wireButton(kLeft, POPUP_TIPS_LEFT, leftImage, leftDisabled);
    wireButton(kRight, POPUP_TIPS_RIGHT, rightImage, rightDisabled);
    // Stored last, so an init that fails in buildPanel has retained nothing.
    store(answerOwner, std::move(function), closingLayer, std::move(onClose));
    return true;
}

bool PopupTips2::init(const char* centerImage, ui::Widget* content, VLObject* answerOwner, PopupTipsAnswer function,
                      bool centerDisabled, VLObject* closingLayer, std::function<void()> onClose)
{
    if (!Widget::init() || !buildPanel(content)) {
        return false;
    }
    button(kLeft)->setEnabled(false);
    button(kRight)->setEnabled(false);
    wireButton(kCenter, POPUP_TIPS_CENTER, centerImage, centerDisabled);
    store(answerOwner, std::move(function), closingLayer, std::move(onClose));
    return true;
}

bool PopupTips2::buildPanel(ui::Widget* content)
{
    // All three buttons are checked here, whichever form is built, so the later calls of button()
    // can use the result without a test.
    if (!layout.load("PopupTips2", kLayout) || !button(kLeft) || !button(kRight) || !button(kCenter)) {
        return false;
    }
    panel = layout.root();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = panel->getSize();
    panel->setPosition(centredIn(visible, size));
    if (content) {
        panel->addChild(content);
    }
    addChild(panel);
    return true;
}

// The tag must be a PopupTipsResultType value, because onTouchButtonHandler casts it straight back
// to the answer. A null or empty image adds no caption and leaves the button as the layout draws
// it.
void PopupTips2::wireButton(const char* name, int tag, const char* image, bool disabled)
{
    ui::Widget* widget = button(name);
    widget->setTag(tag);
    if (image && *image) {
        ui::ImageView* caption = ui::ImageView::create();
        caption->loadTexture(image, ui::UI_TEX_TYPE_LOCAL);
        widget->addChild(caption);
    }
    TouchRelay::listen(widget, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
        onTouchButtonHandler(sender, type);
    });
    EffectManager::enableComponent(widget, !disabled, false, true);
}

void PopupTips2::store(VLObject* answerOwner, PopupTipsAnswer function, VLObject* closingLayer,
                       std::function<void()> onClose)
{
    // The callback doesn't hold its owner, so the pop-up retains it here. The closer stays a plain
    // pointer: it is the layer that holds the pop-up through the tree, and retaining it would tie
    // the two in a cycle.
    vlSetRetained(owner, answerOwner);
    answer = ViewCallback<void(PopupTipsResultType)>(answerOwner, std::move(function));
    closer = closingLayer;
    closeCall = ViewCallback<void()>(closingLayer, std::move(onClose));
}

void PopupTips2::onExit()
{
    Widget::onExit();
    // An owner that holds the pop-up (its parent, say) is no cycle past this point.
    letGo();
}

void PopupTips2::cleanup()
{
    letGo();
    Widget::cleanup();
}

void PopupTips2::letGo()
{
    // Exit, cleanup and the destructor can all come here for one pop-up; the pointer is nulled
    // with the release, so the later calls do nothing.
    vlReleaseNull(owner);
}

void PopupTips2::onTouchButtonHandler(VLObject* sender, ui::TouchEventType type)
{
    // Only a finger lifted on the button counts as an answer; the press, moves and a cancelled
    // touch are ignored.
    if (type != ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The answer may let go of the pop-up, its owner or the layer that closes it.
    VLKeepAlive alive(this, owner, closer);
    // The tag names the button: 3 on the right one arrives as POPUP_TIPS_RIGHT.
    answer.send(this, static_cast<PopupTipsResultType>(static_cast<VLNode*>(sender)->getTag()));
    // An answer that has already taken the pop-up out of its parent has done the closing, so the
    // close call is left out.
    if (getParent()) {
        closeCall.send(this);
    }
}

// ---- PopupTips2Layer ----

PopupTips2Layer* PopupTips2Layer::create(const char* leftImage, const char* rightImage, ui::Widget* content,
                                         VLObject* owner, PopupTipsAnswer answer, bool leftDisabled, bool rightDisabled)
{
    return vlCreate<PopupTips2Layer>(leftImage, rightImage, content, owner, std::move(answer), leftDisabled,
                                     rightDisabled);
}

PopupTips2Layer* PopupTips2Layer::create(const char* centerImage, ui::Widget* content, VLObject* owner,
                                         PopupTipsAnswer answer, bool centerDisabled)
{
    return vlCreate<PopupTips2Layer>(centerImage, content, owner, std::move(answer), centerDisabled);
}

bool PopupTips2Layer::init(const char* leftImage, const char* rightImage, ui::Widget* content, VLObject* owner,
                           PopupTipsAnswer answer, bool leftDisabled, bool rightDisabled)
{
    ui::TouchGroup* group = frame();
    // The pop-up is given this layer as its closer. The field doesn't retain it; the touch group
    // does once it is added. A failed frame() gives a null group, which ends in the same false as
    // a failed pop-up.
    popup = group ? PopupTips2::create(leftImage, rightImage, content, owner, std::move(answer), leftDisabled,
                                       rightDisabled, this, [this] { onHideView(); })
                  : nullptr;
    if (!popup) {
        return false;
    }
    group->addWidget(popup);
    return true;
}

bool PopupTips2Layer::init(const char* centerImage, ui::Widget* content, VLObject* owner, PopupTipsAnswer answer,
                           bool centerDisabled)
{
    ui::TouchGroup* group = frame();
    popup = group ? PopupTips2::create(centerImage, content, owner, std::move(answer), centerDisabled, this,
                                       [this] { onHideView(); })
                  : nullptr;
    if (!popup) {
        return false;
    }
    group->addWidget(popup);
    return true;
}

ui::TouchGroup* PopupTips2Layer::frame()
{
    if (!BaseTouchLayer::init(ViewDepths::kTips.touchPriority)) {
        return nullptr;
    }
    // The dimming is added before the group, so the pop-up draws above it.
    addChild(VLLayerColor::create(kDimming));
    ui::TouchGroup* group = ui::TouchGroup::create();
    // The group's widgets hear a touch before the layer does; otherwise a press on a button would
    // reach vlTouchBegan and close the layer unanswered.
    group->setTouchPriority(ViewDepths::kTips.widgetPriority());
    addChild(group);
    return group;
}

void PopupTips2Layer::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(TipsNotices::kHideTipsLayer, [this] { onHideView(); });
}

bool PopupTips2Layer::vlTouchBegan(VLTouch*, VLEvent*)
{
    // The layer closes as soon as the touch begins, without waiting for the finger to lift.
    // Claiming the touch keeps it from the views below.
    onHideView();
    return true;
}

void PopupTips2Layer::onHideView()
{
    close();
}
