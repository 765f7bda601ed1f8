/*
 * Draws a small touch icon that opens the star shop as its sibling. A touch goes to the group's
 * widgets first and then to the icon's own rectangle; a hit there sets pressed, which carries the
 * press from vlTouchBegan to vlTouchEnded. Both hand it to onTouchShopIco, which scales the
 * picture and creates the shop. Whether a shop is open is not stored but looked up by tag on the
 * parent each time.
 */
#include "view/pve/StarShopIco.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "touch_dispatcher/VLTouch.h"
#include "view/pve/PveViewNotices.h"
#include "view/pve/StarShopPanel.h"

#include <string>

using namespace vela;

bool CStarShopIco::init()
{
    if (!TouchGroup::init() || !loadLayout("ui/star_shop_ico.json") || !bind(picture, "BG") ||
        !bindIn(level, picture, "level_num_img")) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

float CStarShopIco::getContentW() const
{
    return layoutRoot() ? layoutRoot()->getSize().width : 0;
}

float CStarShopIco::getContentH() const
{
    return layoutRoot() ? layoutRoot()->getSize().height : 0;
}

void CStarShopIco::setLevel(unsigned shown)
{
    level->setStringValue(std::to_string(shown));
}

void CStarShopIco::newIcoVisible(bool show)
{
    // The animation is built at the first call that shows it, so hiding it before then costs
    // nothing. If creation fails, newGoods stays null and the next showing call tries again.
    if (!newGoods) {
        if (!show) {
            return;
        }
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "Animation/danew/danew.ExportJson");
        newGoods = extension::VLArmature::create("danew");
        if (!newGoods) {
            VLLog("CStarShopIco: no new-goods animation");
            return;
        }
        newGoods->setPosition(VLPoint(getContentW() / 2, getContentH() / 2));
        addChild(newGoods);
    }
    newGoods->setVisible(show);
    if (show) {
        newGoods->getAnimation()->playWithIndex(0);
    } else {
        newGoods->getAnimation()->stop();
    }
}

VLNode* CStarShopIco::openShop()
{
    VLNode* parent = getParent();
    // The cast gives null for a child that has the tag but is not a star shop.
    return parent ? dynamic_cast<CStarShopPanel*>(parent->getChildByTag(kShopTag)) : nullptr;
}

bool CStarShopIco::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    pressed = false;
    if (TouchGroup::vlTouchBegan(touch, event)) {
        return true;
    }
    // The touch is brought into the layout root's coordinates, where the icon's rectangle starts
    // at (0, 0).
    const VLPoint at = layoutRoot()->convertToNodeSpace(touch->getLocation());
    if (!VLRect(0, 0, getContentW(), getContentH()).containsPoint(at)) {
        return false;
    }
    pressed = true;
    onTouchShopIco(ui::TOUCH_EVENT_BEGAN);
    return true;
}

void CStarShopIco::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchEnded(touch, event);
    if (pressed) {
        // Cleared before the tap is handled, so one press opens the shop at most once.
        pressed = false;
        onTouchShopIco(ui::TOUCH_EVENT_ENDED);
    }
}

void CStarShopIco::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchCancelled(touch, event);
    pressed = false;
    onTouchShopIco(ui::TOUCH_EVENT_CANCELED);
}

void CStarShopIco::onTouchShopIco(ui::TouchEventType event)
{
    switch (event) {
    case ui::TOUCH_EVENT_BEGAN:
        // With the shop already open the tap will do nothing, so the picture does not grow either.
        if (!openShop()) {
            picture->setScale(kPressedScale);
        }
        break;
    case ui::TOUCH_EVENT_ENDED:
        picture->setScale(1.0f);
        if (!openShop() && getParent()) {
            if (CStarShopPanel* shop = CStarShopPanel::create()) {
                // Posted only once the shop exists, and before it joins the parent and its onEnter
                // can run.
                PveViewNotices::kShowPveStarShopView.post();
                shop->setTag(kShopTag);
                getParent()->addChild(shop, kShopZOrder);
            }
        }
        break;
    default:
        picture->setScale(1.0f);
        break;
    }
}
