/*
 * Keeps the client's copy of the boss-rush mode and trades messages with the server about it. A
 * login subscribes the reply handlers and asks for the starting state; after that each send method
 * has its checks and request here, and the matching handler stores the reply before or around
 * posting a notice. Tickets and used resets live in the shared character data, which the handlers
 * adjust themselves after a success. Starting a battle and buying goods raise a blocking view that
 * their handlers take down.
 */
#include "model/proxy/BattleModeProxy.h"

#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "model/BattleModeNotices.h"
#include "model/ModelViews.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <utility>

namespace {

// The last boss-rush map.
constexpr int kLastWarMap = 11;

// The shared character data itself, not a copy, so a change made through it is seen by every other
// reader.
pb::CharDef& character()
{
    return *PlayerInfoData::getInstance()->mutableCharDef();
}

}  // namespace

void CBattleModeProxy::init()
{
    // Assigned over the last login's subscriptions, which end: a later login adds none.
    replies = NetConnection::getInstance()->observeMessages(
        this,
        {
            {pb::GET_BOSS_RUSH_MODE_STATUS, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onGetBossRushModeStatus)},
            {pb::RESET_BOSS_RUSH_MODE, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onResetBossRushMode)},
            {pb::NOTIFY_BOSS_RUSH_BOX_AWARD, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onNotifyBossRushBoxAward)},
            {pb::GAIN_BOSS_RUSH_BOX_AWARD, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onGainBossRushBoxAward)},
            {pb::START_BOSS_RUSH_MODE, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onStartBossRushMode)},
            {pb::BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onBossRushShopRefurbish)},
            {pb::BUY_BOSS_RUSH_SHOP_GOODS, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onBuyBossRushGoods)},
            {pb::GET_BATTLE_ACHIEVEMENT_LIST, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onGetPlayerAchievement)},
            {pb::BUY_GENERAL_BATTLE_MODE_COUNT, VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onBuyGeneralBattleModeCount)},
            {pb::GENERAL_BATTLE_MODE_DAILY_RECORD_LIST,
             VL_CALLFUNCO_SELECTOR(CBattleModeProxy::onGeneralBattleModeDailyRecordList)},
        });
    // The first requests follow the subscriptions, so each reply finds its handler in place.
    sendGetGeneralBattleModeDailyRecordList();
    sendGetBossRushModeStatusMsg();
    sendBossRushShopRefurbishMsg(true);
    sendGetAchievements();
}

void CBattleModeProxy::sendGetBossRushModeStatusMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GET_BOSS_RUSH_MODE_STATUS);
}

void CBattleModeProxy::sendBossRushShopRefurbishMsg(bool isHourRefurbish)
{
    pb::msg_BossRushShopGoodsListRefurbishReq request;
    request.set_ishourrefurbish(isHourRefurbish);
    NetConnection::getInstance()->sendMessage(pb::BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH, request);
}

// Daily resets plus one for a high enough VIP level, less those used. With 1 a day, the extra from
// VIP 5, a player at VIP 6 and 1 used, 1 is left.
int CBattleModeProxy::getLeftBossRushResetCount() const
{
    const ConfigManager& settings = *ConfigManager::getInstance();
    const pb::CharDef& charDef = PlayerInfoData::getInstance()->getCharDef();
    int left = settings.bossRushDailyResetCount;
    // Compared as unsigned, so a negative setting becomes a huge number that no ordinary VIP level
    // reaches, and the extra reset is never given.
    if (static_cast<unsigned>(charDef.viplevel()) >= static_cast<unsigned>(settings.bossRushExtraResetVipLevel)) {
        ++left;
    }
    return left - charDef.dailybossrushresettimes();
}

// Shared by the check before sending and by the server's own refusal, so both show the same text.
void CBattleModeProxy::showResetLimit()
{
    ModelViews::current().showConfirmBox(LanguageManager::translate("BOSSRUSH_DAILY_RESET_COUNT_LIMIT", kResetVipLevel),
                                         nullptr, nullptr);
}

void CBattleModeProxy::sendResetBossRushModeMsg()
{
    // Spares a request that the known count already rules out. The server may still refuse, which
    // onResetBossRushMode handles.
    if (getLeftBossRushResetCount() < 1) {
        showResetLimit();
        return;
    }
    NetConnection::getInstance()->sendMessage(pb::RESET_BOSS_RUSH_MODE);
}

void CBattleModeProxy::sendGainBossRushBoxAwardMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GAIN_BOSS_RUSH_BOX_AWARD);
}

void CBattleModeProxy::sendStartBossRushModeMsg(const std::string& soldierId)
{
    pb::msg_StartBossRushModeReq request;
    // Without a soldier the request stands for the current war soldier.
    if (soldierId != curWarSoldierId) {
        request.set_soldierid(soldierId);
        // Remembered at once, without waiting for the reply; incBossRussSoldierWarCount books
        // battles on this id.
        curWarSoldierId = soldierId;
    }
    NetConnection::getInstance()->sendMessage(pb::START_BOSS_RUSH_MODE, request);
    ModelViews::current().showBlockingView();
}

void CBattleModeProxy::sendBuyBossRushGoodsMsg(int goodsId)
{
    // The ticket check uses the price in the local list. Goods not found there are still
    // requested, and the server's result decides.
    for (const pb::BossRushShopGoodsDef& goods : bossRushShopGoods) {
        if (goods.goodsid() == goodsId) {
            if (PlayerInfoData::getInstance()->getCharDef().bossrushticket() < goods.needbossrushticket()) {
                ProxyReplies::showAlertOf("LACK_BOSSRUSH_TICKET");
                return;
            }
            break;
        }
    }
    pb::msg_BuyBossRushShopGoodsReq request;
    request.set_goodsid(goodsId);
    NetConnection::getInstance()->sendMessage(pb::BUY_BOSS_RUSH_SHOP_GOODS, request);
    ModelViews::current().showBlockingView();
}

// Records a battle's outcome and reports it. A win on map 4 moves to map 5 with 0 soldiers; a win
// on map 11 stays on 11. A loss keeps the map and stores the soldiers passed in.
void CBattleModeProxy::setBossRushBattleResult(bool won, int bossSoldiers)
{
    if (won) {
        if (curWarMap < kLastWarMap) {
            ++curWarMap;
        }
        bossSoldiers = 0;
    }
    // A loss that left the count as it was changes nothing, so no message is sent; a win is always
    // reported.
    if (!won && curWarMapBossSoldiers == bossSoldiers) {
        return;
    }
    pb::msg_UpdateBossRushCitySoldiersReq request;
    request.set_curwarmap(curWarMap);
    request.set_curwarmapbosssoldiers(bossSoldiers);
    NetConnection::getInstance()->sendMessage(pb::UPDATE_BOSS_RUSH_CITY_SOLDIERS, request);
    curWarMapBossSoldiers = bossSoldiers;
}

// The pointer leads into the vector, so it is good only until the records are replaced, cleared or
// added to.
const pb::BossRushWarSoldierRecordDef* CBattleModeProxy::getBossRushWarSoldierRecord(const std::string& soldierId) const
{
    for (const pb::BossRushWarSoldierRecordDef& record : bossRushWarSoldierRecords) {
        if (record.soldierid() == soldierId) {
            return &record;
        }
    }
    return nullptr;
}

int CBattleModeProxy::getBossRushCurWarSoldierBattleCount(const std::string& soldierId) const
{
    const pb::BossRushWarSoldierRecordDef* record = getBossRushWarSoldierRecord(soldierId);
    // A soldier without a record has not fought yet, which reads as 0.
    return record ? record->warcount() : 0;
}

// Counts a battle for the current war soldier in the local records only; the first battle adds a
// record starting at 1.
void CBattleModeProxy::incBossRussSoldierWarCount()
{
    for (pb::BossRushWarSoldierRecordDef& record : bossRushWarSoldierRecords) {
        if (record.soldierid() == curWarSoldierId) {
            record.set_warcount(record.warcount() + 1);
            return;
        }
    }
    pb::BossRushWarSoldierRecordDef record;
    record.set_soldierid(curWarSoldierId);
    record.set_warcount(1);
    bossRushWarSoldierRecords.push_back(record);
}

// The hour must match exactly, so a caller that skips the configured hour gets no shop refresh for
// it.
void CBattleModeProxy::hourCheck(int hour)
{
    if (hour == ConfigManager::getInstance()->bossRushShopRefurbishTime) {
        sendBossRushShopRefurbishMsg(true);
    }
}

void CBattleModeProxy::onGetBossRushModeStatus(vela::VLObject* object)
{
    pb::msg_GetBossRushModeStatusRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_GetBossRushModeStatusRes")) {
        return;
    }
    // The reply replaces the whole local state, including battle counts made here since the last
    // one.
    curWarSoldierId = reply.curwarsoldierid();
    curWarMap = reply.curwarmap();
    curWarMapBossSoldiers = reply.curwarmapbosssoldiers();
    bossRushBoxAwards.assign(reply.awardlist().begin(), reply.awardlist().end());
    bossRushWarSoldierRecords.assign(reply.records().begin(), reply.records().end());
}

void CBattleModeProxy::onResetBossRushMode(vela::VLObject* object)
{
    pb::msg_ResetBossRushModeRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_ResetBossRushModeRes")) {
        return;
    }
    if (reply.result() == pb::msg_ResetBossRushModeRes::COUNT_LIMIT) {
        showResetLimit();
        return;
    }
    if (reply.result() != pb::msg_ResetBossRushModeRes::SUCCEED) {
        return;
    }
    // Mirrors the reset locally instead of asking for the status again: back to map 1, with no box
    // and no battle counts. The current war soldier is kept.
    curWarMap = 1;
    curWarMapBossSoldiers = 0;
    bossRushBoxAwards.clear();
    bossRushWarSoldierRecords.clear();
    // Counted before the notice, so an observer that asks for the resets left gets the lowered
    // number.
    character().set_dailybossrushresettimes(character().dailybossrushresettimes() + 1);
    BattleModeNotices::kResetBossRushSucceed.post();
}

void CBattleModeProxy::onNotifyBossRushBoxAward(vela::VLObject* object)
{
    pb::msg_NotifyBossRushBoxAwardRes reply;
    if (ProxyReplies::parseReply(object, reply, "msg_NotifyBossRushBoxAwardRes")) {
        // The new list replaces the waiting box and is not added to it; no notice is posted.
        bossRushBoxAwards.assign(reply.awardlist().begin(), reply.awardlist().end());
    }
}

void CBattleModeProxy::onGainBossRushBoxAward(vela::VLObject* object)
{
    pb::msg_GainBossRushBoxAwardRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_GainBossRushBoxAwardRes")) {
        return;
    }
    if (reply.result() == pb::msg_GainBossRushBoxAwardRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
        return;
    }
    if (reply.result() != pb::msg_GainBossRushBoxAwardRes::SUCCEED) {
        return;
    }
    // Must be summed before the list is moved away below. Awards of 5 tickets, none and 10 tickets
    // add 15.
    int tickets = 0;
    for (const pb::PD_GameAwardInfo& award : bossRushBoxAwards) {
        tickets += award.has_bossrushticket() ? award.bossrushticket() : 0;
    }
    character().set_bossrushticket(character().bossrushticket() + tickets);
    // Its observers still find the opened box waiting, and the box before as the last opened.
    BattleModeNotices::kGainBossRushAwardBoxSucceed.post();
    gainedBossRushBoxAwards = std::move(bossRushBoxAwards);
    // A moved-from vector has no promised content, so it is emptied explicitly to show that no box
    // waits.
    bossRushBoxAwards.clear();
}

void CBattleModeProxy::onStartBossRushMode(vela::VLObject* object)
{
    // Taken down before the reply is read, so a reply that fails to parse cannot leave the screen
    // blocked.
    ModelViews::current().hideBlockingView();
    pb::msg_StartBossRushModeRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_StartBossRushModeRes")) {
        return;
    }
    // Kept in a member because the notice passes its address; a local would be gone once this
    // handler returns.
    bossRushEnemy = reply.enemy();
    BattleModeNotices::kStartBossRushBattle.post(&bossRushEnemy);
}

void CBattleModeProxy::onBossRushShopRefurbish(vela::VLObject* object)
{
    pb::msg_BossRushShopGoodsListRefurbishRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_BossRushShopGoodsListRefurbishRes")) {
        return;
    }
    bossRushShopGoods.clear();
    for (const pb::BossRushShopGoodsDef& goods : reply.shopgoods()) {
        // Goods already sold are dropped when a list arrives, whereas goods bought later stay in
        // the list with their sold mark.
        if (!goods.issell()) {
            bossRushShopGoods.push_back(goods);
        }
    }
    BattleModeNotices::kUpdateBossRushShop.post();
}

void CBattleModeProxy::onBuyBossRushGoods(vela::VLObject* object)
{
    // Comes first for the same reason as in onStartBossRushMode: each early return below must
    // leave the screen usable.
    ModelViews::current().hideBlockingView();
    pb::msg_BuyBossRushShopGoodsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_BuyBossRushShopGoodsRes")) {
        return;
    }
    // Only a success goes on to pay. A full bag and missing tickets are explained to the player,
    // and other results end quietly.
    switch (reply.result()) {
    case pb::msg_BuyBossRushShopGoodsRes::SUCCEED:
        break;
    case pb::msg_BuyBossRushShopGoodsRes::BAG_FULL:
        ProxyReplies::showAlertOf("BAG_FULL");
        return;
    case pb::msg_BuyBossRushShopGoodsRes::LACK_TICKET:
        ProxyReplies::showAlertOf("LACK_BOSSRUSH_TICKET");
        return;
    default:
        return;
    }
    VL_RETURN_IF(!reply.has_goodsid(), , "a boss-rush purchase without its goods");
    // One good is bought: the first unsold one of the id pays its tickets, once.
    for (pb::BossRushShopGoodsDef& goods : bossRushShopGoods) {
        if (goods.goodsid() == reply.goodsid() && !goods.issell()) {
            character().set_bossrushticket(character().bossrushticket() - goods.needbossrushticket());
            // Marking the entry keeps it in the list, and a second purchase of the same id then
            // pays for the next unsold entry.
            goods.set_issell(true);
            break;
        }
    }
    // Posted after the tickets and the sold mark are set, so observers redraw from the new state.
    BattleModeNotices::kBuyBossRushGoodsSucceed.post();
}
