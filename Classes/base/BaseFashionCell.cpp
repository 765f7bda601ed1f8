/*
 * Decorates a goods cell according to the item it is given: setItemInfo lets the base class place
 * the icon, then reads the strengthen level and the expiry and adjusts tag, digits and icon to
 * them. Both init overloads build the decorations once through addTags, and later calls only show,
 * hide or refill the tag and digits. The expiry sprite alone is made on demand and dropped again.
 */
#include "base/BaseFashionCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/VLColorUtil.h"

#include <climits>
#include <string>

using namespace vela;

bool BaseFashionCell::init(const char* background)
{
    if (!BaseTipsItemCell::init(background)) {
        return false;
    }
    addTags(this);
    return true;
}

bool BaseFashionCell::init(ui::Widget* wrapped)
{
    if (!BaseTipsItemCell::init(wrapped)) {
        return false;
    }
    addTags(getBackground());
    return true;
}

void BaseFashionCell::addTags(ui::Widget* parent)
{
    expired = false;
    locked = false;
    level = 0;
    // Attached at order 0, under the tag and digits at INT_MAX; the null names keep the frame's
    // default pictures.
    attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    tag = ui::ImageView::create();
    tag->loadTexture(kStrengthenTag);
    tag->setPosition(VLPoint(-38, 38));
    digits = ui::LabelAtlas::create();
    digits->setProperty("0", kStrengthenDigits, 28, 36, "0");
    digits->setAnchorPoint(VLPoint(0, 0.5f));
    digits->setScale(0.8f);
    digits->setPosition(VLPoint(-30, 36));
    parent->addChild(tag, INT_MAX);
    parent->addChild(digits, INT_MAX);
    showLevel(false);
}

void BaseFashionCell::showLevel(bool shown)
{
    tag->setVisible(shown);
    digits->setVisible(shown);
}

void BaseFashionCell::setItemInfo(pb::CharacterGoodsItemDef* item)
{
    BaseTipsItemCell::setItemInfo(item);
    if (!item) {
        return;
    }
    level = GoodsData::getInstance()->getCharacterGoodsPropertyValue("StrengthenLevel", item);
    // Level 0 leaves the old digits in the label but hides it; level 7 writes "7" and shows both
    // parts.
    if (level >= 1) {
        digits->setStringValue(std::to_string(level));
    }
    showLevel(level >= 1);
    expired = GoodsData::isGoodsExpired(item);
    VLNode* icon = getImage();
    if (expired) {
        if (!expiry) {
            expiry = VLSprite::create(kExpireTag);
            if (expiry) {
                getBackground()->addNode(expiry, INT_MAX);
            }
        }
        if (icon) {
            VLColorUtil::addGray(icon, false);
        }
    } else {
        dropExpireTag();
        if (icon) {
            VLColorUtil::removeGray(icon, false);
        }
    }
}

void BaseFashionCell::setTemplateInfo(pb::GoodsTemplateDef* goods)
{
    BaseTipsItemCell::setTemplateInfo(goods);
    if (VLNode* icon = getImage()) {
        // Refits the icon to a fixed box, whatever size the cell has.
        ViewManager::autoFit(icon, VLSize(kIconSide, kIconSide));
    }
}

void BaseFashionCell::lockCell(bool lock)
{
    locked = lock;
    // The flag changes even when the background is a wrapped widget that is no image view and so
    // keeps its look.
    setBackground(lock ? kLockedBackground : kBackground);
}

void BaseFashionCell::clearCell()
{
    BaseTipsItemCell::clearCell();
    digits->setStringValue("0");
    showLevel(false);
    // Unlocking also loads kBackground, so a cleared cell shows that picture even if it was made
    // from another file.
    lockCell(false);
    dropExpireTag();
}

void BaseFashionCell::dropExpireTag()
{
    if (expiry && expiry->getParent()) {
        expiry->removeFromParent();
    }
    expiry = nullptr;
}
