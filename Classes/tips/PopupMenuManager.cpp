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

PopupMenuLayer* PopupMenuLayer::create(VLObject* target, SEL_MenuHandler member)
{
    return vlCreate<PopupMenuLayer>(target, member);
}

bool PopupMenuLayer::init(VLObject* listener, SEL_MenuHandler handler)
{
    if (!BaseTouchLayer::init(0)) {
        return false;
    }
    target = listener;
    member = handler;
    return true;
}

bool PopupMenuLayer::vlTouchBegan(VLTouch*, VLEvent*)
{
    if (target && member) {
        vlSendKeepingAlive(target, member, this);
    }
    return false;
}

// ---- ExtendMenu ----

void ExtendMenu::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    VLKeepAlive alive(this, target);
    VLMenu::vlTouchEnded(touch, event);
    if (target && member) {
        (target->*member)(this);
    }
}

// ---- DefaultMenuItem ----

DefaultMenuItem* DefaultMenuItem::create(const char* text, VLNode* normal, VLNode* selected, VLNode* disabled,
                                         VLObject* target, SEL_MenuHandler selector)
{
    auto* item = new DefaultMenuItem();
    return vlAutoreleasedIfInit(item, item->initWithNormalSprite(text, normal, selected, disabled, target, selector));
}

bool DefaultMenuItem::initWithNormalSprite(const char* text, VLNode* normal, VLNode* selected, VLNode* disabled,
                                           VLObject* target, SEL_MenuHandler selector)
{
    if (!VLMenuItemSprite::initWithNormalSprite(normal, selected, disabled, target, selector)) {
        return false;
    }
    ui::Label* label = ui::Label::create();
    label->setFontSize(24);
    label->setText(text ? text : "");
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
    for (VLObject* item : *items) {
        static_cast<VLNode*>(item)->removeFromParent();
    }
    auto* menu = new ExtendMenu(this, VL_MENU_SELECTOR(PopupMenuManager::onTouchMenuItemHandler));
    if (!menu->initWithArray(items)) {
        menu->release();
        return;
    }
    menu->autorelease();
    menu->alignItemsVertically();
    menu->setPosition(point);
    vlSetRetained(layer, PopupMenuLayer::create(this, VL_MENU_SELECTOR(PopupMenuManager::onTouchLayerHandler)));
    if (!layer) {
        return;
    }
    layer->addChild(menu);
    scene->addChild(layer, ViewDepths::kTips.zOrder);
}

void PopupMenuManager::setBackground(const char* file, const VLPoint& position)
{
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

void PopupMenuManager::onTouchMenuItemHandler(VLObject*)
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
    PopupMenuLayer* shown = layer;
    layer = nullptr;
    shown->removeFromParent();
    shown->release();
}
