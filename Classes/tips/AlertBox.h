#pragma once

#include "base/BaseView.h"
#include "base/ViewCallback.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/WealthSeams.h"

namespace vela::ui {
class Button;
class Label;
class TouchGroup;
}  // namespace vela::ui

// The modal question box: a full-screen dimming layer that swallows every
// touch, and over it the panel of "ui/alert_box.json" (its text "TextArea"
// and close button "button_close") with a green confirm and, in the
// two-button form, a red cancel button made in code. The answer gets the
// tag of the released button (CONFIRM_BOX_CLOSE, _CONFIRM, _CANCEL) and the
// box then removes itself (a released widget of another tag closes it with
// no answer); once the panel has popped up (0.3 s), a touch elsewhere
// reports CONFIRM_BOX_DISMISS and leaves it open. The box answers once: a
// second release, on another button or in the same frame, reports nothing.
// It keeps the answer's owner alive from show to its exit, when the exit
// function (if any) runs, or to its clean-up when it never entered the
// scene (an owner that is its parent is no cycle). It
// lies at the tips' depth (ViewDepths), under the blocking views. "CLOSE_ALERT_BOX"
// and "RookieGuideAutoRemoveView" remove it without an answer (after its
// taken-away function, if any, for a box not yet answered). Shown once;
// TipsManager makes, shows and adds it. Main thread only.
class AlertBox : public BaseView<vela::VLLayerColor> {
public:
    static constexpr const char* kLayout = "ui/alert_box.json";
    // The touch group's priority (asked first) and the box's own, just after it.
    static constexpr int kWidgetPriority = ViewDepths::kTips.widgetPriority();
    static constexpr int kBoxPriority = ViewDepths::kTips.touchPriority;

    static AlertBox* create();
    ~AlertBox() override;

    const char* viewName() const override { return "AlertBox"; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void cleanup() override;

    // The text as given (translated by the caller), the confirm button's
    // caption picture and, with twoButtons, the cancel button and its caption.
    void show(const char* text, vela::VLObject* owner, ConfirmBoxAnswer answer, const char* confirmImage,
              bool twoButtons, const char* cancelImage);
    // One centred confirm button and no close button.
    void showWithSimpleMode(const char* text, vela::VLObject* owner, ConfirmBoxAnswer answer, const char* confirmImage);
    // Swaps the two buttons; nothing without a cancel button.
    void exchangeButtonPosition();
    // Confirm on the left, cancel on the right; nothing without a cancel button.
    void switchButtonPosition();
    // Runs, for the answer's owner, when the box leaves the scene.
    void addExitEvent(std::function<void()> onExit);
    // Runs, for the answer's owner, when "CLOSE_ALERT_BOX" or
    // "RookieGuideAutoRemoveView" take the box away before it was answered;
    // an owner that needs the answer hears that none will come.
    void addTakenAwayEvent(std::function<void()> onTakenAway);
    // Draws and takes touches at another depth than the tips' (a question a blocking view asks).
    void setDepth(const ViewDepth& depth);

    void onTouchButtonHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void onHideView();
    void onActionCompleted();

    vela::ui::TouchGroup* touchGroup() const { return group; }
    vela::ui::Button* confirmButton() const { return confirm; }
    vela::ui::Button* cancelButton() const { return cancel; }
    // Null in the simple form.
    vela::ui::Button* closeButton() const { return close; }
    bool hasPoppedUp() const { return poppedUp; }

    // Where the buttons stand: the base point's height, and the two buttons' distance from its middle.
    static constexpr float kButtonY = 50;
    static constexpr float kButtonOffset = 118;

private:
    static vela::ui::Button* makeButton(int tag, const char* normal, const char* pressed, AlertBox* listener);
    void setAnswer(const char* text, vela::VLObject* owner, ConfirmBoxAnswer answer, const char* confirmImage);
    void removeCancelButton();
    float middle() const;

    vela::ui::TouchGroup* group = nullptr;
    vela::ui::Widget* panel = nullptr;
    vela::ui::Label* textArea = nullptr;
    vela::ui::Button* confirm = nullptr;
    vela::ui::Button* cancel = nullptr;
    vela::ui::Button* close = nullptr;
    vela::VLObject* owner = nullptr;  // retained from show to the exit
    ViewCallback<void(ConfirmBoxResultType)> answer;
    ViewCallback<void()> exitAnswer;
    ViewCallback<void()> takenAway;
    bool poppedUp = false;
    bool answered = false;
};
