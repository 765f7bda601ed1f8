// The boss rush against the local game server over a real game connection:
// a new player logs in, wins the first map (its battle reported), opens the
// box it left and buys from the ticket shop with the box's tickets.
#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GameServerSession.h"
#include "LocalGameServer.h"
#include "ServerReplies.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

class BossRushRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CBattleModeProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        loadKeysAsTexts(files, {"BOSSRUSH_DAILY_RESET_COUNT_LIMIT", "BAG_FULL", "LACK_BOSSRUSH_TICKET"});
    }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        CBattleModeProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }
    static int tickets() { return PlayerInfoData::getInstance()->getCharDef().bossrushticket(); }
    static std::vector<int> shopGoods()
    {
        std::vector<int> ids;
        for (const pb::BossRushShopGoodsDef& goods : CBattleModeProxy::getInstance()->getBossRushShopGoods()) {
            ids.push_back(goods.goodsid() * (goods.issell() ? -1 : 1));
        }
        return ids;
    }

    DataFiles files{false};
    std::vector<std::string> events;
    RecordedViews views{events};
};

TEST_F(BossRushRoundTripTest, AWonMapsBoxPaysForTheShop)
{
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ASSERT_GT(port, 0);
    ASSERT_TRUE(logInNewPlayer(port, "boss_rush", "Bram"));
    CBattleModeProxy* proxy = CBattleModeProxy::getInstance();

    // The login's requests: the run stands at map 1 and the shop lists its three goods.
    bool shopListed = false;
    const VLNotificationSubscription shop = BattleModeNotices::kUpdateBossRushShop.observe([&] { shopListed = true; });
    proxy->init();
    ASSERT_TRUE(pumpUntil([&] { return shopListed; }));
    EXPECT_EQ(proxy->getCurWarMap(), 1);
    EXPECT_EQ(shopGoods(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tickets(), 0);

    // A won map, once the server took the battle's result, moves the run on; the server pushes the box
    // it leaves.
    ASSERT_TRUE(fightAlone(startOf(pb::BOSS_RUSH), pb::WIN, 1, 0, server.timePasses()));
    proxy->setBossRushBattleResult(true, 0);
    EXPECT_EQ(proxy->getCurWarMap(), 2);
    ASSERT_TRUE(pumpUntil([&] { return !proxy->getBossRushBoxAwards().empty(); }));

    bool opened = false;
    const VLNotificationSubscription box =
        BattleModeNotices::kGainBossRushAwardBoxSucceed.observe([&] { opened = true; });
    proxy->sendGainBossRushBoxAwardMsg();
    ASSERT_TRUE(pumpUntil([&] { return opened; }));
    EXPECT_EQ(tickets(), 5);
    EXPECT_TRUE(proxy->getBossRushBoxAwards().empty());

    // The tickets buy the first good, once; the second costs more than is left.
    bool bought = false;
    const VLNotificationSubscription purchase =
        BattleModeNotices::kBuyBossRushGoodsSucceed.observe([&] { bought = true; });
    proxy->sendBuyBossRushGoodsMsg(1);
    ASSERT_TRUE(pumpUntil([&] { return bought; }));
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(shopGoods(), (std::vector<int>{-1, 2, 3}));
    proxy->sendBuyBossRushGoodsMsg(2);
    EXPECT_EQ(events.back(), "alert LACK_BOSSRUSH_TICKET");
}

}  // namespace
}  // namespace vela::test
