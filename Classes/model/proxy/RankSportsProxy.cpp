/*
 * Runs the arena between the views and the server: a send method checks what the client can know,
 * such as score, money or the time since the last request, and the matching handler applies the
 * reply and posts an ArenaNotices notification or shows an alert. The counts of fights live in the
 * shared character record of PlayerInfoData, not here, while the opponents, the shop items and the
 * fight log are held by the proxy. Since init loads the log by character id, the character record
 * must be filled before it runs. Score and money checks here merely spare a request; the server's
 * result code can still refuse the purchase.
 */
#include "model/proxy/RankSportsProxy.h"

#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ArenaNotices.h"
#include "model/ModelViews.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

namespace {

// The least seconds between two refreshes of the VS players.
constexpr int kVSPlayersRefreshSeconds = 2;

// The writable character record shared with the other users of PlayerInfoData; a change made
// through it is seen by the next getCharDef call.
pb::CharDef& character()
{
    return *PlayerInfoData::getInstance()->mutableCharDef();
}

}  // namespace

void RankSportsProxy::init()
{
    // The assignment replaces the subscriptions of an earlier login instead of adding to them. It
    // comes before the shop request below, so that the handler is in place when the answer
    // arrives.
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::BUY_RANK_SPORTS_SHOP_ITEM, VL_CALLFUNCO_SELECTOR(RankSportsProxy::onBuyGoods)},
                  {pb::BUY_RANK_SPORTS_TIMES, VL_CALLFUNCO_SELECTOR(RankSportsProxy::onBuyRankSportsTimes)},
                  {pb::GET_RANK_SPORTS_VS_PLAYERS, VL_CALLFUNCO_SELECTOR(RankSportsProxy::onGetVSPlayers)},
                  {pb::RANK_SPORTS_LOG, VL_CALLFUNCO_SELECTOR(RankSportsProxy::onRankSportsLog)},
                  {pb::SPORTS_SHOP_ITEMS, VL_CALLFUNCO_SELECTOR(RankSportsProxy::onSportsShopItem)},
                  {pb::BUY_SPORTS_SHOP_ITEM, VL_CALLFUNCO_SELECTOR(RankSportsProxy::onBuySportsShopItem)},
              });
    // 0 means that no opponents were asked for since this login, which lets the next
    // sendGetVSPlayers call through whatever its argument.
    lastVSPlayersRequestTime = 0;
    // The log is the logged-in character's and replaces any other held.
    fightLog.load(PlayerInfoData::getInstance()->getCharDef().charid());
    sendGetSportsShopItem();
}

// The stamp also moves when a view opening sends nothing. After init, a call with 1 at second 1000
// sends; a call with 1 at 1005 sends nothing but sets the stamp to 1005; a refresh with 0 at 1006
// is then 1 second after it and gets the tip, and one at 1007 sends again.
void RankSportsProxy::sendGetVSPlayers(int onlyFirstTime)
{
    const int now = TimeData::getInstance()->getNowTimeStamp();
    if (lastVSPlayersRequestTime == 0) {
        lastVSPlayersRequestTime = now;
        NetConnection::getInstance()->sendMessage(pb::GET_RANK_SPORTS_VS_PLAYERS);
    } else if (now - lastVSPlayersRequestTime >= kVSPlayersRefreshSeconds) {
        lastVSPlayersRequestTime = now;
        if (onlyFirstTime == 0) {
            NetConnection::getInstance()->sendMessage(pb::GET_RANK_SPORTS_VS_PLAYERS);
        }
    } else if (onlyFirstTime == 0) {
        ProxyReplies::showAlertOf("SPORTS_SPEED_TIPS");
    }
}

void RankSportsProxy::sendBuyRankShopGoods(int shopItemId, int count, int needScore)
{
    // needScore is compared as passed in, and count is not multiplied into it here. A score equal
    // to needScore is enough.
    if (PlayerInfoData::getInstance()->getCharDef().ranksportsexp() < needScore) {
        ProxyReplies::showAlertOf("LACK_RANK_SPORTS_SCORE");
        return;
    }
    pb::msg_buyRankSportsShopItemReq request;
    request.set_shopitemid(shopItemId);
    request.set_shopitemcount(count);
    NetConnection::getInstance()->sendMessage(pb::BUY_RANK_SPORTS_SHOP_ITEM, request);
}

void RankSportsProxy::sendBuySportsShopGoods(int shopItemId)
{
    // The score is checked against the held item list. An id that is not in it skips the check and
    // is still sent, which leaves the answer to the server.
    for (const pb::SportsShopItemDef& item : sportsShopItems) {
        if (item.itemid() == shopItemId) {
            if (PlayerInfoData::getInstance()->getCharDef().ranksportsexp() < item.needscore()) {
                ProxyReplies::showAlertOf("LACK_RANK_SPORTS_SCORE");
                return;
            }
            break;
        }
    }
    pb::msg_buySportsShopItemReq request;
    request.set_shopitemid(shopItemId);
    NetConnection::getInstance()->sendMessage(pb::BUY_SPORTS_SHOP_ITEM, request);
}

void RankSportsProxy::sendGetSportsShopItem()
{
    NetConnection::getInstance()->sendMessage(pb::SPORTS_SHOP_ITEMS);
}

void RankSportsProxy::sendReloadShopItem()
{
    NetConnection::getInstance()->sendMessage(pb::RELOAD_SPORTS_SHOP);
}

void RankSportsProxy::sendReloadShopItemUseScore()
{
    NetConnection::getInstance()->sendMessage(pb::RELOAD_SPORTS_SHOP_USE_MONEY);
}

// The price grows with the purchases already counted in the character record: with 2 bought and a
// configured unit of 10, the next costs (2 + 1) * 10 = 30.
int RankSportsProxy::nextFightsPrice()
{
    return (PlayerInfoData::getInstance()->getCharDef().buyranksportstimes() + 1) *
           ConfigManager::getInstance()->buyRankSportsTimesConsumeMoney;
}

void RankSportsProxy::sendBuyRankSportsTimes()
{
    // The box shows the price and the purchases left: a level that allows 5 with 2 already bought
    // shows 3. Nothing is sent from here; the request waits for the handler passed to the box.
    const pb::CharDef& charDef = PlayerInfoData::getInstance()->getCharDef();
    const pb::VIPLevelConfigDef* vip = CPlayerProxy::getInstance()->getVipConfig(charDef.viplevel());
    // Without a configuration for the level, no purchase is left.
    const int left = (vip ? vip->buyranksportstimes() : 0) - charDef.buyranksportstimes();
    ModelViews::current().showConfirmBox(
        LanguageManager::translate("BUY_RANK_SPORTS_TIMES_CONFIRM_0", nextFightsPrice(), left), this,
        confirmBoxMember(this, CONFIRM_BOX_SELECTOR(RankSportsProxy::onConfirmBuyRankSportsTimesHandler)));
}

void RankSportsProxy::onConfirmBuyRankSportsTimesHandler(vela::VLObject*, ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM) {
        return;
    }
    // The price is worked out again instead of being kept from the box, so the check uses the
    // character record as it is at the moment of confirming.
    if (PlayerInfoData::getInstance()->getCharDef().money() < nextFightsPrice()) {
        ProxyReplies::showAlertOf("LACK_MONEY");
        return;
    }
    pb::msg_buyRankSportsTimesReq request;
    // The number of fights asked for comes from the configuration; the counts in the character
    // record change when the server answers, not here.
    request.set_times(ConfigManager::getInstance()->buyRankSportsTimes);
    NetConnection::getInstance()->sendMessage(pb::BUY_RANK_SPORTS_TIMES, request);
}

void RankSportsProxy::onGotoVipViewHandler(vela::VLObject*, ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
    }
}

int RankSportsProxy::getRemainRankSportsTimes() const
{
    return PlayerInfoData::getInstance()->getCharDef().remainranksportstimes();
}

void RankSportsProxy::consumeRankSportsTimes()
{
    // The count is lowered locally without a message to the server. The check keeps it from going
    // below 0 when it is called with no fights left.
    if (character().remainranksportstimes() > 0) {
        character().set_remainranksportstimes(character().remainranksportstimes() - 1);
    }
}

int RankSportsProxy::getPlayerRank(const std::string& charId) const
{
    for (const pb::RankPlayerDef& player : rankSportsPlayers) {
        if (player.charid() == charId) {
            return player.rank();
        }
    }
    return 0;
}

// Name and rank are taken from the opponents held now, so the win must be logged before another VS
// players reply replaces the list. The stamp is the client's view of the current time, unlike that
// of a pushed log entry, which brings its own.
void RankSportsProxy::addWinRecordLog(const std::string& charId)
{
    for (const pb::RankPlayerDef& player : rankSportsPlayers) {
        if (player.charid() == charId) {
            pb::RankSportsLogRecord record;
            record.set_charname(player.charname());
            record.set_order(player.rank());
            record.set_iswin(true);
            record.set_time(TimeData::getInstance()->getNowTimeStamp());
            fightLog.add(record);
            return;
        }
    }
    // No such opponent: the log is rewritten as it stands.
    fightLog.save();
}

void RankSportsProxy::onBuyGoods(vela::VLObject* object)
{
    pb::msg_buyRankSportsShopItemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyRankSportsShopItemRes")) {
        return;
    }
    // This reply changes no held data: the alert is its whole effect. A code without a case of its
    // own shows the general failure text.
    switch (reply.result()) {
    case pb::msg_buyRankSportsShopItemRes::SUCCEED:
        ProxyReplies::showAlertOf("GOODS_BUY_SUCCEED");
        break;
    case pb::msg_buyRankSportsShopItemRes::BAG_FULL:
        ProxyReplies::showAlertOf("BAG_FULL");
        break;
    case pb::msg_buyRankSportsShopItemRes::LACK_SCORE:
        ProxyReplies::showAlertOf("LACK_RANK_SPORTS_SCORE");
        break;
    default:
        ProxyReplies::showAlertOf("GOODS_BUY_FAILED");
        break;
    }
}

void RankSportsProxy::onBuyRankSportsTimes(vela::VLObject* object)
{
    pb::msg_buyRankSportsTimesRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyRankSportsTimesRes")) {
        return;
    }
    pb::CharDef& charDef = character();
    switch (reply.res()) {
    case pb::msg_buyRankSportsTimesRes::OK:
        // The two counters rise together by the number the server grants, not by the one
        // requested. With 1 fight left, 2 bought and a reply of 1, they become 2 and 3, so the
        // next price goes from 3 units to 4. An OK without times changes nothing and shows no
        // alert.
        if (reply.has_times()) {
            charDef.set_remainranksportstimes(charDef.remainranksportstimes() + reply.times());
            charDef.set_buyranksportstimes(charDef.buyranksportstimes() + reply.times());
            ProxyReplies::showAlertOf("BUY_RANK_SUCCESS");
        }
        break;
    case pb::msg_buyRankSportsTimesRes::LACK_MONEY:
        ProxyReplies::showAlertOf("LACK_MONEY");
        break;
    case pb::msg_buyRankSportsTimesRes::BUY_COUNT_LIMIT:
        ProxyReplies::showAlertOf("BUY_COUNT_LIMIT");
        // At the top VIP level there is no higher one to offer, so the box gets no handler, and
        // the method returns without the notification; the counts did not change on this path.
        // Below that level, confirming the box leads to the VIP view.
        if (charDef.viplevel() == ConfigManager::getInstance()->VipMaxLevel) {
            ModelViews::current().showConfirmBox(LanguageManager::translate("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT_PRE"),
                                                 this, nullptr);
            return;
        }
        ModelViews::current().showConfirmBox(
            LanguageManager::translate("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT"), this,
            confirmBoxMember(this, CONFIRM_BOX_SELECTOR(RankSportsProxy::onGotoVipViewHandler)));
        break;
    default:
        ProxyReplies::showAlertOf("BUY_FAILED");
        break;
    }
    ArenaNotices::kUpdateRemainTimes.post();
}

void RankSportsProxy::onGetVSPlayers(vela::VLObject* object)
{
    pb::msg_rankSportsVSPlayers reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_rankSportsVSPlayers")) {
        return;
    }
    // The entries are copied out of the reply because it ends with this method. Observers get a
    // pointer to the member vector, the same one getRankSportsPlayers returns, so its contents
    // change under anyone who keeps it when the next reply comes.
    rankSportsPlayers.assign(reply.players().begin(), reply.players().end());
    ArenaNotices::kGetVSPlayers.post(&rankSportsPlayers);
}

void RankSportsProxy::onRankSportsLog(vela::VLObject* object)
{
    pb::msg_rankSportsLog push;
    if (!ProxyReplies::parseReply(object, push, "msg_rankSportsLog")) {
        return;
    }
    // A pushed entry is recorded as not won; the wins come in through addWinRecordLog. The log is
    // updated before the notification, so an observer that reads getLogRecords finds the new
    // entry. The pointer posted is to the local message and must not be kept.
    pb::RankSportsLogRecord record;
    record.set_charname(push.charname());
    record.set_order(push.order());
    record.set_iswin(false);
    record.set_time(push.time());
    fightLog.add(record);
    ArenaNotices::kNewLog.post(&push);
}

void RankSportsProxy::onSportsShopItem(vela::VLObject* object)
{
    pb::msg_sportsShopItemsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_sportsShopItemsRes")) {
        return;
    }
    // The whole list is replaced, including the sold marks set by onBuySportsShopItem, so from
    // here on the marks are those the server sent.
    sportsShopItems.assign(reply.items().begin(), reply.items().end());
    ArenaNotices::kShopItemUpdate.post();
}

void RankSportsProxy::onBuySportsShopItem(vela::VLObject* object)
{
    pb::msg_buySportsShopItemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buySportsShopItemRes")) {
        return;
    }
    // SUCCEED has no row because it is handled apart below. A code that is neither SUCCEED nor in
    // the table ends the method without an alert.
    static constexpr ProxyReplies::ResultAlert kAlerts[] = {
        {pb::msg_buySportsShopItemRes::BAG_FULL, "BAG_FULL"},
        {pb::msg_buySportsShopItemRes::ITEM_NOT_EXIST, "SHOP_ITEM_NOT_EXIST"},
        {pb::msg_buySportsShopItemRes::LACK_SCORE, "LACK_RANK_SPORTS_SCORE"},
        {pb::msg_buySportsShopItemRes::FAILED, "GOODS_BUY_FAILED"},
    };
    if (reply.result() != pb::msg_buySportsShopItemRes::SUCCEED) {
        ProxyReplies::alertResult(kAlerts, reply.result());
        return;
    }
    ProxyReplies::showAlertOf("GOODS_BUY_SUCCEED");
    // The bought item is marked as sold in the held list, which saves asking for the shop again.
    // Without an id in the reply no item is marked, but the alert and the update notification
    // still go out.
    for (pb::SportsShopItemDef& item : sportsShopItems) {
        if (reply.has_shopitemid() && item.itemid() == reply.shopitemid()) {
            item.set_issell(true);
            break;
        }
    }
    ArenaNotices::kShopItemUpdate.post();
}
