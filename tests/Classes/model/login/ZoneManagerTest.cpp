// The zone list fetched from a real server on loopback: the local game
// server (tools/game_server) for the request it must accept, the HTTP peer
// (tools/http_peer.py) for the replies it must survive.
#include "model/login/ZoneManager.h"

#include "DataFiles.h"
#include "FramePump.h"
#include "LocalGameServer.h"
#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>

namespace vela::test {
namespace {

class ZoneManagerTest : public ::testing::Test {
protected:
    // Sends one request to each server in turn and pumps frames until the
    // last one's reply posted; the notices posted then. The client answers in
    // the order sent, so every earlier reply has been handled by that time.
    int fetchFrom(std::initializer_list<int> ports)
    {
        int posted = 0;
        const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&posted] { ++posted; });
        for (int port : ports) {
            ConfigManager::getInstance()->useServer("127.0.0.1", port);
            ZoneManager::getInstance()->init();
        }
        pumpUntil([&posted] { return posted > 0; });
        return posted;
    }

    DataFiles data{false};
    TempDir folder;
};

TEST_F(ZoneManagerTest, TheLocalGameServerNamesItsGameConnection)
{
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    ASSERT_EQ(fetchFrom({server.httpPort()}), 1);
    ZoneManager* zones = ZoneManager::getInstance();
    EXPECT_TRUE(zones->isSyncZoneListOk());
    ASSERT_EQ(zones->getZoneCount(), 1);
    const auto zone = zones->getZoneByIndex(0);
    EXPECT_EQ(zone->serverIP, "127.0.0.1");
    EXPECT_GT(zone->serverPort, 0);
    EXPECT_NE(zone->serverPort, server.httpPort());
    EXPECT_TRUE(zone->isRecommend());
    EXPECT_FALSE(zones->getServerTime().empty());
}

TEST_F(ZoneManagerTest, RepliesReplaceTheListAndFailuresPostNothing)
{
    TempDir empty;
    LocalPeer missing({python(), sourceDir() + "/tools/http_peer.py", empty.path()});  // 404 for /zones
    LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", folder.path()});
    ASSERT_TRUE(missing.started() && peer.started());
    folder.write("zones", R"({"ServerTime": "2026-05-01 10:00:00", "Zones": [
        {"ZoneId": 3, "ZoneName": "Old", "ServerIP": "10.0.0.3", "ServerPort": 7003, "Status": "normal"},
        {"ZoneId": 4, "ZoneName": "Shut", "Status": "closed"},
        7,
        {"ZoneId": 5, "ZoneName": "Fresh", "Status": "new", "CreateTime2": "1500000000x", "MaxNum": "many"}]})");
    ZoneManager* zones = ZoneManager::getInstance();
    EXPECT_FALSE(zones->isSyncZoneListOk());
    ASSERT_EQ(fetchFrom({missing.port(), peer.port()}), 1) << "the 404 posts nothing";
    EXPECT_TRUE(zones->isSyncZoneListOk());
    ASSERT_EQ(zones->getZoneCount(), 2);
    EXPECT_EQ(zones->getServerTime(), "2026-05-01 10:00:00");
    const auto old = zones->getZoneByIndex(0);
    EXPECT_EQ((std::make_tuple(old->zoneId, old->serverIP, old->serverPort, old->createTime2)),
              std::make_tuple(3, std::string("10.0.0.3"), 7003, 0));
    const auto fresh = zones->getZoneByIndex(1);
    EXPECT_EQ((std::make_tuple(fresh->zoneId, fresh->createTime2, fresh->maxNum, fresh->isRecommend())),
              std::make_tuple(5, 1500000000, 0, true));
    EXPECT_EQ(zones->getZoneByIndex(2), nullptr);
    EXPECT_EQ(zones->getZoneByIndex(-1), nullptr);

    folder.write("zones", "not json");
    ASSERT_EQ(fetchFrom({peer.port()}), 1) << "a reply that is no JSON still counts";
    EXPECT_EQ(zones->getZoneCount(), 0);
    EXPECT_EQ(zones->getServerTime(), "");
}

}  // namespace
}  // namespace vela::test
