// The zone list fetched from a real server on loopback: the local game
// server (tools/game_server) for the request it must accept, the HTTP peer
// (tools/http_peer.py) for the replies it must survive.
#include "model/login/HttpConfigs.h"
#include "model/login/ZoneManager.h"

#include "DataFiles.h"
#include "FramePump.h"
#include "LocalGameServer.h"
#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/login/LoginPlatform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace vela::test {
namespace {

// Runs the zone list and announcement fetches over real HTTP on loopback and checks what the
// singletons hold afterwards. A test writes a JSON body into a temp folder served by a peer
// process, points ConfigManager at that peer's port, starts a request with init() and pumps frames
// until the outcome shows. The body has to be in the folder before the request goes out. Zone
// fetches are counted through the model's notices, while announcements are awaited by the size of
// their list.
class ZoneManagerTest : public ::testing::Test {
protected:
    // Sends one request to each server in turn and pumps frames until each
    // has answered with a list or a failure; the lists posted (the failures
    // are counted in `failed`).
    int fetchFrom(std::initializer_list<int> ports)
    {
        // Both counters restart with each call, so the return value and `failed` describe this
        // call alone.
        int posted = 0;
        failed = 0;
        // Subscribed before the first request, so that no answer can come in unseen, and held in
        // locals so both last through the pumping below.
        const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&posted] { ++posted; });
        const VLNotificationSubscription failures = ModelNotices::kZoneListFailed.observe([this] { ++failed; });
        for (int port : ports) {
            // The server has to be set before init(), which sends to the one then in force. No
            // frame is pumped between ports, so a second request starts while the first may still
            // be open.
            ConfigManager::getInstance()->useServer("127.0.0.1", port);
            ZoneManager::getInstance()->init();
        }
        // A request ends in one notice of either kind: with two ports the wait is over at one list
        // and one failure, or two of the same.
        pumpUntil([&] { return posted + failed >= static_cast<int>(ports.size()); });
        return posted;
    }

    // Left readable after fetchFrom() returns: a missing and a good server give a return value of
    // 1 and `failed` at 1.
    int failed = 0;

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
    ASSERT_EQ(zones->getZoneCount(), 3) << "the recommended zone, one under repair, one opening tomorrow";
    const auto zone = zones->getZoneByIndex(0);
    EXPECT_EQ(zone->serverIP, "127.0.0.1");
    EXPECT_GT(zone->serverPort, 0);
    // The list came over the HTTP port, so a zone naming that same port would not be naming the
    // game connection.
    EXPECT_NE(zone->serverPort, server.httpPort());
    EXPECT_TRUE(zone->isRecommend());
    EXPECT_FALSE(zones->getServerTime().empty());
}

TEST_F(ZoneManagerTest, RepliesReplaceTheListAndFailuresKeepItAndSaySo)
{
    TempDir empty;
    LocalPeer missing({python(), sourceDir() + "/tools/http_peer.py", empty.path()});  // 404 for /zones
    LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", folder.path()});
    ASSERT_TRUE(missing.started() && peer.started());
    // Two of the four entries survive: "Shut" is closed and 7 is no object, so "Fresh" moves up to
    // index 1. Its values test number reading: "1500000000x" yields its leading digits,
    // 1500000000, and "many" yields 0.
    folder.write("zones", R"({"ServerTime": "2026-05-01 10:00:00", "Zones": [
        {"ZoneId": 3, "ZoneName": "Old", "ServerIP": "10.0.0.3", "ServerPort": 7003, "Status": "normal"},
        {"ZoneId": 4, "ZoneName": "Shut", "Status": "closed"},
        7,
        {"ZoneId": 5, "ZoneName": "Fresh", "Status": "new", "CreateTime2": "1500000000x", "MaxNum": "many"}]})");
    ZoneManager* zones = ZoneManager::getInstance();
    // Needs a ZoneManager with no successful fetch behind it, so that the true further down is
    // owed to this test's reply.
    EXPECT_FALSE(zones->isSyncZoneListOk());
    ASSERT_EQ(fetchFrom({missing.port(), peer.port()}), 1);
    EXPECT_EQ(failed, 1) << "the 404";
    EXPECT_TRUE(zones->isSyncZoneListOk());
    ASSERT_EQ(zones->getZoneCount(), 2);
    EXPECT_EQ(zones->getServerTime(), "2026-05-01 10:00:00");
    const auto old = zones->getZoneByIndex(0);
    // "Old" has no CreateTime2, which reads as 0.
    EXPECT_EQ((std::make_tuple(old->zoneId, old->serverIP, old->serverPort, old->createTime2)),
              std::make_tuple(3, std::string("10.0.0.3"), 7003, 0));
    const auto fresh = zones->getZoneByIndex(1);
    // The status "new" is what makes isRecommend() true here.
    EXPECT_EQ((std::make_tuple(fresh->zoneId, fresh->createTime2, fresh->maxNum, fresh->isRecommend())),
              std::make_tuple(5, 1500000000, 0, true));
    // With two zones the valid indexes are 0 and 1; the neighbours on both sides give null rather
    // than reading out of range.
    EXPECT_EQ(zones->getZoneByIndex(2), nullptr);
    EXPECT_EQ(zones->getZoneByIndex(-1), nullptr);

    // A reply that is no zone list fails as a missing one does: the list stays.
    for (const char* body : {"not json", "[1, 2]", ""}) {
        // The running peer serves whatever the file holds now: text that is no JSON, JSON that is
        // an array instead of an object, then an empty body.
        folder.write("zones", body);
        EXPECT_EQ(fetchFrom({peer.port()}), 0) << body;
        EXPECT_EQ(failed, 1) << body;
        EXPECT_EQ(zones->getZoneCount(), 2) << body;
    }
}

TEST_F(ZoneManagerTest, ADebugVersionListsClosedZonesMarkedInTheirNames)
{
    // Overrides the one answer this test needs and inherits the rest of the platform.
    struct DebugVersion : LoginPlatform {
        bool isDebugVersion() const override { return true; }
    } platform;
    ASSERT_TRUE(LoginPlatform::install(&platform));
    LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", folder.path()});
    ASSERT_TRUE(peer.started());
    folder.write("zones", R"({"Zones": [{"ZoneId": 3, "ZoneName": "Old", "Status": "normal"},
        {"ZoneId": 4, "ZoneName": "Shut", "Status": "closed"}, 7]})");
    ASSERT_EQ(fetchFrom({peer.port()}), 1);
    ZoneManager* zones = ZoneManager::getInstance();
    ASSERT_EQ(zones->getZoneCount(), 2);
    // Both names get the suffix, "Old" too although its status is normal. In a debug version
    // "Shut" is kept as well, so just the 7 is dropped.
    EXPECT_EQ(zones->getZoneByIndex(0)->getZoneName(), "Old_Close");
    EXPECT_EQ(zones->getZoneByIndex(1)->getZoneName(), "Shut_Close");
    // The platform lives on this stack frame, so its pointer is taken out before the frame ends.
    LoginPlatform::install(nullptr);
}

TEST_F(ZoneManagerTest, RecommendsTheFirstNewZoneAndLooksZonesUp)
{
    LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", folder.path()});
    ASSERT_TRUE(peer.started());
    ZoneManager* zones = ZoneManager::getInstance();
    // With no list yet the lookups give null and the opening time is 0, so callers have to be
    // ready for both.
    EXPECT_EQ(zones->getRecommendZone(), nullptr);
    EXPECT_EQ(zones->getZone(1), nullptr);
    EXPECT_EQ(zones->getFirstZoneOpenTime(), 0);

    // Zones 3 and 4 are both new, and the earlier in the list is recommended. Zone 2 is the first
    // with an opening time, 1500000000, yet 1400000000 of zone 3 is expected, so list order does
    // not decide that value.
    folder.write("zones", R"({"Zones": [
        {"ZoneId": 1, "Status": "normal"},
        {"ZoneId": 2, "Status": "normal", "CreateTime2": "1500000000"},
        {"ZoneId": 3, "Status": "new", "CreateTime2": "1400000000"},
        {"ZoneId": 4, "Status": "new", "CreateTime2": "1600000000"}]})");
    ASSERT_EQ(fetchFrom({peer.port()}), 1);
    EXPECT_EQ(zones->getRecommendZone()->zoneId, 3);
    EXPECT_EQ(zones->getZone(2)->zoneId, 2);
    EXPECT_EQ(zones->getZone(99)->zoneId, 3) << "an unlisted id gives the recommended zone";
    EXPECT_EQ(zones->getFirstZoneOpenTime(), 1400000000) << "a first zone without an opening time is passed over";

    folder.write("zones", R"({"Zones": [{"ZoneId": 7, "Status": "hot"}, {"ZoneId": 8, "Status": "normal"}]})");
    ASSERT_EQ(fetchFrom({peer.port()}), 1);
    EXPECT_EQ(zones->getRecommendZone()->zoneId, 7) << "with no new zone the first one";
}

TEST_F(ZoneManagerTest, RecentZonesKeepOneEntryPerIdInTheOrderEntered)
{
    ZoneManager* zones = ZoneManager::getInstance();
    for (int zoneId : {5, 7, 5}) {
        auto zone = std::make_shared<Zone>();
        zone->zoneId = zoneId;
        zones->addLoginZone(zone);
    }
    // A null zone is ignored: the loop below dereferences every entry.
    zones->addLoginZone(nullptr);
    std::vector<int> entered;
    for (const auto& zone : zones->getAllLoginZones()) {
        entered.push_back(zone->zoneId);
    }
    // Entering 5, 7, 5 drops the first 5 and appends the new one, which leaves the latest zone at
    // the back.
    EXPECT_EQ(entered, (std::vector<int>{7, 5}));
}

TEST_F(ZoneManagerTest, AnnouncementsAddUpSortedByOrder)
{
    TempDir other;
    LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", folder.path()});
    LocalPeer garbled({python(), sourceDir() + "/tools/http_peer.py", other.path()});
    ASSERT_TRUE(peer.started() && garbled.started());
    other.write("notice/announcement", "not json");
    HttpConfigs* news = HttpConfigs::getInstance();
    // Asks each server in turn; the client answers in the order sent.
    const auto fetch = [news](std::initializer_list<int> ports, size_t expected) {
        for (int port : ports) {
            ConfigManager::getInstance()->useServer("127.0.0.1", port);
            news->init();
        }
        // `expected` is the size of the whole list, not of the new reply, because entries pile up
        // across fetches.
        pumpUntil([news, expected] { return news->announcements.size() >= expected; });
    };
    // Four entries count, as the 5 is no object. The order "first" reads as 0 and sorts before 1,
    // and the missing content becomes an empty text, hence "None:" at the front.
    folder.write("notice/announcement", R"({"configs": [
        {"title": "Three", "content": "c3", "order": 3},
        {"title": "One", "content": "c1", "order": 1},
        {"title": "None", "order": "first"},
        5,
        {"title": "Two", "content": "c2", "order": 2}]})");
    fetch({peer.port()}, 4);
    std::vector<std::string> titles;
    for (const AnnouncementData& entry : news->announcements) {
        titles.push_back(entry.title + ":" + entry.content);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"None:", "One:c1", "Two:c2", "Three:c3"}));

    folder.write("notice/announcement", R"({"configs": [{"title": "Last", "order": 9}]})");
    // The garbled server is asked first. Answers come in the order sent, so once the fifth entry
    // is there the garbled reply has been handled too, and a size of exactly 5 proves it added
    // nothing.
    fetch({garbled.port(), peer.port()}, 5);
    ASSERT_EQ(news->announcements.size(), 5u) << "a second reply adds to the first, one that is no JSON adds nothing";
    EXPECT_EQ(news->announcements.back().title, "Last");
}

}  // namespace
}  // namespace vela::test
