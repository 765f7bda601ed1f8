/*
 * Tests the login's zone list against a local HTTP peer. The fixture writes a reply into the
 * folder the peer serves, points ConfigManager at its port and opens the view, which requests the
 * list itself; a notice tells when the answer has come. A tap on a row hands the zone to
 * LoginManager and closes the view, while the recent zones come from ZoneManager. One case calls
 * the flag rule directly and needs no reply, and the last adds a game server that drops its
 * connection.
 */
#include "view/login/ZoneListView.h"

#include "GamePeer.h"
#include "LocalPeer.h"
#include "ServerReplies.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/TimeData.h"
#include "model/login/LoginManager.h"
#include "model/login/LoginNotices.h"
#include "model/login/ZoneManager.h"
#include "platform/PlatformManager.h"
#include "tips/AlertBox.h"
#include "view/login/ZoneListItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vela::test {
namespace {

class ZoneListViewTest : public ::testing::Test {
protected:
    // Serves the zone list and steps frames until the view's own request was answered.
    ZoneListView* openWithZones(const std::string& reply)
    {
        // Has to be written before the view opens, because opening sends the request.
        folder.write("zones", reply);
        ConfigManager::getInstance()->useServer("127.0.0.1", peer.port());
        int listed = 0;
        // Watches before the view opens, so that the answer cannot be missed. It is declared after
        // the counter its lambda refers to, and so goes first when the function returns.
        const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&listed] { ++listed; });
        auto* view = dynamic_cast<ZoneListView*>(stage.open("ZoneListView"));
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return
        // void. The caller must therefore check the returned view for null.
        EXPECT_TRUE(view && stage.stepUntil([&listed] { return listed > 0; })) << "no zone list came";
        EXPECT_EQ(listed, 1);
        return view;
    }
    // Rows follow the order of the zones in the reply, so index 2 is Marsh in the list below.
    static ZoneListItem* row(ZoneListView* view, int index)
    {
        return dynamic_cast<ZoneListItem*>(view->list()->getChildren()->objectAtIndex(index));
    }
    // Adds the zone to those the player has logged in to, from which the view fills its recent
    // items; called before the view opens.
    static void enter(int zoneId, const char* name)
    {
        auto zone = std::make_shared<Zone>();
        zone->zoneId = zoneId;
        zone->zoneName = name;
        ZoneManager::getInstance()->addLoginZone(zone);
    }

    // The order counts: the peer is started with the folder's path, so the folder is built before
    // it and, as members are destroyed in reverse, outlasts it.
    TempDir folder;
    LocalPeer peer{{python(), sourceDir() + "/tools/http_peer.py", folder.path()}};
    ViewStage stage;
};

// Taking ServerTime as now, Coast opens a day later, so by the flag rule it is announced as coming
// rather than hot. The other two have no opening time and go by their status.
constexpr const char* kThreeZones = R"({"ServerTime": "2026-05-01 10:00:00", "Zones": [
    {"ZoneId": 1, "ZoneName": "Hills", "Status": "new"},
    {"ZoneId": 2, "ZoneName": "Coast", "Status": "hot", "CreateTime": "2026-05-02 10:00:00"},
    {"ZoneId": 3, "ZoneName": "Marsh", "Status": "repair"}]})";

TEST_F(ZoneListViewTest, ListsTheZonesWithTheirFlagsAndOneRecentZone)
{
    ASSERT_TRUE(peer.started());
    enter(2, "Coast");
    ZoneListView* view = openWithZones(kThreeZones);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list()->getChildrenCount(), 3u);
    // The rows hang from the top of three rows' height (the scroll view keeps at least its own).
    EXPECT_FLOAT_EQ(row(view, 0)->getPositionY(),
                    3 * ZoneListView::kRowHeight + 5 - row(view, 0)->getSize().height / 2);
    EXPECT_FLOAT_EQ(row(view, 0)->getPositionY() - row(view, 1)->getPositionY(), ZoneListView::kRowStep);
    EXPECT_EQ(row(view, 2)->getZoneInfo()->zoneName, "Marsh");
    // One zone was entered, so the first recent item shows it and the second stays hidden.
    EXPECT_TRUE(view->recentItem(0)->isVisible());
    EXPECT_EQ(view->recentItem(0)->getZoneInfo()->zoneId, 2);
    EXPECT_FALSE(view->recentItem(1)->isVisible());
    stage.step();
    stage.expectGolden("goldens/login/zone_list.png");
}

TEST_F(ZoneListViewTest, StateFlagsFollowTheOpeningTimeFirstThenTheStatus)
{
    struct Case {
        const char* status;
        const char* createTime;
        const char* flag;
    };
    // An opening time not yet past wins over the status: the zone under repair that opens on 3 May
    // gets the forenotice, while the new one that opened the day before goes by its status.
    // "closed" shares the normal flag, and an empty or unknown status such as "moved" gives null.
    const Case cases[] = {
        {"normal", "2026-05-01 10:00:00", ZoneListItem::kFlagForenotice},  // opens now
        {"repair", "2026-05-03 00:00:00", ZoneListItem::kFlagForenotice},
        {"new", "2026-04-30 10:00:00", "ui/zone_list_view/flag_new.png"},
        {"closed", "", "ui/zone_list_view/flag_normal.png"},
        {"hot", "", "ui/zone_list_view/flag_hot.png"},
        {"", "", nullptr},
        {"moved", "", nullptr},
    };
    // The same string as the first case's opening time, which puts that case exactly on the
    // boundary.
    const int32_t now = TimeData::getInstance()->getTimeStampByDateString("2026-05-01 10:00:00");
    for (const Case& c : cases) {
        Zone zone;
        zone.status = c.status;
        zone.createTime = c.createTime;
        const char* flag = ZoneListItem::flagOf(zone, now);
        // EXPECT_STREQ compares the text and accepts null, so a null in the table matches only a
        // null flag.
        EXPECT_STREQ(flag, c.flag) << c.status << " " << c.createTime;
    }
}

TEST_F(ZoneListViewTest, ChoosingAZoneHandsItToTheLoginAndClosesTheView)
{
    ASSERT_TRUE(peer.started());
    ZoneListView* view = openWithZones(kThreeZones);
    ASSERT_NE(view, nullptr);
    int shown = 0;
    const VLNotificationSubscription label =
        LoginNotices::kUpdateEnterGameSceneLabelInfo.observe([&shown] { ++shown; });
    stage.tap(view->recentItem(0));  // empty and hidden: nothing
    EXPECT_EQ(view->getParent(), stage.scene());
    stage.tap(row(view, 2));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(LoginManager::getInstance()->getZoneId(), 3);
    EXPECT_EQ(LoginManager::getInstance()->getZoneName(), "Marsh");
    EXPECT_EQ(view->getParent(), nullptr);

    // Opened directly rather than through openWithZones. No frame is stepped before the rows are
    // counted, so they come from the list received earlier and not from a new reply.
    ZoneListView* again = dynamic_cast<ZoneListView*>(stage.open("ZoneListView"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->list()->getChildrenCount(), 3u) << "a list received fills the view at once";
    stage.tap(VLPoint(10, 10));  // outside the panel
    EXPECT_EQ(again->getParent(), nullptr);

    ZoneListView* third = dynamic_cast<ZoneListView*>(stage.open("ZoneListView"));
    ASSERT_NE(third, nullptr);
    stage.tap(ViewStage::widget(third, "button_close"));
    EXPECT_EQ(third->getParent(), nullptr);
    // Still the one from the tapped row: closing by a tap outside or by the button chooses no
    // zone.
    EXPECT_EQ(shown, 1);
}

// The alert box on the scene that shows the text (the reconnection's own box may stand beside it).
AlertBox* alertOn(VLScene* scene, const std::string& text)
{
    VLArray* children = scene->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        auto* box = dynamic_cast<AlertBox*>(children->objectAtIndex(at));
        // A child that is no alert box, or a box whose TextArea is not a label, gives null here
        // and is passed over.
        auto* shown = box ? dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea")) : nullptr;
        if (shown && shown->getStringValue() == text) {
            return box;
        }
    }
    return nullptr;
}

// The game connection lost while the list is open: the alert's confirm ends the game through the
// platform's close, as the title's exit does.
TEST_F(ZoneListViewTest, TheLostConnectionsAlertClosesTheGameThroughThePlatform)
{
    ASSERT_TRUE(peer.started());
    ZoneListView* view = openWithZones(kThreeZones);
    ASSERT_NE(view, nullptr);
    std::vector<int> exits;
    // Records the exit status instead of ending the process, so the test can go on and check it.
    PlatformManager::getInstance()->setProcessEnd([&](int status) { exits.push_back(status); });
    // The scripted server waits 0.2 s after the client connects and then drops the connection,
    // which is the loss that brings up the alert.
    GamePeer server(R"({"on_open": [{"sleep": 0.2}, {"drop": true}]})");
    ASSERT_TRUE(connectTo(server));
    AlertBox* box = nullptr;
    // The condition also stores the box it finds, so box is set once the wait succeeds.
    ASSERT_TRUE(stage.stepUntil(
        [&] { return (box = alertOn(stage.scene(), LanguageManager::translate("NETWORK_DISABLE"))) != nullptr; }));
    // Ten more frames with the box up show that the loss by itself does not end the game.
    stage.step(10);
    EXPECT_TRUE(exits.empty()) << "the game runs until the box is answered";
    stage.tap(box->confirmButton());
    EXPECT_EQ(exits, std::vector<int>{0});
}

}  // namespace
}  // namespace vela::test
