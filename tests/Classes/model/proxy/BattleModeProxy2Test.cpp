/*
 * Checks the elite match scores, opening hours and entries of CBattleModeProxy2, and how it takes
 * the honour shop and weekly generals replies. Replies go in through deliverReply, while requests
 * go out to a GamePeer whose envelope lines are compared as text. The proxy, player data, texts
 * and clock are shared between tests, so the fixture prepares them before each test and clears
 * them afterwards.
 */
#include "model/proxy/BattleModeProxy2.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Tuesday 2026-03-10 12:00 in the tests' fixed zone (UTC+8).
constexpr int32_t kTuesdayNoon = 1773115200;
constexpr int32_t kHour = 3600;

class BattleModeProxy2Test : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        // The clock reads now through the captured fixture on each call, so assigning now is
        // enough to move time. The lambda must not outlive the fixture, hence the nullptr in
        // TearDown.
        TimeData::setClock([this] { return now; });
        vela::test::loadKeysAsTexts(
            dataFiles, {"GOODS_BUY_SUCCEED", "GOODS_BUY_FAILED", "BAG_FULL", "LACK_HONOUR_VALUE", "SHOP_ITEM_NOT_EXIST",
                        "ELITE_SCORE_RANK_1", "ELITE_SCORE_RANK_2", "ELITE_SCORE_RANK_6", "ELITE_SCORE_RANK_7"});
        testedProxy->init();
    }
    void TearDown() override
    {
        CBattleModeProxy2::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
        TimeData::setClock(nullptr);
    }
    pb::CharDef& character() { return *PlayerInfoData::getInstance()->mutableCharDef(); }
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }

    // The comma operator drops the instance an earlier test may have left before a new one is
    // made. init waits for SetUp, when the player state, clock and texts are ready.
    CBattleModeProxy2* testedProxy = (CBattleModeProxy2::destroyInstance(), CBattleModeProxy2::getInstance());
    int32_t now = kTuesdayNoon;
    vela::test::DataFiles dataFiles{false};
    // Must stay declared before views, which is built with a reference to it and is destroyed
    // first.
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

TEST_F(BattleModeProxy2Test, ScoresRanksAndTheirChanges)
{
    // Ranks are 30 points wide and include their upper bound: 30 is still rank 1, 31 is rank 2,
    // 121 is rank 5. A negative score stays in rank 1, where a defeat costs nothing.
    struct Case {
        int score;
        int type;
        int loss;
    } cases[] = {{-10, 1, 0}, {30, 1, 0}, {31, 2, -2}, {90, 3, -4}, {121, 5, -8}, {180, 6, -10}, {181, 7, -15}};
    for (const Case& c : cases) {
        EXPECT_EQ(CBattleModeProxy2::byScoreGetEliteRankType(c.score), c.type) << c.score;
        EXPECT_EQ(CBattleModeProxy2::getEliteMatchLostDecScore(c.score), c.loss) << c.score;
    }
    EXPECT_EQ(CBattleModeProxy2::byScoreGetEliteRankName(31), "ELITE_SCORE_RANK_2");
    EXPECT_EQ(CBattleModeProxy2::byScoreGetEliteRankName(181), "ELITE_SCORE_RANK_7");

    // The change is the new rank less the old one: 121 - 8 = 113 drops from rank 5 to 4, 57 + 5 =
    // 62 climbs from 2 to 3, and 45 stays in rank 2.
    struct Award {
        int from;
        int delta;
        int to;
        int change;
    } awards[] = {{121, -8, 113, -1}, {57, 5, 62, 1}, {40, 5, 45, 0}};
    for (const Award& a : awards) {
        character().set_elitematchscore(a.from);
        EXPECT_EQ(testedProxy->awardEliteScore(a.delta), a.change) << a.from;
        EXPECT_EQ(character().elitematchscore(), a.to);
        EXPECT_EQ(testedProxy->getEliteRankChange(), a.change);
    }
}

TEST_F(BattleModeProxy2Test, OpeningHoursEntriesAndTheMondayRequest)
{
    // Counted from noon, the match is open from 19:00 up to but not including 21:00.
    for (auto [offset, open] :
         {std::pair{7 * kHour - 60, false}, {7 * kHour, true}, {9 * kHour - 60, true}, {9 * kHour, false}}) {
        now = kTuesdayNoon + offset;
        EXPECT_EQ(testedProxy->eliteIsOpen(), open) << offset;
    }
    now = kTuesdayNoon;
    character().set_dailyelitematchtimes(2);
    // The last match was yesterday, so the stored 2 no longer counts and the full five entries are
    // back.
    character().set_lastelitematchtime(kTuesdayNoon - 24 * kHour);
    EXPECT_EQ(testedProxy->getEliteEnterCount(), 5);
    // Set again so that this case does not rest on what the call above left in the field. A match
    // one hour ago is on the same day, so the stored 2 stands.
    character().set_dailyelitematchtimes(2);
    character().set_lastelitematchtime(kTuesdayNoon - kHour);
    EXPECT_EQ(testedProxy->getEliteEnterCount(), 2);

    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    testedProxy->dailyReset();  // a Tuesday: nothing
    now = kTuesdayNoon - 24 * kHour;
    testedProxy->dailyReset();
    testedProxy->sendBuyHonourShopItemMsg(4);
    pb::msg_buyHonourShopItemReq buy;
    buy.set_shopitemid(4);
    // The number after the message id counts the envelopes. Monday's request carries 1, which
    // shows that the Tuesday call sent nothing.
    EXPECT_EQ(
        peer.awaitLines("envelope", 2),
        (Strings{"envelope 20134 1 body=", "envelope 20136 2 body=" + vela::test::hexOf(buy.SerializeAsString())}));
    NetConnection::getInstance()->close();
}

TEST_F(BattleModeProxy2Test, TheShopTheHonourAndTheWeeksGenerals)
{
    pb::msg_honourShopItemsRes items;
    // Id 3 comes twice on purpose: one purchase reply must mark both entries, at 0 and 2, as sold.
    for (int id : {3, 4, 3}) {
        pb::HonourShopItemDef* item = items.add_items();
        item->set_itemid(id);
        item->set_templateid(200101);
        item->set_count(1);
        item->set_needhonourvalue(10);
    }
    items.mutable_items(1)->set_issell(true);
    vela::test::PostRecorder posts({"AshvaneShopItemUpdate", "UpdateHonour", "UpdateAshvaneModeWeekGenerals"});
    vela::test::deliverReply(pb::HONOUR_SHOP_ITEMS, items);
    EXPECT_EQ(testedProxy->getHonourShopItems().size(), 3u);  // sold ones included

    pb::msg_buyHonourShopItemRes bought;
    bought.set_result(pb::msg_buyHonourShopItemRes::SUCCEED);
    bought.set_shopitemid(3);
    vela::test::deliverReply(pb::BUY_HONOUR_SHOP_ITEM, bought);
    EXPECT_TRUE(testedProxy->getHonourShopItems()[0].issell());
    EXPECT_TRUE(testedProxy->getHonourShopItems()[2].issell());
    for (auto [result, alert] : {std::pair<int, const char*>{1, "alert GOODS_BUY_FAILED"},
                                 {2, "alert BAG_FULL"},
                                 {3, "alert LACK_HONOUR_VALUE"},
                                 {4, "alert SHOP_ITEM_NOT_EXIST"}}) {
        bought.set_result(static_cast<pb::msg_buyHonourShopItemRes::ResultType>(result));
        vela::test::deliverReply(pb::BUY_HONOUR_SHOP_ITEM, bought);
    }
    EXPECT_EQ(takeEvents(), (Strings{"alert GOODS_BUY_SUCCEED", "alert GOODS_BUY_FAILED", "alert BAG_FULL",
                                     "alert LACK_HONOUR_VALUE", "alert SHOP_ITEM_NOT_EXIST"}));

    pb::msg_updateHonourValueRes honour;
    honour.set_honourvalue(70);
    vela::test::deliverReply(pb::UPDATE_HONOUR_VALUE, honour);
    EXPECT_EQ(character().honourvalue(), 70);
    vela::test::deliverReply(pb::UPDATE_HONOUR_VALUE, nullptr);  // no body: the value is required
    EXPECT_EQ(character().honourvalue(), 70);

    pb::msg_getThisWeekEliteMatchGeneralsRes week;
    // Added out of order to show that the result runs from quality 5 down to 2 and keeps the
    // reply's order within a quality.
    week.add_quality2generals(20);
    week.add_quality5generals(50);
    week.add_quality5generals(51);
    week.add_quality3generals(30);
    vela::test::deliverReply(pb::GET_THIS_WEEK_ELITE_MATCH_GENERALS, week);
    vela::test::deliverReply(pb::GET_THIS_WEEK_ELITE_MATCH_GENERALS, week);  // replaced, not doubled
    EXPECT_EQ(testedProxy->getEliteWeekGenerals(), (std::vector<int>{50, 51, 30, 20}));
    // The shop posts twice, for the list and for the successful purchase; the four failed
    // purchases and the honour reply without a body post nothing.
    EXPECT_EQ(posts.names(), (Strings{"AshvaneShopItemUpdate", "AshvaneShopItemUpdate", "UpdateHonour",
                                      "UpdateAshvaneModeWeekGenerals", "UpdateAshvaneModeWeekGenerals"}));
}

}  // namespace
