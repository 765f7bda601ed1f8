#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewCallback.h"
#include "base/ViewLayout.h"

#include <functional>

// The answer of a pop-up's button: its tag.
enum PopupTipsResultType { POPUP_TIPS_LEFT = 2, POPUP_TIPS_RIGHT = 3, POPUP_TIPS_CENTER = 4 };

using SEL_PopupTipsHandler = void (vela::VLObject::*)(vela::VLObject* userObject, PopupTipsResultType result);
#define POPUP_TIPS_SELECTOR(member) static_cast<SEL_PopupTipsHandler>(&member)

// The frame of an item's detail tips: the panel of kLayout centred in the
// visible area with the content inside (placed by the caller in the
// panel's space) and one or two picture buttons. A released button tells
// the handler (user object, its tag), then, while the pop-up is in a tree,
// the close handler. A disabled button is grey and takes no touch. The
// pop-up keeps its handler's target and user object alive until it leaves
// the scene (or is cleaned up without entering it), so a press never
// reaches a target that has gone. A layout without one of its three buttons makes no pop-up.
// Main thread only.
class PopupTips2 : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/popup_tips_view.json";

    static PopupTips2* create(const char* leftImage, const char* rightImage, vela::ui::Widget* content,
                              vela::VLObject* target, SEL_PopupTipsHandler handler, vela::VLObject* userObject,
                              bool leftDisabled, bool rightDisabled, vela::VLObject* closeTarget,
                              vela::SEL_CallFunc closeHandler);
    static PopupTips2* create(const char* centerImage, vela::ui::Widget* content, vela::VLObject* target,
                              SEL_PopupTipsHandler handler, vela::VLObject* userObject, bool centerDisabled,
                              vela::VLObject* closeTarget, vela::SEL_CallFunc closeHandler);
    ~PopupTips2() override;

    using Widget::init;
    virtual bool init(const char* leftImage, const char* rightImage, vela::ui::Widget* content, vela::VLObject* target,
                      SEL_PopupTipsHandler handler, vela::VLObject* userObject, bool leftDisabled, bool rightDisabled,
                      vela::VLObject* closeTarget, vela::SEL_CallFunc closeHandler);
    virtual bool init(const char* centerImage, vela::ui::Widget* content, vela::VLObject* target,
                      SEL_PopupTipsHandler handler, vela::VLObject* userObject, bool centerDisabled,
                      vela::VLObject* closeTarget, vela::SEL_CallFunc closeHandler);

    void onExit() override;
    void cleanup() override;
    void onTouchButtonHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    // The answer as a function of its owner (not retained; held while it
    // runs), told after the target's handler, if there is one.
    void setAnswer(vela::VLObject* owner, std::function<void(PopupTipsResultType)> answer)
    {
        answerCallback = ViewCallback<void(PopupTipsResultType)>(owner, std::move(answer));
    }

    vela::ui::Widget* getPanel() const { return panel; }
    vela::ui::Widget* button(const char* name) const { return layout.find<vela::ui::Widget>(name); }

private:
    // Loads and centres the panel with the content; false when a button is missing.
    bool buildPanel(vela::ui::Widget* content);
    void wireButton(const char* name, int tag, const char* image, bool disabled);
    void letGo();
    void store(vela::VLObject* target, SEL_PopupTipsHandler handler, vela::VLObject* userObject,
               vela::VLObject* closeTarget, vela::SEL_CallFunc closeHandler);

    ViewLayout layout;
    vela::VLObject* userObject = nullptr;     // handed back; retained until the exit
    vela::VLObject* handlerTarget = nullptr;  // retained until the exit
    vela::VLObject* closeTarget = nullptr;    // not held: the layer that owns the pop-up
    SEL_PopupTipsHandler handler = nullptr;
    vela::SEL_CallFunc closeHandler = nullptr;
    vela::ui::Widget* panel = nullptr;  // a child
    ViewCallback<void(PopupTipsResultType)> answerCallback;
};

// The modal layer of one PopupTips2 over a dimmed screen: it swallows every
// touch, and one that misses the pop-up closes it with no answer; a button
// press closes it after the handler; "HIDE_TIPS_LAYER" closes it too.
// TipsManager adds it at the tips' depth. Main thread only.
class PopupTips2Layer : public BaseTouchLayer {
public:
    static PopupTips2Layer* create(const char* leftImage, const char* rightImage, vela::ui::Widget* content,
                                   vela::VLObject* target, SEL_PopupTipsHandler handler, vela::VLObject* userObject,
                                   bool leftDisabled, bool rightDisabled);
    static PopupTips2Layer* create(const char* centerImage, vela::ui::Widget* content, vela::VLObject* target,
                                   SEL_PopupTipsHandler handler, vela::VLObject* userObject, bool centerDisabled);

    const char* viewName() const override { return "PopupTips2Layer"; }
    using BaseTouchLayer::init;
    virtual bool init(const char* leftImage, const char* rightImage, vela::ui::Widget* content, vela::VLObject* target,
                      SEL_PopupTipsHandler handler, vela::VLObject* userObject, bool leftDisabled, bool rightDisabled);
    virtual bool init(const char* centerImage, vela::ui::Widget* content, vela::VLObject* target,
                      SEL_PopupTipsHandler handler, vela::VLObject* userObject, bool centerDisabled);

    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onHideView();
    void onHideViewHandler(vela::VLObject*);

    PopupTips2* getPopup() const { return popup; }

private:
    // The dimming and the touch group; the group, or null.
    vela::ui::TouchGroup* frame();

    PopupTips2* popup = nullptr;  // in the tree
};
