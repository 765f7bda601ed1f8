/*
 * Sends the single-player requests and turns the replies into changes of PVEData and of the
 * character record. init() ties message ids to handlers; a typical handler parses the reply, stops
 * if that fails, updates the data and only then posts a PveNotices notification, so listeners read
 * the new values. Replies that carry little more than a result are completed from local state,
 * such as the sweep fields kept at sending or the character's own counters. Senders that put up
 * the blocking view depend on their reply handler to take it down.
 */
#include "model/proxy/PVEProxy.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/ProxyReplies.h"
#include "model/proxy/ServerDay.h"
#include "pb/battle.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

// The mystery award battle stays open for an hour after its activation.
constexpr int64_t kMysteryBattleSeconds = 3600;
// Free entries of the live mode a day.
constexpr int kFreeLiveModeEntries = 2;
// Star-prize drops land this far below the centre.
constexpr int kDropFall = 40;

// Returns the shared record itself, not a copy: a write through the reference changes what other
// readers of PlayerInfoData see, also when it is made from a const method here.
pb::CharDef& character()
{
    return *PlayerInfoData::getInstance()->mutableCharDef();
}

}  // namespace

void PVEProxy::init()
{
    // Assigned over the last login's subscriptions, which end: a later login adds none.
    replies = NetConnection::getInstance()->observeMessages(
        this,
        {
            {pb::PVE_MAPS, VL_CALLFUNCO_SELECTOR(PVEProxy::onGetPVEMapListRes)},
            {pb::PVE_PASS_RECORDS, VL_CALLFUNCO_SELECTOR(PVEProxy::onGetSectionPassRecord)},
            {pb::PVE_BATTLE_RECORDS, VL_CALLFUNCO_SELECTOR(PVEProxy::onGetBattleRecord)},
            {pb::PVE_SHOP_CONFIGS, VL_CALLFUNCO_SELECTOR(PVEProxy::onGetPVEShopConfigs)},
            {pb::PVE_SHOP_ITEMS, VL_CALLFUNCO_SELECTOR(PVEProxy::onPVEShopItems)},
            {pb::BUY_PVE_SHOP_ITEMS, VL_CALLFUNCO_SELECTOR(PVEProxy::onBuyPVEShopItem)},
            {pb::REQUEST_FRIEND_PASS_RECORDS, VL_CALLFUNCO_SELECTOR(PVEProxy::onRequestFriendPassRecords)},
            {pb::START_TOWER_BATTLEFIELD_RAIDS, VL_CALLFUNCO_SELECTOR(PVEProxy::onStartTowerBattlefieldRaids)},
            {pb::START_BATTLEFIELD_RAIDS, VL_CALLFUNCO_SELECTOR(PVEProxy::onStartBattlefieldRaids)},
            {pb::RESET_PVE_BATTLE_TIMES, VL_CALLFUNCO_SELECTOR(PVEProxy::onSendResetBattleTimes)},
            {pb::ACTIVATION_MYSTERY_AWARD_BATTLE, VL_CALLFUNCO_SELECTOR(PVEProxy::onActivationMysteryAwardBattle)},
            {pb::BUY_CORPSE_BATTLE_TIMES, VL_CALLFUNCO_SELECTOR(PVEProxy::onBuyCorpseBattleCount)},
            {pb::GAIN_PVE_STAR_PRIZE, VL_CALLFUNCO_SELECTOR(PVEProxy::onGainPveStarPrize)},
            {pb::BUY_LIVE_MODE_TIMES, VL_CALLFUNCO_SELECTOR(PVEProxy::onBuyLiveModeCount)},
        });
    // Sent after the handlers are registered, so that the replies find an observer. These four
    // requests carry no body.
    for (int id : {pb::PVE_PASS_RECORDS, pb::PVE_BATTLE_RECORDS, pb::PVE_SHOP_CONFIGS, pb::PVE_SHOP_ITEMS}) {
        NetConnection::getInstance()->sendMessage(id);
    }
    // Raised again at each login, so that the first long list of pass records is treated as old
    // progress and not as sections just won.
    firstPassRecordsPending = true;
}

void PVEProxy::sendRequestFriendPassRecords(int chapter)
{
    pb::msg_requestFriendPassRecordsReq request;
    request.set_chapter(chapter);
    NetConnection::getInstance()->sendMessage(pb::REQUEST_FRIEND_PASS_RECORDS, request);
}

void PVEProxy::sendStartBattlefieldRaids(int chapter, int section, int totalCount)
{
    vela::VLLog("PVEProxy::sendStartBattlefieldRaids---->chapter:%d section:%d totalCount:%d", chapter, section,
                totalCount);
    pb::msg_StartBattlefieldRaidsReq request;
    request.set_chapter(chapter);
    request.set_section(section);
    request.set_totalcount(totalCount);
    // The count, chapter and section are kept because onStartBattlefieldRaids takes only the
    // result and the total from the reply. There is one set of fields, so the latest request is
    // the one a reply is counted against.
    raidsAsked = totalCount;
    raidsChapter = chapter;
    raidsSection = section;
    NetConnection::getInstance()->sendMessage(pb::START_BATTLEFIELD_RAIDS, request);
    ModelViews::current().showBlockingView();
}

void PVEProxy::sendStartTowerBattlefieldRaids()
{
    NetConnection::getInstance()->sendMessage(pb::START_TOWER_BATTLEFIELD_RAIDS);
    // Taken down again by onStartTowerBattlefieldRaids, on success and on refusal alike.
    ModelViews::current().showBlockingView();
}

void PVEProxy::sendResetBattleTimes(int mapId)
{
    pb::msg_resetPveBattleTimesReq request;
    request.set_mapid(mapId);
    NetConnection::getInstance()->sendMessage(pb::RESET_PVE_BATTLE_TIMES, request);
    ModelViews::current().showBlockingView();
}

void PVEProxy::sendBuyCorpseCount()
{
    NetConnection::getInstance()->sendMessage(pb::BUY_CORPSE_BATTLE_TIMES);
}

void PVEProxy::sendGainPveStarPrize(int prizeId)
{
    pb::msg_gainPveStarPrizeReq request;
    request.set_prizeid(prizeId);
    NetConnection::getInstance()->sendMessage(pb::GAIN_PVE_STAR_PRIZE, request);
}

void PVEProxy::sendBuyLiveModeCount()
{
    NetConnection::getInstance()->sendMessage(pb::BUY_LIVE_MODE_TIMES);
}

void PVEProxy::sendResetClimbingTower()
{
    NetConnection::getInstance()->sendMessage(pb::RESET_TOWER_MODE);
}

// Example: activated at 7000 and asked at 10000, 3000 seconds have passed and the battle is open;
// an entry at 7500 closes it, since 7500 is later than 7000. Both edges count as open: exactly
// 3600 seconds passed, and an entry in the same second as the activation.
bool PVEProxy::isActivationMysteryAwardBattle() const
{
    const int64_t now = TimeData::getInstance()->getNowTimeStamp();
    // Read as a signed 32-bit number, so a stored value with the top bit set turns negative and is
    // refused by the activated >= 0 test below.
    const int64_t activated = static_cast<int32_t>(character().activationmysteryawardbattletime());
    const int64_t since = now - activated;
    return activated >= 0 && since >= 0 && since <= kMysteryBattleSeconds &&
           character().entermysteryawardbattletime() <= activated;
}

// Activated at 7000 and asked at 10000, this gives 3600 - 3000 = 600. It looks at the clock only
// and ignores whether the battle was entered, so isActivationMysteryAwardBattle() has to decide
// first whether there is a battle to count down.
int PVEProxy::mysteryAwardBattleLeftSecond() const
{
    const int64_t now = TimeData::getInstance()->getNowTimeStamp();
    const int64_t activated = static_cast<int32_t>(character().activationmysteryawardbattletime());
    return static_cast<int>(kMysteryBattleSeconds - (now - activated));
}

// Not a plain read: it rolls the character's two daily counters over to the server's current day
// and may write both. Calling it again on the same day changes nothing further.
int PVEProxy::getSatanSealEnterCount()
{
    pb::CharDef& charDef = character();
    const bool boughtToday = isServerToday(charDef.lastbuylivemodetime());
    // Yesterday's purchases are dropped before the entries are worked out, so they cannot be
    // granted a second time.
    if (!boughtToday) {
        charDef.set_dailybuylivemodetimes(0);
    }
    if (!isServerToday(charDef.lastlivemodetime())) {
        // Assigned, not added, so repeated calls before the day's first entry give the same
        // number: 2 free and 1 bought today make 3 each time. Once an entry was made today the
        // stored counter is kept as it is.
        charDef.set_dailylivemodetimes(kFreeLiveModeEntries + (boughtToday ? charDef.dailybuylivemodetimes() : 0));
    }
    return charDef.dailylivemodetimes();
}

std::string PVEProxy::getLoadingTip()
{
    const int level = PlayerInfoData::getInstance()->getCharDef().level();
    // Each band is named by its lowest level: level 4 falls in 1, level 5 in 5, level 14 in 10,
    // and 15 and above in 15. The results must match the keys of the configured tips.
    const int band = level < 5 ? 1 : level < 10 ? 5 : level < 15 ? 10 : 15;
    const auto& tips = ConfigManager::getInstance()->host().loadingTips();
    const auto found = tips.find(band);
    // The empty case must be caught here, because the modulo below would divide by zero.
    if (found == tips.end() || found->second.empty()) {
        return {};
    }
    return found->second[static_cast<unsigned>(std::rand()) % found->second.size()];
}

// Stores the maps without posting a notification, unlike the handlers for pass and battle records.
void PVEProxy::onGetPVEMapListRes(vela::VLObject* object)
{
    pb::msg_pveMaps reply;
    if (ProxyReplies::parseReply(object, reply, "msg_pveMaps")) {
        for (const pb::PveMap& map : reply.maps()) {
            PVEData::getInstance()->setPVEMap(map);
        }
    }
}

void PVEProxy::onGetSectionPassRecord(vela::VLObject* object)
{
    pb::msg_pvePassRecords reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_pvePassRecords")) {
        return;
    }
    PVEData* data = PVEData::getInstance();
    for (const pb::PvePassRecord& record : reply.records()) {
        data->setPVEPassRecord(record);
    }
    // The full list after login plays no pass animation.
    if (reply.records_size() > 1 && firstPassRecordsPending) {
        data->clearNewPass();
        firstPassRecordsPending = false;
    }
    // Tested on every pass reply, not just when the section is first won; repeating it is harmless
    // because activateGuideModule() asks the server only while the module is inactive.
    if (data->isPassSection(1, 1)) {
        ModelReactions::current().activateGuideModule("CardShopPanel");
    }
    PveNotices::kUpdateSectionPassRecord.post();
}

void PVEProxy::onGetBattleRecord(vela::VLObject* object)
{
    pb::msg_pveBattleRecords reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_pveBattleRecords")) {
        return;
    }
    for (const pb::PveBattleRecord& record : reply.records()) {
        PVEData::getInstance()->setPVEBattleRecord(record);
    }
    PveNotices::kUpdatePveBattleRecord.post();
}

// Collects friends' records by chapter across replies. A friend is recognised by uid within a
// chapter, and the record held first stays: uid 7 arriving twice for chapter 3 leaves one entry,
// with the values of the first.
void PVEProxy::onRequestFriendPassRecords(vela::VLObject* object)
{
    pb::msg_requestFriendPassRecordsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_requestFriendPassRecordsRes")) {
        return;
    }
    for (const pb::FriendPassRecordDef& record : reply.records()) {
        std::vector<pb::FriendPassRecordDef>& chapter = friendPassRecords[record.chapter()];
        bool held = false;
        for (const pb::FriendPassRecordDef& stored : chapter) {
            held = held || stored.uid() == record.uid();
        }
        if (!held) {
            chapter.push_back(record);
        }
    }
    PveNotices::kUpdateFriendChapterInfo.post();
}

void PVEProxy::onStartBattlefieldRaids(vela::VLObject* object)
{
    pb::msg_StartBattlefieldRaidsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_StartBattlefieldRaidsRes")) {
        return;
    }
    if (reply.result() == pb::msg_StartBattlefieldRaidsRes::SUCCEED) {
        // With 10 runs asked, a reply of 12 counts as 10 and one of -1 as 0, which
        // countSweptRuns() ignores. std::clamp needs its upper bound not to be below the lower, so
        // the count asked must be 0 or more.
        countSweptRuns(std::clamp(reply.totalcount(), 0, raidsAsked));
        // The reply is a local object handed on by pointer, so a listener must copy whatever it
        // wants to keep beyond this call.
        PveNotices::kStartBattlefieldRaidsSucceed.post(&reply);
    } else if (reply.result() == pb::msg_StartBattlefieldRaidsRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
    }
    ModelViews::current().hideBlockingView();
}

void PVEProxy::onStartTowerBattlefieldRaids(vela::VLObject* object)
{
    pb::msg_StartTowerBattlefieldRaidsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_StartTowerBattlefieldRaidsRes")) {
        return;
    }
    if (reply.result() == pb::msg_StartTowerBattlefieldRaidsRes::SUCCEED) {
        PveNotices::kStartTowerBattlefieldRaidsSucceed.post(&reply);
    } else {
        // Every result other than success gets an alert here: a full bag has its own text, and the
        // rest share the general one.
        ProxyReplies::showAlertOf(
            reply.result() == pb::msg_StartTowerBattlefieldRaidsRes::BAG_FULL ? "BAG_FULL" : "CLIMbING_TOWER_FAILD");
    }
    ModelViews::current().hideBlockingView();
}

void PVEProxy::onSendResetBattleTimes(vela::VLObject* object)
{
    pb::msg_resetPveBattleTimesRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_resetPveBattleTimesRes")) {
        return;
    }
    // Comes before the checks below, so that a refused or incomplete reply also gives the screen
    // back.
    ModelViews::current().hideBlockingView();
    VL_RETURN_IF(reply.res() != pb::msg_resetPveBattleTimesRes::OK, , "reset of map %d refused", reply.mapid());
    // A reply must name a known section that has battles to reset.
    VL_RETURN_IF(!reply.has_mapid(), , "a battle reset without its map");
    PVEData* data = PVEData::getInstance();
    const pb::PveMap* map = data->getPveMapById(reply.mapid());
    VL_RETURN_IF(!map, , "a battle reset of unknown map %d", reply.mapid());
    // Points at the record held by PVEData, so the two changes below take effect in place without
    // storing it again. With 1 reset and 3 battles today, the record becomes 2 resets and 0
    // battles.
    pb::PveBattleRecord* record = data->getPVEBattleRecord(map->chapter(), map->section());
    VL_RETURN_IF(!record, , "a battle reset of map %d without battles", reply.mapid());
    record->set_todayresettimes(record->todayresettimes() + 1);
    record->set_todaybattletimes(0);
    PveNotices::kResetBattleTimesSucceed.post(map);
}

// Uses the chapter and section kept at sending, so it belongs to the sweep just answered. An
// unknown section or a count of 0 leaves the records untouched.
void PVEProxy::countSweptRuns(int runs) const
{
    PVEData* data = PVEData::getInstance();
    const pb::PveMap* map = data->getPveMap(raidsChapter, raidsSection);
    if (!map || runs <= 0) {
        return;
    }
    pb::PveBattleRecord record;
    record.set_mapid(map->mapid());
    record.set_chapter(raidsChapter);
    record.set_section(raidsSection);
    // The field holds the day's total, not an increase: 2 battles already fought today and 3 swept
    // runs are stored as 5.
    record.set_todaybattletimes(data->getPveTodayBattleCount(raidsChapter, raidsSection) + runs);
    record.set_lastbattletime(TimeData::getInstance()->getNowTimeStamp());
    data->setPVEBattleRecord(record);
}

void PVEProxy::onActivationMysteryAwardBattle(vela::VLObject* object)
{
    pb::msg_ActivationMysteryAwardBattleRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_ActivationMysteryAwardBattleRes")) {
        return;
    }
    // Stored before the notification, so that a listener asking isActivationMysteryAwardBattle()
    // is judged by the new time.
    character().set_activationmysteryawardbattletime(reply.activationtime());
    PveNotices::kActivationMysteryAwardBattle.post();
    mysteryBattleActivated = true;
}

void PVEProxy::onBuyCorpseBattleCount(vela::VLObject* object)
{
    pb::msg_buyCorpseBattleTimesRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyCorpseBattleTimesRes")) {
        return;
    }
    switch (reply.result()) {
    case pb::msg_buyCorpseBattleTimesRes::SUCCEED:
        // The new counts are worked out here from the character's own: 0 left and 1 bought become
        // 1 left and 2 bought. Both change before the notification goes out.
        character().set_remaincorpsebattletimes(character().remaincorpsebattletimes() + 1);
        character().set_buycorpsebattletimes(character().buycorpsebattletimes() + 1);
        ProxyReplies::showAlertOf("CORPSE_PLEASE_BUY_SUCCESS");
        PveNotices::kBuyCorpseBattleTimeSuccess.post();
        break;
    case pb::msg_buyCorpseBattleTimesRes::LACK_MONEY:
        ProxyReplies::showAlertOf("MONEY_IS_LACK");
        break;
    case pb::msg_buyCorpseBattleTimesRes::BUY_COUNT_LIMIT:
        ProxyReplies::showAlertOf("TODAY_EXCHANGE_TIMES_LIMIT");
        break;
    default:
        vela::VLLog("msg_buyCorpseBattleTimesRes failed!!!");
        ProxyReplies::showAlertOf("BUY_PVE_SHOP_FAILED");
        break;
    }
}

void PVEProxy::onGainPveStarPrize(vela::VLObject* object)
{
    pb::msg_gainPveStarPrizeRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_gainPveStarPrizeRes")) {
        return;
    }
    if (reply.result() != pb::msg_gainPveStarPrizeRes::SUCCEED) {
        ProxyReplies::showAlertOf("GAIN_PVE_STAR_PRIZE_FAILED");
        return;
    }
    // An unset protobuf field still reads as a default value, so presence is tested before the id
    // enters the list of gained prizes.
    VL_RETURN_IF(!reply.has_prizeid(), , "a star prize gained without its id");
    character().add_gainedpvestarprizeids(reply.prizeid());
    PveNotices::kGainPveStarPrizeSuccess.post(vela::VLInteger::create(reply.prizeid()));
    dropStarPrize(reply.prizeid());
}

// Only shows the prize: the drops are built from the star-prize configuration, and neither the bag
// nor the character's money is changed here.
void PVEProxy::dropStarPrize(int prizeId)
{
    const PveStarPrizeConfig* prize = PVEData::getInstance()->getPveStarPrizeConfig(prizeId);
    VL_RETURN_IF(!prize, , "no star prize %d to show", prizeId);
    PopupNotices::ItemDrop drop{{}, ProxyReplies::visibleCentre(), kDropFall, INT_MIN};
    // A reference into the drop, so what is pushed here is part of the object posted at the end.
    std::vector<PopupNotices::DropItem>& drops = drop.items;
    if (prize->prizeGold >= 1) {
        drops.push_back({PopupNotices::DropItem::GOLD, prize->prizeGold, {}, {}, 0});
    }
    if (prize->prizeMoney >= 1) {
        drops.push_back({PopupNotices::DropItem::MONEY, prize->prizeMoney, {}, {}, 0});
    }
    // The configuration has four fixed goods slots, and an id below 1 marks an unused one. With
    // 100 gold, no money and a single known item in slot 1, two drops are shown. An id without a
    // template is passed over as well.
    const std::pair<int, int> goods[] = {{prize->prizeGoods1, prize->prizeGoods1Count},
                                         {prize->prizeGoods2, prize->prizeGoods2Count},
                                         {prize->prizeGoods3, prize->prizeGoods3Count},
                                         {prize->prizeGoods4, prize->prizeGoods4Count}};
    for (const auto& [templateId, count] : goods) {
        const pb::GoodsTemplateDef* goodsTemplate =
            templateId >= 1 ? GoodsData::getInstance()->getGoodsTemplate(templateId) : nullptr;
        if (goodsTemplate) {
            drops.push_back({PopupNotices::DropItem::GOODS, count, goodsTemplate->name(),
                             goodsTemplate->resource() + ".png", goodsTemplate->quality()});
        }
    }
    // The drop lives on this stack frame, so listeners may use the pointer only during the post.
    PopupNotices::kShowDropItems.post(&drop);
}

void PVEProxy::onBuyLiveModeCount(vela::VLObject* object)
{
    pb::msg_buyLiveModeTimesRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyLiveModeTimesRes")) {
        return;
    }
    switch (reply.res()) {
    case pb::msg_buyLiveModeTimesRes::OK: {
        // Called for its effect on the counters, not for its result: they must belong to today
        // before 1 is added. If 2 entries were bought yesterday and none was made today, this sets
        // 0 bought and 2 left, and the purchase then makes 1 and 3.
        getSatanSealEnterCount();
        ProxyReplies::showAlertOf("CORPSE_PLEASE_BUY_SUCCESS");
        pb::CharDef& charDef = character();
        charDef.set_dailybuylivemodetimes(charDef.dailybuylivemodetimes() + 1);
        charDef.set_dailylivemodetimes(charDef.dailylivemodetimes() + 1);
        // Must come after the roll-over above. Stamped earlier, it would make yesterday's
        // purchases look like today's and they would be kept. Afterwards it lets
        // getSatanSealEnterCount() arrive at the same 2 + 1 = 3.
        charDef.set_lastbuylivemodetime(TimeData::getInstance()->getNowTimeStamp());
        PveNotices::kBuyLiveModeEnterCountSuccess.post();
        break;
    }
    case pb::msg_buyLiveModeTimesRes::FAILED:
        ProxyReplies::showAlertOf("BUY_PVE_SHOP_FAILED");
        break;
    case pb::msg_buyLiveModeTimesRes::EXCEED_BUY_TIMES_LIMIT:
        ProxyReplies::showAlertOf("BATTLE_LIVE_MODE_ENTER_FULL");
        break;
    }
}
