#include "model/ModelRoutes.h"

#include "GamePeer.h"
#include "ServerReplies.h"
#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "pb/battle_mode.pb.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Routes that observe their names for as long as the table lives.
class ObservedRoutes : public RouteTable {
public:
    bool route(const std::string& name, Handler handler) override
    {
        names_.push_back(name);
        subscriptions_.emplace_back(names_.back().c_str(), std::move(handler));
        return true;
    }
    bool routeSceneSwitch(const std::string&, SceneMaker) override { return false; }
    bool keepView(const std::string&, ViewMaker, ZOrder) override { return false; }
    void showKeptView(const std::string&, bool) override {}
    bool addPayloadView(const std::string&, PayloadViewMaker) override { return false; }
    vela::VLNode* openView(const std::string&, vela::VLObject*) override { return nullptr; }

private:
    std::deque<std::string> names_;
    std::deque<vela::VLNotificationSubscription> subscriptions_;
};

// Every hour the three shops ask for their renewed offers; the boss rush's
// shop only at its own hour.
TEST(ModelRoutesShopsTest, EveryHourRenewsTheShops)
{
    ObservedRoutes routes;
    registerModelRoutes(routes);
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    const int bossRushHour = ConfigManager::getInstance()->bossRushShopRefurbishTime;
    ManagerNotices::kHourReset.post(vela::VLInteger::create(bossRushHour + 1));
    ManagerNotices::kHourReset.post(vela::VLInteger::create(bossRushHour));
    pb::msg_BossRushShopGoodsListRefurbishReq refresh;
    refresh.set_ishourrefurbish(true);
    EXPECT_EQ(peer.awaitLines("envelope", 7),
              (std::vector<std::string>{"envelope 20046 1 body=", "envelope 20068 2 body=", "envelope 20137 3 body=",
                                        "envelope 20046 4 body=", "envelope 20068 5 body=", "envelope 20137 6 body=",
                                        "envelope 20078 7 body=" + vela::test::hexOf(refresh.SerializeAsString())}));
    NetConnection::getInstance()->close();
}

}  // namespace
