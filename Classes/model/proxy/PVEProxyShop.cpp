// The star shop of PVEProxy: its tiers, its goods, purchases, refreshes and
// the level that the stars gained open.
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

// Sends the offer as the player saw it, with the price in the request. A price of 0 or less leaves
// its field unset: for a count of 2 at moneyPrice 0 and goldPrice 30, only goldprice is filled.
// The goods stay untouched here; onBuyPVEShopItem marks them once the server agrees.
void PVEProxy::sendBuyPveShopGoods(int templateId, int count, int moneyPrice, int goldPrice)
{
    pb::msg_buyPveShopItemsReq request;
    request.set_templateid(templateId);
    request.set_count(count);
    if (moneyPrice > 0) {
        request.set_moneyprice(moneyPrice);
    }
    if (goldPrice > 0) {
        request.set_goldprice(goldPrice);
    }
    NetConnection::getInstance()->sendMessage(pb::BUY_PVE_SHOP_ITEMS, request);
}

void PVEProxy::sendMoneyRefurbish()
{
    NetConnection::getInstance()->sendMessage(pb::RELOAD_PVE_SHOP_USE_MONEY);
}

void PVEProxy::sendHourRefurbish()
{
    NetConnection::getInstance()->sendMessage(pb::RELOAD_PVE_SHOP);
    // Consumed by the next goods list that parses in onPVEShopItems. sendMoneyRefurbish does not
    // set it, so a paid refresh alone never marks the goods as new.
    hourReloadPending = true;
}

// Takes the highest tier whose star need is met, or 0 when none is. With tiers 1, 2 and 3 needing
// 0, 30 and 60 stars, 45 stars give 2. The call also updates the remembered level, so it is not a
// plain getter.
int PVEProxy::getStarShopLevel()
{
    const int stars = PVEData::getInstance()->getCurrentGainedStarCount();
    int level = 0;
    for (const auto& [key, tier] : shopConfigs) {
        if (tier.needstarcount() <= stars && tier.level() >= level) {
            level = tier.level();
        }
    }
    // A remembered 0 means no level is known yet, so the first one is stored without reporting a
    // change; going from 2 to 3 later raises shopLevelChanged.
    if (rememberedShopLevel == 0) {
        rememberedShopLevel = level;
    } else if (rememberedShopLevel != level) {
        shopLevelChanged = true;
        rememberedShopLevel = level;
    }
    return level;
}

// Falls back to the last tier when no next one exists: with tiers 1 to 3 at level 3, the search
// for 4 misses and tier 3 comes back. Null only without tiers. The pointer leads into shopConfigs.
const pb::PveShopConfigDef* PVEProxy::getNextLevelConfig()
{
    const auto next = shopConfigs.find(getStarShopLevel() + 1);
    if (next != shopConfigs.end()) {
        return &next->second;
    }
    return shopConfigs.empty() ? nullptr : &shopConfigs.rbegin()->second;
}

void PVEProxy::onGetPVEShopConfigs(vela::VLObject* object)
{
    pb::msg_pveShopConfigs reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_pveShopConfigs")) {
        return;
    }
    shopReloadPrice = reply.reloadneedmoney();
    for (const pb::PveShopConfigDef& tier : reply.configs()) {
        shopConfigs[tier.level()] = tier;
    }
}

void PVEProxy::onPVEShopItems(vela::VLObject* object)
{
    pb::msg_pveShopItems reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_pveShopItems")) {
        return;
    }
    shopItems.assign(reply.items().begin(), reply.items().end());
    PveNotices::kUpdateShopItem.post();
    // Marked after the post: its observers see the mark the goods had before.
    if (hourReloadPending) {
        newShopItems = true;
        hourReloadPending = false;
    }
}

void PVEProxy::onBuyPVEShopItem(vela::VLObject* object)
{
    pb::msg_buyPveShopItemsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyPveShopItemsRes")) {
        return;
    }
    static constexpr ProxyReplies::ResultAlert kAlerts[] = {
        {pb::msg_buyPveShopItemsRes::FAILED, "BUY_PVE_SHOP_FAILED"},
        {pb::msg_buyPveShopItemsRes::LACK_GOLD, "LACK_GOLD"},
        {pb::msg_buyPveShopItemsRes::LACK_MONEY, "LACK_MONEY"},
        {pb::msg_buyPveShopItemsRes::BAG_FULL, "BAG_FULL"},
    };
    if (reply.res() != pb::msg_buyPveShopItemsRes::OK) {
        ProxyReplies::alertResult(kAlerts, reply.res());
        return;
    }
    for (pb::PveShopItemDef& item : shopItems) {
        // The has_ checks matter: an unset price reads as 0 and would otherwise match goods that
        // have no price in that currency.
        const bool samePrice = (reply.has_goldprice() && reply.goldprice() == item.goldprice()) ||
                               (reply.has_moneyprice() && reply.moneyprice() == item.moneyprice());
        if (!item.issell() && item.templateid() == reply.templateid() && item.count() == reply.count() && samePrice) {
            item.set_issell(true);
            // The reply names no slot, so one purchase marks one offer. Of two identical offers
            // the first is marked now, and the issell test leads the next purchase to the second.
            break;
        }
    }
    PveNotices::kBuyStarShopGoodsSucceed.post();
}
