/*
 * Collects the parts of a prize as drop items and posts them as one drop notice. The add methods
 * only append, so their order is the order of the drop, and nothing shows until play.
 */
#include "model/proxy/PrizeDrop.h"

#include "model/PopupNotices.h"
#include "model/data/GoodsData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/activity.pb.h"

#include <climits>

namespace {

constexpr int kDropFall = 240;

}  // namespace

void PrizeDrop::add(PopupNotices::DropItem::Kind kind, int amount)
{
    if (amount >= 1) {
        PopupNotices::DropItem item;
        item.kind = kind;
        item.count = amount;
        // Name, icon and quality keep their defaults; the kind alone tells what this part is.
        dropItems.push_back(item);
    }
}

void PrizeDrop::addGoods(int templateId, int count)
{
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
    if (goods) {
        addGoods(goods->name(), goods->resource() + ".png", count, goods->quality());
    }
}

void PrizeDrop::addGoods(const std::string& name, const std::string& iconFile, int count, int quality)
{
    if (count >= 1) {
        // The braces fill DropItem by position, so the values must follow the order of its fields.
        dropItems.push_back({PopupNotices::DropItem::GOODS, count, name, iconFile, quality});
    }
}

void PrizeDrop::addPrize(const pb::PrizeDef& prize, bool withArenaExperience)
{
    add(PopupNotices::DropItem::EXPERIENCE, prize.prizeexp());
    add(PopupNotices::DropItem::GOLD, prize.prizegold());
    add(PopupNotices::DropItem::MONEY, prize.prizemoney());
    add(PopupNotices::DropItem::ACTION_POWER, prize.prizeactionpoint());
    if (withArenaExperience) {
        add(PopupNotices::DropItem::RANK_SPORTS_EXPERIENCE, prize.prizeranksportsexp());
    }
    for (const pb::PrizeDef::PrizeGoodsItem& goods : prize.prizegoodsitems()) {
        addGoods(goods.templateid(), goods.count());
    }
}

// Copies the queue and leaves it in place, so a second call drops the same parts again. With a
// visible size of 960 by 640 and a rise of 50, the drop starts at (480, 370).
void PrizeDrop::play(float rise) const
{
    PopupNotices::ItemDrop drop{dropItems, ProxyReplies::visibleCentre(), kDropFall, INT_MIN};
    drop.from.y += rise;
    PopupNotices::kShowDropItems.post(&drop);
}
