/*
 * Answers the elite season's rules from the player's record and the server clock, and keeps what
 * the server sends for it. The request methods change nothing here: the shop offer, the week's
 * generals and the honour value change in the reply handlers, each of which then posts a notice so
 * that views read the new state through the getters. Elite entries and score live in the shared
 * character record, not in this class. init must run first, since it installs the handlers that
 * the replies need.
 */
#include "model/proxy/BattleModeProxy2.h"

#include "manager/LanguageManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ProxyReplies.h"
#include "model/proxy/ServerDay.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

#include <ctime>
#include <string>

namespace {

constexpr int kDailyEliteEntries = 5;
constexpr int kOpenHour = 19;
constexpr int kCloseHour = 21;
// Weekdays count from Sunday as 0 in tm_wday, so Monday is 1.
constexpr int kMonday = 1;

// Per rank type 1-7: the highest score of the type (the last has none) and
// the score a left match costs.
constexpr int kRankTopScores[] = {30, 60, 90, 120, 150, 180};
// One entry more than kRankTopScores, for the last type without a top. A type added to one table
// needs its entry in the other, or the index in getEliteMatchLostDecScore goes wrong.
constexpr int kLeftMatchLosses[] = {0, -2, -4, -6, -8, -10, -15};

}  // namespace

void CBattleModeProxy2::init()
{
    // The handlers are observed before the two requests below go out, so that no reply can arrive
    // without one.
    replies = NetConnection::getInstance()->observeMessages(
        this, {
                  {pb::HONOUR_SHOP_ITEMS, VL_CALLFUNCO_SELECTOR(CBattleModeProxy2::onHonourShopItems)},
                  {pb::BUY_HONOUR_SHOP_ITEM, VL_CALLFUNCO_SELECTOR(CBattleModeProxy2::onBuyHonourShopItem)},
                  {pb::UPDATE_HONOUR_VALUE, VL_CALLFUNCO_SELECTOR(CBattleModeProxy2::onUpdateHonourValue)},
                  {pb::GET_THIS_WEEK_ELITE_MATCH_GENERALS,
                   VL_CALLFUNCO_SELECTOR(CBattleModeProxy2::onGetAshvaneModeGeneralList)},
              });
    sendGetAshvaneModeGeneralList();
    sendGetHonourShopItemsMsg();
}

void CBattleModeProxy2::sendGetAshvaneModeGeneralList()
{
    NetConnection::getInstance()->sendMessage(pb::GET_THIS_WEEK_ELITE_MATCH_GENERALS);
}

void CBattleModeProxy2::sendGetHonourShopItemsMsg()
{
    NetConnection::getInstance()->sendMessage(pb::HONOUR_SHOP_ITEMS);
}

// Sends the wish only; the item is marked sold when onBuyHonourShopItem sees a success.
void CBattleModeProxy2::sendBuyHonourShopItemMsg(int shopItemId)
{
    pb::msg_buyHonourShopItemReq request;
    request.set_shopitemid(shopItemId);
    NetConnection::getInstance()->sendMessage(pb::BUY_HONOUR_SHOP_ITEM, request);
}

void CBattleModeProxy2::sendReloadHonourShopMsg()
{
    NetConnection::getInstance()->sendMessage(pb::RELOAD_HONOUR_SHOP);
}

void CBattleModeProxy2::sendReloadHonourShopUseMoneyMsg()
{
    NetConnection::getInstance()->sendMessage(pb::RELOAD_HONOUR_SHOP_USE_MONEY);
}

void CBattleModeProxy2::dailyReset()
{
    const struct tm* now = TimeData::getInstance()->getNowTime();
    if (now && now->tm_wday == kMonday) {
        sendGetAshvaneModeGeneralList();
    }
}

int CBattleModeProxy2::getEliteEnterCount()
{
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    // The refill is lazy: it happens on the first question of a new day, not at midnight. It
    // repeats while the last match time is another day's, so an entry counted down without a new
    // match time would be refilled by the next call.
    if (!isServerToday(charDef.lastelitematchtime())) {
        charDef.set_dailyelitematchtimes(kDailyEliteEntries);
    }
    return charDef.dailyelitematchtimes();
}

bool CBattleModeProxy2::eliteIsOpen() const
{
    const struct tm* now = TimeData::getInstance()->getNowTime();
    // The closing hour is excluded: 20:59 is open, 21:00 is closed. With no server time yet the
    // mode counts as closed.
    return now && now->tm_hour >= kOpenHour && now->tm_hour < kCloseHour;
}

int CBattleModeProxy2::byScoreGetEliteRankType(int score)
{
    int type = 1;
    // Tops are inclusive: 30 gives type 1, 31 gives type 2, and 181 passes all six tops and leaves
    // the loop as type 7. A negative score is type 1.
    for (int top : kRankTopScores) {
        if (score <= top) {
            return type;
        }
        ++type;
    }
    return type;
}

std::string CBattleModeProxy2::byScoreGetEliteRankName(int score)
{
    return LanguageManager::translate("ELITE_SCORE_RANK_" + std::to_string(byScoreGetEliteRankType(score)));
}

int CBattleModeProxy2::getEliteMatchLostDecScore(int score)
{
    // Types start at 1 and the table at 0. A score of 100 is type 4 and costs -6.
    return kLeftMatchLosses[byScoreGetEliteRankType(score) - 1];
}

int CBattleModeProxy2::awardEliteScore(int delta)
{
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    // The type is taken before and after the score is written. 88 plus 5 makes 93, type 3 to type
    // 4, so 1 is kept; a jump over several types is still 1. A call without a type change
    // overwrites an earlier change with 0.
    const int before = byScoreGetEliteRankType(charDef.elitematchscore());
    charDef.set_elitematchscore(charDef.elitematchscore() + delta);
    const int after = byScoreGetEliteRankType(charDef.elitematchscore());
    eliteRankChange = after > before ? 1 : after < before ? -1 : 0;
    return eliteRankChange;
}

void CBattleModeProxy2::onHonourShopItems(vela::VLObject* object)
{
    pb::msg_honourShopItemsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_honourShopItemsRes")) {
        return;
    }
    honourShopItems.assign(reply.items().begin(), reply.items().end());
    BattleModeNotices::kAshvaneShopItemUpdate.post();
}

void CBattleModeProxy2::onBuyHonourShopItem(vela::VLObject* object)
{
    pb::msg_buyHonourShopItemRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_buyHonourShopItemRes")) {
        return;
    }
    static constexpr ProxyReplies::ResultAlert kAlerts[] = {
        {pb::msg_buyHonourShopItemRes::SUCCEED, "GOODS_BUY_SUCCEED"},
        {pb::msg_buyHonourShopItemRes::FAILED, "GOODS_BUY_FAILED"},
        {pb::msg_buyHonourShopItemRes::BAG_FULL, "BAG_FULL"},
        {pb::msg_buyHonourShopItemRes::LACK_HONOUR_VALUE, "LACK_HONOUR_VALUE"},
        {pb::msg_buyHonourShopItemRes::ITEM_NOT_EXIST, "SHOP_ITEM_NOT_EXIST"},
    };
    ProxyReplies::alertResult(kAlerts, reply.result());
    if (reply.result() != pb::msg_buyHonourShopItemRes::SUCCEED) {
        return;
    }
    for (pb::HonourShopItemDef& item : honourShopItems) {
        // Without the has check an absent id would read as its default and could match an item.
        // The loop marks every item of the id.
        if (reply.has_shopitemid() && item.itemid() == reply.shopitemid()) {
            item.set_issell(true);
        }
    }
    BattleModeNotices::kAshvaneShopItemUpdate.post();
}

void CBattleModeProxy2::onUpdateHonourValue(vela::VLObject* object)
{
    pb::msg_updateHonourValueRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_updateHonourValueRes")) {
        return;
    }
    PlayerInfoData::getInstance()->mutableCharDef()->set_honourvalue(reply.honourvalue());
    BattleModeNotices::kUpdateHonour.post();
}

void CBattleModeProxy2::onGetAshvaneModeGeneralList(vela::VLObject* object)
{
    pb::msg_getThisWeekEliteMatchGeneralsRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_getThisWeekEliteMatchGeneralsRes")) {
        return;
    }
    eliteWeekGenerals.clear();
    // The order of this list is the order of the result: quality 5 first, quality 2 last. The ids
    // are stored without their quality, so the getter's readers have only this order to go by.
    for (const auto* generals :
         {&reply.quality5generals(), &reply.quality4generals(), &reply.quality3generals(), &reply.quality2generals()}) {
        eliteWeekGenerals.insert(eliteWeekGenerals.end(), generals->begin(), generals->end());
    }
    BattleModeNotices::kUpdateAshvaneModeWeekGenerals.post();
}
