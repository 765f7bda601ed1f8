/*
 * Posts the hour notice into the registered model routes while a local peer takes down the
 * requests that reach it. The connection must stand before the first post, since the lines are
 * counted from the first request.
 */
#include "model/ModelRoutes.h"

#include "GamePeer.h"
#include "ObservedRoutes.h"
#include "ServerReplies.h"
#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/ManagerNotices.h"
#include "pb/battle_mode.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::test::ObservedRoutes;

// Every hour the three shops ask for their renewed offers, also when the
// notification carries no hour; the boss rush's shop only at its own hour.
TEST(ModelRoutesShopsTest, EveryHourRenewsTheShops)
{
    ObservedRoutes routes;
    registerModelRoutes(routes);
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    // The hour comes from the configuration, so the test holds whatever value is set there.
    const int bossRushHour = ConfigManager::getInstance()->bossRushShopRefurbishTime;
    ManagerNotices::kHourReset.post(nullptr);
    ManagerNotices::kHourReset.post(vela::VLInteger::create(bossRushHour + 1));
    ManagerNotices::kHourReset.post(vela::VLInteger::create(bossRushHour));
    pb::msg_BossRushShopGoodsListRefurbishReq refresh;
    refresh.set_ishourrefurbish(true);
    // Three posts with three shop requests each, plus the boss rush's one, make 10. The second
    // number runs on from 1 to 10, which also fixes the order, and only the last request has a
    // body.
    EXPECT_EQ(peer.awaitLines("envelope", 10),
              (std::vector<std::string>{"envelope 20046 1 body=", "envelope 20068 2 body=", "envelope 20137 3 body=",
                                        "envelope 20046 4 body=", "envelope 20068 5 body=", "envelope 20137 6 body=",
                                        "envelope 20046 7 body=", "envelope 20068 8 body=", "envelope 20137 9 body=",
                                        "envelope 20078 10 body=" + vela::test::hexOf(refresh.SerializeAsString())}));
    NetConnection::getInstance()->close();
}

}  // namespace
