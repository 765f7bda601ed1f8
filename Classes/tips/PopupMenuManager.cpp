/*
 * Gathers menu items in one shared manager and shows them as a column over the running scene.
 * showMenu puts the items into an ExtendMenu on a new PopupMenuLayer; setBackground works only
 * after that, as it adds its picture to that layer. The menu, once a touch has ended, and the
 * layer, when a touch begins on it, both call back into the manager, which drops the layer and
 * empties the item list.
 */
#include "tips/PopupMenuManager.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <climits>

using namespace vela;

namespace {

PopupMenuManager* sharedManager = nullptr;

}  // namespace

// ---- PopupMenuLayer ----

PopupMenuLayer* PopupMenuLayer::create(VLObject* owner, std::function<void(VLObject*)> onTouch)
{
    return vlCreate<PopupMenuLayer>(owner, std::move(onTouch));
}

bool PopupMenuLayer::init(VLObject* owner, std::function<void(VLObject*)> onTouch)
{
    // Drawn over every view, it hears a touch before them (ViewDepths), and passes it on.
    if (!BaseTouchLayer::init(ViewDepths::kTips.touchPriority)) {
        return false;
    }
    touchListener = ViewCallback<void(VLObject*)>(owner, std::move(onTouch));
    return true;
}

bool PopupMenuLayer::vlTouchBegan(VLTouch*, VLEvent*)
{
    // The listener may take this layer off the scene, so nothing of the layer is used after the
    // call.
    touchListener.send(this, this);
    return false;
}

// ---- ExtendMenu ----

void ExtendMenu::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    // The item's function or afterTouch can drop the layer that owns this menu, which would free
    // the menu while this method still runs.
    VLKeepAlive alive(this);
    // The item has to run first: afterTouch empties the item list and takes the menu down.
    VLMenu::vlTouchEnded(touch, event);
    afterTouch.send(this);
}

// ---- DefaultMenuItem ----

DefaultMenuItem* DefaultMenuItem::create(const char* text, VLNode* normal, VLNode* selected, VLNode* disabled,
                                         VLObject* owner, std::function<void()> onTap)
{
    auto* item = new DefaultMenuItem();
    return vlAutoreleasedIfInit(item,
                                item->initWithNormalSprite(text, normal, selected, disabled, owner, std::move(onTap)));
}

bool DefaultMenuItem::initWithNormalSprite(const char* text, VLNode* normal, VLNode* selected, VLNode* disabled,
                                           VLObject* owner, std::function<void()> onTap)
{
    if (!VLMenuItemSprite::initWithNormalSprite(normal, selected, disabled, nullptr, nullptr)) {
        return false;
    }
    setTapListener(owner, [onTap = std::move(onTap)](VLObject*) { onTap(); });
    ui::Label* label = ui::Label::create();
    label->setFontSize(24);
    label->setText(text ? text : "");
    // Half the item's own size centres the label: an item of 120 by 40 puts it at (60, 20).
    const VLSize size = getContentSize();
    label->setPosition(VLPoint(size.width / 2, size.height / 2));
    addChild(label);
    return true;
}

// ---- PopupMenuManager ----

PopupMenuManager* PopupMenuManager::sharedPopupMenuManager()
{
    if (!sharedManager) {
        sharedManager = new PopupMenuManager();
    }
    return sharedManager;
}

void PopupMenuManager::purgeSharedPopupMenuManager()
{
    if (sharedManager) {
        // The menu goes first because its callbacks point at the manager without retaining it.
        sharedManager->hideMenu();
        sharedManager->release();
        sharedManager = nullptr;
    }
}

PopupMenuManager::PopupMenuManager()
{
    vlSetRetained(items, VLArray::create());
}

PopupMenuManager::~PopupMenuManager()
{
    vlReleaseNull(layer);
    vlReleaseNull(items);
}

unsigned int PopupMenuManager::itemCount() const
{
    return items->count();
}

void PopupMenuManager::appendCustomMenuItem(VLMenuItem* item)
{
    // Appending to a shown menu starts a new one: with two items on screen, a third closes them
    // and leaves a count of 1. A null item closes the menu too, but adds nothing.
    if (layer && layer->getParent()) {
        hideMenu();
    }
    if (item) {
        items->addObject(item);
    }
}

void PopupMenuManager::showMenu(const VLPoint& point)
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_IF(!scene, , "no running scene for the menu");
    // A menu still shown gives way whole, its items with it.
    dropLayer();
    // A node can have one parent, and items shown before may still sit in their earlier menu.
    for (VLObject* item : *items) {
        static_cast<VLNode*>(item)->removeFromParent();
    }
    auto* menu = new ExtendMenu(this, [this] { onTouchMenuItemHandler(); });
    if (!menu->initWithArray(items)) {
        menu->release();
        return;
    }
    menu->autorelease();
    // Its items answer before the layer under them, which closes the menu on any other touch.
    menu->setTouchPriority(ViewDepths::kTips.widgetPriority());
    menu->alignItemsVertically();
    menu->setPosition(point);
    vlSetRetained(layer, PopupMenuLayer::create(this, [this](VLObject* touched) { onTouchLayerHandler(touched); }));
    if (!layer) {
        return;
    }
    layer->addChild(menu);
    scene->addChild(layer, ViewDepths::kTips.zOrder);
}

void PopupMenuManager::setBackground(const char* file, const VLPoint& position)
{
    // The point is in world coordinates, hence the conversion; INT_MIN draws the picture under the
    // menu. A picture that can't be created leaves the menu as it is.
    if (!layer) {
        return;
    }
    if (VLSprite* background = VLSprite::create(file)) {
        background->setPosition(layer->convertToNodeSpace(position));
        layer->addChild(background, INT_MIN);
    }
}

void PopupMenuManager::hideMenu()
{
    dropLayer();
    items->removeAllObjects();
}

void PopupMenuManager::onTouchMenuItemHandler()
{
    hideMenu();
}

void PopupMenuManager::onTouchLayerHandler(VLObject* touched)
{
    items->removeAllObjects();
    if (auto* node = dynamic_cast<VLNode*>(touched); node && node != layer) {
        node->removeFromParent();
    }
    dropLayer();
}

void PopupMenuManager::dropLayer()
{
    if (!layer) {
        return;
    }
    // The field is cleared before the removal, so a call that comes back here meanwhile finds no
    // menu. The manager's reference keeps the layer alive until the last line.
    PopupMenuLayer* shown = layer;
    layer = nullptr;
    shown->removeFromParent();
    shown->release();
}
