/*
 * Shows one bag item in a reusable grid cell. setItemInfo lets the base class draw the item, then
 * records its id, the free count and the gift flag, while clearCell undoes this. Callers that
 * reuse a cell clear it first, because setItemInfo can return without touching it.
 */
#include "view/bag/BagCell.h"

#include "base/BaseRemindFlagDelegate.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"

using namespace vela;

namespace {
constexpr float kIconInset = 32;
constexpr float kRemindInsetX = 8;
constexpr float kRemindY = 28;
}  // namespace

BagCell::BagCell() = default;
// Defined here, where BaseRemindFlagDelegate is complete, as the unique_ptr needs that to delete
// it.
BagCell::~BagCell() = default;

bool BagCell::init(const char* background, int countOffsetX, int countOffsetY)
{
    if (!BaseItemCell::init(background, countOffsetX, countOffsetY)) {
        return false;
    }
    remind = std::make_unique<BaseRemindFlagDelegate>(static_cast<ui::Widget*>(this),
                                                      VLPoint(getSize().width / 2 - kRemindInsetX, kRemindY));
    setTouchEnabled(true);
    attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return true;
}

void BagCell::setResource(const char* file)
{
    BaseCell::setResource(file);
    if (VLNode* icon = getImage()) {
        const VLSize size = getSize();
        ViewManager::autoFit(icon, VLSize(size.width - kIconInset, size.height - kIconInset));
    }
}

void BagCell::setItemInfo(pb::CharacterGoodsItemDef* item)
{
    // With 5 pieces and 5 in use nothing is free to show; with 4 in use the free count is 1.
    if (!item || item->count() == item->usecount()) {
        return;
    }
    BaseItemCell::setItemInfo(item);
    shownItemId = item->itemid();
    setCountInfo(item->count() - item->usecount());
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(item->templateid());
    remind->showRemindFlag(goods && goods->secondtypeid() == pb::GIFT_BAG);
}

void BagCell::setCountInfo(int value)
{
    BaseItemCell::setCountInfo(value == 1 ? 0 : value);
}

void BagCell::clearCell()
{
    BaseItemCell::clearCell();
    shownItemId.clear();
    // The flag does not exist until init has got past the base class.
    if (remind) {
        remind->showRemindFlag(false);
    }
}

bool BagCell::isRemindShown() const
{
    return remind && remind->isRemindFlagVisible();
}
