/*
 * Checks the arena proxy: asking for opponents at a limited rate, buying extra fights, the two
 * score shops and the fight log. Requests go to a local peer that records the envelopes, replies
 * are delivered directly, and alerts and boxes land in an event log that the tests empty between
 * steps. Player data, the clock and the language texts are shared state that the fixture sets up
 * and withdraws around each test. Time comes from a member variable, so a test moves it forward
 * instead of waiting.
 */
#include "model/proxy/RankSportsProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "common/ConfigManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Start of the test clock in seconds. Tests advance the fixture's own copy, so this stays a fixed
// reference for expected times.
constexpr int32_t kNow = 1773115200;

class RankSportsProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        character().set_charid("c1");
        // The clock reads the member at each call, so a change to it takes effect at once. It
        // captures the fixture, which is why TearDown has to remove it before the fixture is
        // destroyed.
        TimeData::setClock([this] { return now; });
        // Each key becomes its own text, so an expected event such as "alert LACK_MONEY" names the
        // key and does not depend on a translation.
        vela::test::loadKeysAsTexts(
            dataFiles, {"SPORTS_SPEED_TIPS", "LACK_RANK_SPORTS_SCORE", "LACK_MONEY", "BUY_RANK_SUCCESS",
                        "BUY_COUNT_LIMIT", "BUY_FAILED", "BUY_RANK_SPORTS_TIMES_COUNT_LIMIT_PRE",
                        "BUY_RANK_SPORTS_TIMES_COUNT_LIMIT", "GOODS_BUY_SUCCEED", "GOODS_BUY_FAILED", "BAG_FULL",
                        "SHOP_ITEM_NOT_EXIST", "BUY_RANK_SPORTS_TIMES_CONFIRM_0"});
    }
    void TearDown() override
    {
        RankSportsProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
        TimeData::setClock(nullptr);
    }
    // The proxy is initialized after the connection stands because init() sends a request of its
    // own. It shows up as "envelope 20066 1", so the requests a test makes are numbered from 2.
    void connect()
    {
        ASSERT_TRUE(peer.started());
        ASSERT_TRUE(vela::test::connectTo(peer));
        testedProxy->init();
    }
    // Two opponents, c7 at rank 40 and c8 at rank 12, serve both the rank lookup and the fight log
    // tests.
    void deliverPlayers()
    {
        pb::msg_rankSportsVSPlayers players;
        for (auto [id, rank] : {std::pair<const char*, int>{"c7", 40}, {"c8", 12}}) {
            pb::RankPlayerDef* player = players.add_players();
            player->set_ranktype(pb::RankType_MIN);
            player->set_rank(rank);
            player->set_charid(id);
            player->set_charname(std::string("name ") + id);
        }
        vela::test::deliverReply(pb::GET_RANK_SPORTS_VS_PLAYERS, players);
    }
    // Swapping leaves the log empty, so each check sees just the events since the previous one.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    pb::CharDef& character() { return *PlayerInfoData::getInstance()->mutableCharDef(); }
    // Cuts each line at its body, turning "envelope 20062 2 body=..." into "envelope 20062 2", for
    // tests where the order of requests matters and not their content.
    Strings envelopes(size_t count) const
    {
        Strings ids;
        for (const std::string& line : peer.awaitLines("envelope", count)) {
            ids.push_back(line.substr(0, line.find(" body=")));
        }
        return ids;
    }

    // Replaces any instance left over from another test. Unlike a plain getInstance(), this starts
    // without opponents, shop items or request times.
    RankSportsProxy* testedProxy = (RankSportsProxy::destroyInstance(), RankSportsProxy::getInstance());
    int32_t now = kNow;
    vela::test::DataFiles dataFiles{false};
    vela::test::GamePeer peer{R"({"replies": {}})"};
    Strings eventLog;
    vela::test::BoxRecordedViews views{eventLog};
};

// Argument 1 stands for opening the view and 0 for a refresh. Counted from the first request, the
// refresh at 1 s gets the tip and the one at 2 s is sent, so a refused refresh does not restart
// the wait. At 4 s opening the view sends nothing but does restart it, and the refresh right after
// is refused.
TEST_F(RankSportsProxyTest, VSPlayersAreAskedOnceOnOpeningAndAtMostEveryTwoSecondsOnRefresh)
{
    connect();
    testedProxy->sendGetVSPlayers(1);  // sent: the first after the login
    testedProxy->sendGetVSPlayers(1);  // within 2 s: nothing, no tip
    now += 1;
    testedProxy->sendGetVSPlayers(0);  // a refresh after 1 s: the tip
    now += 1;
    testedProxy->sendGetVSPlayers(0);  // after 2 s: sent
    now += 2;
    testedProxy->sendGetVSPlayers(1);  // the view again: nothing, but the time is taken
    testedProxy->sendGetVSPlayers(0);  // within 2 s of that: the tip
    EXPECT_EQ(takeEvents(), (Strings{"alert SPORTS_SPEED_TIPS", "alert SPORTS_SPEED_TIPS"}));
    // The first envelope comes from init(); the other two are the opening and the refresh after 2
    // s.
    EXPECT_EQ(envelopes(3), (Strings{"envelope 20066 1", "envelope 20062 2", "envelope 20062 3"}));

    const std::vector<pb::RankPlayerDef>* seen = nullptr;
    vela::test::PostRecorder posts({"RankSportsGetVSPlayers"});
    deliverPlayers();
    seen = testedProxy->getRankSportsPlayers();
    // The post carries the address of the proxy's own vector, merely cast to an object pointer. An
    // observer must cast it back and must not use it as a real VLObject.
    EXPECT_EQ(posts.posts.at(0).object, reinterpret_cast<const vela::VLObject*>(seen));
    EXPECT_EQ(testedProxy->getPlayerRank("c8"), 12);
    // An id that is not in the list gives 0, which is not a rank.
    EXPECT_EQ(testedProxy->getPlayerRank("c9"), 0);
    NetConnection::getInstance()->close();
}

TEST_F(RankSportsProxyTest, BuyingFightsConfirmsThePriceAndHandlesTheLimits)
{
    connect();
    // Two purchases already made put the next price at 60, so 55 falls short and exactly 60 is
    // enough.
    character().set_buyranksportstimes(2);
    character().set_money(55);
    testedProxy->sendBuyRankSportsTimes();
    // The box appears although the money does not suffice; the price is checked on confirming.
    EXPECT_EQ(takeEvents(), Strings{"box BUY_RANK_SPORTS_TIMES_CONFIRM_0"});
    testedProxy->onConfirmBuyRankSportsTimesHandler(nullptr, CONFIRM_BOX_CONFIRM);  // 60 needed
    EXPECT_EQ(takeEvents(), Strings{"alert LACK_MONEY"});
    character().set_money(60);
    testedProxy->onConfirmBuyRankSportsTimesHandler(nullptr, CONFIRM_BOX_CANCEL);
    testedProxy->onConfirmBuyRankSportsTimesHandler(nullptr, CONFIRM_BOX_CONFIRM);
    pb::msg_buyRankSportsTimesReq request;
    request.set_times(ConfigManager::getInstance()->buyRankSportsTimes);
    // The number 2 follows the request from init(), so the attempt with too little money sent
    // nothing.
    EXPECT_EQ(peer.awaitLines("envelope", 2).back(),
              "envelope 20065 2 body=" + vela::test::hexOf(request.SerializeAsString()));

    vela::test::PostRecorder posts({"RankSportsUpdateRamainTimes", "ShowVIPView"});
    pb::msg_buyRankSportsTimesRes reply;
    reply.set_res(pb::msg_buyRankSportsTimesRes::OK);
    vela::test::deliverReply(pb::BUY_RANK_SPORTS_TIMES, reply);  // without times: nothing but the post
    EXPECT_TRUE(takeEvents().empty());
    reply.set_times(1);
    // With times set, the reply gives one remaining fight, raises the purchases from 2 to 3 and
    // shows the success alert.
    vela::test::deliverReply(pb::BUY_RANK_SPORTS_TIMES, reply);
    EXPECT_EQ(character().remainranksportstimes(), 1);
    EXPECT_EQ(character().buyranksportstimes(), 3);
    EXPECT_EQ(takeEvents(), Strings{"alert BUY_RANK_SUCCESS"});
    // Both OK replies posted, the one without times included.
    EXPECT_EQ(posts.names().size(), 2u);

    reply.set_res(pb::msg_buyRankSportsTimesRes::BUY_COUNT_LIMIT);
    // At the highest VIP level there is nothing to upgrade to, so a different box appears than at
    // level 3, where confirming leads to the VIP view.
    character().set_viplevel(ConfigManager::getInstance()->VipMaxLevel);
    vela::test::deliverReply(pb::BUY_RANK_SPORTS_TIMES, reply);
    EXPECT_EQ(takeEvents(), (Strings{"alert BUY_COUNT_LIMIT", "box BUY_RANK_SPORTS_TIMES_COUNT_LIMIT_PRE"}));
    EXPECT_EQ(posts.names().size(), 2u);
    character().set_viplevel(3);
    vela::test::deliverReply(pb::BUY_RANK_SPORTS_TIMES, reply);
    EXPECT_EQ(takeEvents(), (Strings{"alert BUY_COUNT_LIMIT", "box BUY_RANK_SPORTS_TIMES_COUNT_LIMIT"}));
    testedProxy->onGotoVipViewHandler(nullptr, CONFIRM_BOX_CONFIRM);
    // One more update has been posted since the count of two, so the path at VIP level 3 makes
    // that post while the one at the highest level does not.
    EXPECT_EQ(posts.names(), (Strings{"RankSportsUpdateRamainTimes", "RankSportsUpdateRamainTimes",
                                      "RankSportsUpdateRamainTimes", "ShowVIPView"}));
    // The remaining result codes give a single alert and no box.
    for (auto [res, alert] : {std::pair<int, const char*>{2, "alert BUY_FAILED"}, {3, "alert LACK_MONEY"}}) {
        reply.set_res(static_cast<pb::msg_buyRankSportsTimesRes::ResCode>(res));
        vela::test::deliverReply(pb::BUY_RANK_SPORTS_TIMES, reply);
        EXPECT_EQ(takeEvents(), Strings{alert});
    }
    testedProxy->consumeRankSportsTimes();
    // One fight is left, so the second call finds none and the count stops at 0 instead of going
    // to -1.
    testedProxy->consumeRankSportsTimes();
    EXPECT_EQ(testedProxy->getRemainRankSportsTimes(), 0);
    NetConnection::getInstance()->close();
}

// The score is checked before sending: with 20 points, item 1 at 50 and the rank shop goods at 30
// are refused with an alert. Item 2 at 10 and the goods at exactly 20 go out.
TEST_F(RankSportsProxyTest, ShopsCheckTheScoreAndMarkTheBoughtItem)
{
    connect();
    pb::msg_sportsShopItemsRes items;
    for (auto [id, score] : {std::pair{1, 50}, {2, 10}}) {
        pb::SportsShopItemDef* item = items.add_items();
        item->set_itemid(id);
        item->set_templateid(200101);
        item->set_count(1);
        item->set_needscore(score);
    }
    vela::test::deliverReply(pb::SPORTS_SHOP_ITEMS, items);
    character().set_ranksportsexp(20);
    testedProxy->sendBuySportsShopGoods(1);
    // The rank shop call gets the needed score as its last argument, while the sports shop call
    // looks it up in the delivered items.
    testedProxy->sendBuyRankShopGoods(5, 1, 30);
    EXPECT_EQ(takeEvents(), (Strings{"alert LACK_RANK_SPORTS_SCORE", "alert LACK_RANK_SPORTS_SCORE"}));
    testedProxy->sendBuySportsShopGoods(2);
    testedProxy->sendBuySportsShopGoods(9);  // not listed: unchecked
    testedProxy->sendBuyRankShopGoods(5, 1, 20);
    EXPECT_EQ(envelopes(4), (Strings{"envelope 20066 1", "envelope 20067 2", "envelope 20067 3", "envelope 20061 4"}));

    vela::test::PostRecorder posts({"RankSportsShopItemUpdate"});
    pb::msg_buySportsShopItemRes bought;
    bought.set_result(pb::msg_buySportsShopItemRes::SUCCEED);
    bought.set_shopitemid(2);
    vela::test::deliverReply(pb::BUY_SPORTS_SHOP_ITEM, bought);
    // Index 1 is item 2, as the items keep the order of the reply. The flag set here marks it as
    // bought.
    EXPECT_TRUE(testedProxy->getSportsShopItems()[1].issell());
    bought.set_result(pb::msg_buySportsShopItemRes::ITEM_NOT_EXIST);
    vela::test::deliverReply(pb::BUY_SPORTS_SHOP_ITEM, bought);
    EXPECT_EQ(takeEvents(), (Strings{"alert GOODS_BUY_SUCCEED", "alert SHOP_ITEM_NOT_EXIST"}));
    // Only the successful purchase posts an update; the item that no longer exists just gives an
    // alert.
    EXPECT_EQ(posts.names().size(), 1u);
    pb::msg_buyRankSportsShopItemRes rankShop;
    for (auto [result, alert] : {std::pair<int, const char*>{0, "alert GOODS_BUY_SUCCEED"},
                                 {1, "alert GOODS_BUY_FAILED"},
                                 {2, "alert BAG_FULL"},
                                 {3, "alert LACK_RANK_SPORTS_SCORE"}}) {
        rankShop.set_result(static_cast<pb::msg_buyRankSportsShopItemRes::ResultType>(result));
        vela::test::deliverReply(pb::BUY_RANK_SPORTS_SHOP_ITEM, rankShop);
        EXPECT_EQ(takeEvents(), Strings{alert});
    }
    NetConnection::getInstance()->close();
}

TEST_F(RankSportsProxyTest, FightsGoToTheCharactersLog)
{
    testedProxy->init();
    // The opponents must be known before a win is logged, because the record takes its name and
    // rank from that list.
    deliverPlayers();
    vela::test::PostRecorder posts({"RankSportsNewLog"});
    pb::msg_rankSportsLog push;
    push.set_charname("rival");
    push.set_order(33);
    push.set_time(kNow - 60);
    vela::test::deliverReply(pb::RANK_SPORTS_LOG, push);
    testedProxy->addWinRecordLog("c8");
    // c9 is not among the opponents, so no record is added and the log stays at two.
    testedProxy->addWinRecordLog("c9");
    const std::vector<pb::RankSportsLogRecord>& log = *testedProxy->getLogRecords();
    ASSERT_EQ(log.size(), 2u);
    // The pushed fight reads as lost; the one added through addWinRecordLog reads as won.
    EXPECT_FALSE(log[0].iswin());
    EXPECT_EQ(log[0].order(), 33);
    EXPECT_TRUE(log[1].iswin());
    EXPECT_EQ(log[1].charname(), "name c8");
    EXPECT_EQ(log[1].order(), 12);
    // A win gets the clock's current time, whereas the pushed record brings its own.
    EXPECT_EQ(log[1].time(), kNow);
    EXPECT_EQ(posts.names().size(), 1u);

    // The next login of another character starts from its own log.
    character().set_charid("c2");
    testedProxy->init();
    EXPECT_TRUE(testedProxy->getLogRecords()->empty());
    character().set_charid("c1");
    // The log is kept per character id and init() selects the one for the current id, so returning
    // to c1 brings both records back.
    testedProxy->init();
    EXPECT_EQ(testedProxy->getLogRecords()->size(), 2u);
}

}  // namespace
