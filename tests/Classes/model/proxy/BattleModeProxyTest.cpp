/*
 * Checks the boss rush part of CBattleModeProxy: resets, award boxes, battle results and the
 * ticket shop. A test puts the proxy in a known state with server replies, then calls it or
 * delivers a result, and compares the player data, the notices posted and the event log. That log
 * holds alerts, boxes and the blocking of the view in one sequence, so the order of events is
 * checked too. Just the battle test opens a connection, to compare the requests sent.
 */
#include "model/proxy/BattleModeProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "common/ConfigManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class BattleModeProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        vela::test::loadKeysAsTexts(dataFiles,
                                    {"BOSSRUSH_DAILY_RESET_COUNT_LIMIT", "BAG_FULL", "LACK_BOSSRUSH_TICKET"});
        testedProxy->init();
    }
    void TearDown() override
    {
        CBattleModeProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }

    // Puts the run at a given map without a battle, the way the server's status reply does.
    void deliverStatus(int map, int bossSoldiers, const std::string& soldierId = "s1")
    {
        pb::msg_GetBossRushModeStatusRes status;
        status.set_curwarsoldierid(soldierId);
        status.set_curwarmap(map);
        status.set_curwarmapbosssoldiers(bossSoldiers);
        vela::test::deliverReply(pb::GET_BOSS_RUSH_MODE_STATUS, status);
    }
    // The template and count are fixed, as the tests tell goods apart by id, price and sold flag.
    static pb::BossRushShopGoodsDef goods(int id, int tickets, bool sold = false)
    {
        pb::BossRushShopGoodsDef def;
        def.set_goodsid(id);
        def.set_goodstemplateid(200101);
        def.set_goodscount(1);
        def.set_needbossrushticket(tickets);
        def.set_issell(sold);
        return def;
    }
    // Swapping empties the log, so a check sees just what happened since the last call and an
    // event is not counted twice.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    pb::CharDef& character() { return *PlayerInfoData::getInstance()->mutableCharDef(); }

    // Recreated for each test, because the singleton would otherwise carry its map, boxes and
    // battle counts into the next one.
    CBattleModeProxy* testedProxy = (CBattleModeProxy::destroyInstance(), CBattleModeProxy::getInstance());
    vela::test::DataFiles dataFiles{false};
    // Comes before views, which writes to it through a reference and so has to be destroyed first.
    Strings eventLog;
    vela::test::BoxRecordedViews views{eventLog};
};

TEST_F(BattleModeProxyTest, ResetsLeftByVipAndTheResetReplies)
{
    // The allowance is one reset at VIP 0 and 5 and two at VIP 6 and 9. What is left is not held
    // at zero: 2 allowed less 3 used gives -1.
    struct Case {
        int vip;
        int used;
        int left;
    } cases[] = {{6, 1, 1}, {5, 1, 0}, {0, 0, 1}, {9, 3, -1}};
    for (const Case& c : cases) {
        character().set_viplevel(c.vip);
        character().set_dailybossrushresettimes(c.used);
        EXPECT_EQ(testedProxy->getLeftBossRushResetCount(), c.left) << c.vip << " " << c.used;
    }
    // Relies on the last case above, VIP 9 with 3 resets used. The same 3 is why the count is 4
    // after the successful reset below.
    testedProxy->sendResetBossRushModeMsg();  // none left: only the box
    EXPECT_EQ(takeEvents(), Strings{"box BOSSRUSH_DAILY_RESET_COUNT_LIMIT"});

    deliverStatus(4, 35);
    pb::msg_NotifyBossRushBoxAwardRes box;
    box.add_awardlist()->set_gold(5);
    vela::test::deliverReply(pb::NOTIFY_BOSS_RUSH_BOX_AWARD, box);
    EXPECT_EQ(testedProxy->getBossRushBoxAwards().size(), 1u);
    vela::test::PostRecorder posts({"BattleModeResetBossRushSucceed"});
    pb::msg_ResetBossRushModeRes reset;
    reset.set_result(pb::msg_ResetBossRushModeRes::COUNT_LIMIT);
    vela::test::deliverReply(pb::RESET_BOSS_RUSH_MODE, reset);
    EXPECT_EQ(takeEvents(), Strings{"box BOSSRUSH_DAILY_RESET_COUNT_LIMIT"});
    reset.set_result(pb::msg_ResetBossRushModeRes::FAILED);
    vela::test::deliverReply(pb::RESET_BOSS_RUSH_MODE, reset);
    // A failed reset leaves the run where it was, at map 4.
    EXPECT_EQ(testedProxy->getCurWarMap(), 4);
    reset.set_result(pb::msg_ResetBossRushModeRes::SUCCEED);
    vela::test::deliverReply(pb::RESET_BOSS_RUSH_MODE, reset);
    // Success returns the run to map 1 and drops the waiting boxes, but the chosen soldier s1 is
    // kept. The proxy counts the used reset itself, as this reply sets nothing but the result.
    EXPECT_EQ(testedProxy->getCurWarMap(), 1);
    EXPECT_EQ(testedProxy->getCurWarMapBossSoldiers(), 0);
    EXPECT_TRUE(testedProxy->getBossRushBoxAwards().empty());
    EXPECT_EQ(testedProxy->getCurWarSoldierId(), "s1");
    EXPECT_EQ(character().dailybossrushresettimes(), 4);
    EXPECT_EQ(posts.names().size(), 1u);
    // No body: the result is required, nothing changes.
    vela::test::deliverReply(pb::RESET_BOSS_RUSH_MODE, nullptr);
    EXPECT_EQ(character().dailybossrushresettimes(), 4);
}

TEST_F(BattleModeProxyTest, OpeningABoxAddsItsTicketsAfterItsObserversSawIt)
{
    pb::msg_NotifyBossRushBoxAwardRes box;
    box.add_awardlist()->set_bossrushticket(3);
    box.add_awardlist()->set_bossrushticket(5);
    box.add_awardlist()->set_gold(100);
    vela::test::deliverReply(pb::NOTIFY_BOSS_RUSH_BOX_AWARD, box);
    character().set_bossrushticket(2);
    size_t seenWaiting = 0;
    // Records how many boxes are still waiting at the moment the notice is posted. An observer
    // that shows the awards needs them in the list, so the list may be emptied only after the
    // notice.
    const vela::VLNotificationSubscription watch = BattleModeNotices::kGainBossRushAwardBoxSucceed.observe(
        [&] { seenWaiting = testedProxy->getBossRushBoxAwards().size(); });
    pb::msg_GainBossRushBoxAwardRes gain;
    gain.set_result(pb::msg_GainBossRushBoxAwardRes::BAG_FULL);
    vela::test::deliverReply(pb::GAIN_BOSS_RUSH_BOX_AWARD, gain);
    EXPECT_EQ(takeEvents(), Strings{"alert BAG_FULL"});
    // A full bag must not pay out: the tickets stay at 2.
    EXPECT_EQ(character().bossrushticket(), 2);
    gain.set_result(pb::msg_GainBossRushBoxAwardRes::SUCCEED);
    vela::test::deliverReply(pb::GAIN_BOSS_RUSH_BOX_AWARD, gain);
    // The 2 held plus 3 and 5 from the boxes. The gold award adds no tickets, but it counts among
    // the three gained awards.
    EXPECT_EQ(character().bossrushticket(), 10);
    EXPECT_EQ(seenWaiting, 3u);
    EXPECT_TRUE(testedProxy->getBossRushBoxAwards().empty());
    EXPECT_EQ(testedProxy->getGainedBossRushBoxAwards().size(), 3u);
}

TEST_F(BattleModeProxyTest, BattlesCountPerSoldierAndResultsTellTheServerOfChanges)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    deliverStatus(10, 35, "s1");
    // s1 is already the current soldier, so this request goes out with an empty body; the change
    // to s2 is what puts an id in the next one.
    testedProxy->sendStartBossRushModeMsg("s1");
    testedProxy->sendStartBossRushModeMsg("s2");
    EXPECT_EQ(testedProxy->getCurWarSoldierId(), "s2");
    testedProxy->incBossRussSoldierWarCount();
    testedProxy->incBossRussSoldierWarCount();
    // Both battles count for s2, the soldier of the latest start. A soldier who has not fought
    // gives 0.
    EXPECT_EQ(testedProxy->getBossRushCurWarSoldierBattleCount("s2"), 2);
    EXPECT_EQ(testedProxy->getBossRushCurWarSoldierBattleCount("s9"), 0);

    testedProxy->setBossRushBattleResult(false, 35);  // nothing changed: nothing sent
    testedProxy->setBossRushBattleResult(false, 20);
    // A win moves the run from map 10 to 11 and sets the boss soldiers to 0, whatever number is
    // passed; the 7 is not used.
    testedProxy->setBossRushBattleResult(true, 7);
    testedProxy->setBossRushBattleResult(true, 7);  // map 11 stays 11
    EXPECT_EQ(testedProxy->getCurWarMap(), 11);
    EXPECT_EQ(testedProxy->getCurWarMapBossSoldiers(), 0);
    testedProxy->hourCheck(10);
    // The hour comes from the configuration, so the test follows a changed refresh time. It must
    // differ from the 10 above, which stands for an hour that sends nothing.
    testedProxy->hourCheck(ConfigManager::getInstance()->bossRushShopRefurbishTime);

    const auto body = [](const google::protobuf::MessageLite& message) {
        return vela::test::hexOf(message.SerializeAsString());
    };
    pb::msg_StartBossRushModeReq start;
    start.set_soldierid("s2");
    const auto soldiers = [](int map, int boss) {
        pb::msg_UpdateBossRushCitySoldiersReq update;
        update.set_curwarmap(map);
        update.set_curwarmapbosssoldiers(boss);
        return update;
    };
    pb::msg_BossRushShopGoodsListRefurbishReq refresh;
    refresh.set_ishourrefurbish(true);
    // The running numbers 1 to 6 leave no room for an extra message, so the unchanged result and
    // the ordinary hour are shown to have sent nothing. The second win at map 11 is still
    // reported, though it changes nothing.
    EXPECT_EQ(
        peer.awaitLines("envelope", 6),
        (Strings{"envelope 20077 1 body=", "envelope 20077 2 body=" + body(start),
                 "envelope 20073 3 body=" + body(soldiers(10, 20)), "envelope 20073 4 body=" + body(soldiers(11, 0)),
                 "envelope 20073 5 body=" + body(soldiers(11, 0)), "envelope 20078 6 body=" + body(refresh)}));
    EXPECT_EQ(takeEvents(), (Strings{"block", "block"}));
    NetConnection::getInstance()->close();
}

TEST_F(BattleModeProxyTest, TheShopKeepsUnsoldGoodsAndAPurchasePaysOnce)
{
    // Item 2 is sold and is dropped when the list arrives, so indexes 0, 1 and 2 hold ids 1, 3 and
    // 3.
    pb::msg_BossRushShopGoodsListRefurbishRes list;
    *list.add_shopgoods() = goods(1, 4);
    *list.add_shopgoods() = goods(2, 9, true);
    *list.add_shopgoods() = goods(3, 6);
    *list.add_shopgoods() = goods(3, 6);
    vela::test::deliverReply(pb::BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH, list);
    ASSERT_EQ(testedProxy->getBossRushShopGoods().size(), 3u);

    character().set_bossrushticket(5);
    // The price is compared with the tickets before anything is sent, so there is an alert but no
    // block event.
    testedProxy->sendBuyBossRushGoodsMsg(3);  // 6 tickets needed
    EXPECT_EQ(takeEvents(), Strings{"alert LACK_BOSSRUSH_TICKET"});
    character().set_bossrushticket(20);
    vela::test::PostRecorder posts({"BattleModeBuyBossRsuhGoodsSucceed"});
    pb::msg_BuyBossRushShopGoodsRes bought;
    bought.set_result(pb::msg_BuyBossRushShopGoodsRes::SUCCEED);
    bought.set_goodsid(3);
    vela::test::deliverReply(pb::BUY_BOSS_RUSH_SHOP_GOODS, bought);
    // The price is taken once, 20 - 6 = 14, although two goods have id 3. Just the first of them
    // is marked as sold; the second can still be bought.
    EXPECT_EQ(character().bossrushticket(), 14);
    EXPECT_TRUE(testedProxy->getBossRushShopGoods()[1].issell());
    EXPECT_FALSE(testedProxy->getBossRushShopGoods()[2].issell());
    EXPECT_EQ(takeEvents(), Strings{"unblock"});
    for (auto [result, event] : {std::pair<int, const char*>{2, "alert BAG_FULL"}, {3, "alert LACK_BOSSRUSH_TICKET"}}) {
        bought.set_result(static_cast<pb::msg_BuyBossRushShopGoodsRes::ResultType>(result));
        vela::test::deliverReply(pb::BUY_BOSS_RUSH_SHOP_GOODS, bought);
        // The view is released before the alert is shown, and a refused purchase costs nothing.
        EXPECT_EQ(takeEvents(), (Strings{"unblock", event}));
    }
    EXPECT_EQ(character().bossrushticket(), 14);
    EXPECT_EQ(posts.names().size(), 1u);
}

}  // namespace
