#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewCallback.h"
#include "base/ViewLayout.h"

// The answer of a pop-up's button: its tag.
enum PopupTipsResultType { POPUP_TIPS_LEFT = 2, POPUP_TIPS_RIGHT = 3, POPUP_TIPS_CENTER = 4 };

// What a pop-up's button calls with its tag.
using PopupTipsAnswer = std::function<void(PopupTipsResultType result)>;

// The frame of an item's detail tips: the panel of kLayout centred in the
// visible area with the content inside (placed by the caller in the
// panel's space) and one or two picture buttons. A released button tells
// the answer its tag, then, while the pop-up is in a tree, runs the close
// function. A disabled button is grey and takes no touch. The pop-up keeps
// the answer's owner alive until it leaves the scene (or is cleaned up
// without entering it), so a press never reaches an owner that has gone;
// the closer (the layer that holds the pop-up) is held for the press only. A layout without one of its three buttons
// makes no pop-up. Main thread only.
class PopupTips2 : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/popup_tips_view.json";

    static PopupTips2* create(const char* leftImage, const char* rightImage, vela::ui::Widget* content,
                              vela::VLObject* owner, PopupTipsAnswer answer, bool leftDisabled, bool rightDisabled,
                              vela::VLObject* closer, std::function<void()> onClose);
    static PopupTips2* create(const char* centerImage, vela::ui::Widget* content, vela::VLObject* owner,
                              PopupTipsAnswer answer, bool centerDisabled, vela::VLObject* closer,
                              std::function<void()> onClose);
    ~PopupTips2() override;

    using Widget::init;
    virtual bool init(const char* leftImage, const char* rightImage, vela::ui::Widget* content, vela::VLObject* owner,
                      PopupTipsAnswer answer, bool leftDisabled, bool rightDisabled, vela::VLObject* closer,
                      std::function<void()> onClose);
    virtual bool init(const char* centerImage, vela::ui::Widget* content, vela::VLObject* owner, PopupTipsAnswer answer,
                      bool centerDisabled, vela::VLObject* closer, std::function<void()> onClose);

    void onExit() override;
    void cleanup() override;
    void onTouchButtonHandler(vela::VLObject* sender, vela::ui::TouchEventType type);

    vela::ui::Widget* getPanel() const { return panel; }
    vela::ui::Widget* button(const char* name) const { return layout.find<vela::ui::Widget>(name); }

private:
    // Loads and centres the panel with the content; false when a button is missing.
    bool buildPanel(vela::ui::Widget* content);
    void wireButton(const char* name, int tag, const char* image, bool disabled);
    void letGo();
    void store(vela::VLObject* owner, PopupTipsAnswer answer, vela::VLObject* closer, std::function<void()> onClose);

    ViewLayout layout;
    vela::VLObject* owner = nullptr;   // retained until the exit
    vela::VLObject* closer = nullptr;  // not held: the layer that owns the pop-up
    ViewCallback<void(PopupTipsResultType)> answer;
    ViewCallback<void()> closeCall;
    vela::ui::Widget* panel = nullptr;  // a child
};

// The modal layer of one PopupTips2 over a dimmed screen: it swallows every
// touch, and one that misses the pop-up closes it with no answer; a button
// press closes it after the handler; "HIDE_TIPS_LAYER" closes it too.
// TipsManager adds it at the tips' depth. Main thread only.
class PopupTips2Layer : public BaseTouchLayer {
public:
    static PopupTips2Layer* create(const char* leftImage, const char* rightImage, vela::ui::Widget* content,
                                   vela::VLObject* owner, PopupTipsAnswer answer, bool leftDisabled,
                                   bool rightDisabled);
    static PopupTips2Layer* create(const char* centerImage, vela::ui::Widget* content, vela::VLObject* owner,
                                   PopupTipsAnswer answer, bool centerDisabled);

    const char* viewName() const override { return "PopupTips2Layer"; }
    using BaseTouchLayer::init;
    virtual bool init(const char* leftImage, const char* rightImage, vela::ui::Widget* content, vela::VLObject* owner,
                      PopupTipsAnswer answer, bool leftDisabled, bool rightDisabled);
    virtual bool init(const char* centerImage, vela::ui::Widget* content, vela::VLObject* owner, PopupTipsAnswer answer,
                      bool centerDisabled);

    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onHideView();

    PopupTips2* getPopup() const { return popup; }

private:
    // The dimming and the touch group; the group, or null.
    vela::ui::TouchGroup* frame();

    PopupTips2* popup = nullptr;  // in the tree
};
