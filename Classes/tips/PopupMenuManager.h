#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewCallback.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemSprite.h"

#include <string>

namespace vela {
class VLArray;
}

// The layer under a pop-up menu: the first touch that no earlier handler
// claims tells the listener (with the layer) and goes on unclaimed to the
// handlers after it.
class PopupMenuLayer : public BaseTouchLayer {
public:
    static PopupMenuLayer* create(vela::VLObject* owner, std::function<void(vela::VLObject* layer)> onTouch);

    const char* viewName() const override { return "PopupMenuLayer"; }
    using BaseTouchLayer::init;
    virtual bool init(vela::VLObject* owner, std::function<void(vela::VLObject* layer)> onTouch);
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

private:
    ViewCallback<void(vela::VLObject*)> touchListener;  // its owner, the manager, is not retained
};

// A menu that tells its listener after every touch it has handled, once
// the item under the finger (if still selected) has run.
class ExtendMenu : public vela::VLMenu {
public:
    ExtendMenu(vela::VLObject* owner, std::function<void()> afterTouch) : afterTouch(owner, std::move(afterTouch)) {}
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

private:
    ViewCallback<void()> afterTouch;  // its owner, the manager, is not retained
};

// A sprite menu item with a centred text of font size 24, whose tap runs
// the function for its owner (VLMenuItem::setTapListener).
class DefaultMenuItem : public vela::VLMenuItemSprite {
public:
    static DefaultMenuItem* create(const char* text, vela::VLNode* normal, vela::VLNode* selected,
                                   vela::VLNode* disabled, vela::VLObject* owner, std::function<void()> onTap);
    using VLMenuItemSprite::initWithNormalSprite;
    virtual bool initWithNormalSprite(const char* text, vela::VLNode* normal, vela::VLNode* selected,
                                      vela::VLNode* disabled, vela::VLObject* owner, std::function<void()> onTap);
};

// One small context menu at a time over the running scene: the items
// appended since the last menu, in a column centred on a point, with an
// optional picture behind. A touch on an item runs it and closes the menu;
// a touch anywhere else closes it and still reaches what lies below. The
// first item appended for a new menu closes the one shown. The manager
// holds the shown layer, so a view that leaves without hideMenu leaves
// nothing dangling. Main thread only.
//
//     PopupMenuManager* menus = PopupMenuManager::sharedPopupMenuManager();
//     menus->appendCustomMenuItem(DefaultMenuItem::create("", normal, pressed, nullptr, this, [this] { onReply(); }));
//     menus->showMenu(touchPoint);
//     menus->setBackground("ui/chat_view/menu_bg.png", touchPoint);
class PopupMenuManager : public vela::VLObject {
public:
    static PopupMenuManager* sharedPopupMenuManager();
    static void purgeSharedPopupMenuManager();
    ~PopupMenuManager() override;

    void appendCustomMenuItem(vela::VLMenuItem* item);
    void showMenu(const vela::VLPoint& point);
    void setBackground(const char* file, const vela::VLPoint& position);
    void hideMenu();

    void onTouchMenuItemHandler();
    void onTouchLayerHandler(vela::VLObject* layer);

    // The shown menu's layer, or null.
    PopupMenuLayer* currentLayer() const { return layer; }
    unsigned int itemCount() const;

private:
    PopupMenuManager();
    // Takes the shown layer off the scene and forgets it.
    void dropLayer();

    vela::VLArray* items = nullptr;   // retained
    PopupMenuLayer* layer = nullptr;  // retained while shown
};
