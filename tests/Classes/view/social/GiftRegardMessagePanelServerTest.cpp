// The gift and greeting messages against the local game server, two
// players: the test's own (Ada) and a case of this binary in a child process
// (Bea, told its files through VELA_GIFT_PEER). Once friends, Bea gives Ada
// action power; Ada opens the messages from the friends panel's gifts bar,
// finds the gift on the gifts tab and answers it with a present from the
// present panel, paid in money; a second present the same day is refused and
// costs nothing. Bea, whose panel is open on the greetings, sees Ada's
// greeting arrive and collects it.
#include "view/social/GiftRegardMessagePanel.h"

#include "ChildCase.h"
#include "LocalGameServer.h"
#include "PostRecorder.h"
#include "SeamStandIn.h"
#include "SocialPeers.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseTabGroup.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelSeams.h"
#include "model/data/GoodsData.h"
#include "model/data/IMData.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"
#include "view/social/FriendPanel2.h"
#include "view/social/PresentGiftPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vela::test {
namespace {

constexpr float kGiftToolbarBlockSeconds = 0.5f;
constexpr int kRoseTemplate = 402201;

struct GiftPeerFiles {
    int port = 0;
    std::string peerId;     // the peer's character id, written by it
    std::string requested;  // written by the test once it asked to be friends
    std::string gifted;     // written by the peer once it gave action power
    std::string collected;  // written by the peer once it collected the greeting
    std::string done;       // the test's end

    static GiftPeerFiles parse(const std::string& text)
    {
        GiftPeerFiles part;
        std::istringstream(text) >> part.port >> part.peerId >> part.requested >> part.gifted >> part.collected >>
            part.done;
        return part;
    }
    std::string text() const
    {
        return std::to_string(port) + " " + peerId + " " + requested + " " + gifted + " " + collected + " " + done;
    }
};

bool giftFileThere(const std::string& path)
{
    return std::ifstream(path).good();
}

template <typename View>
View* lastOnScene(VLNode* parent)
{
    View* found = nullptr;
    VLArray* children = parent->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (auto* view = dynamic_cast<View*>(children->objectAtIndex(at))) {
            found = view;
        }
    }
    return found;
}

// Opens the messages as the player does: the toolbar's friends button, the gifts tab, the messages button.
GiftRegardMessagePanel* openMessages(ViewStage& stage)
{
    HallNotices::kShowToolBar.post();
    auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
    if (!bar) {
        return nullptr;
    }
    stage.stepSeconds(kGiftToolbarBlockSeconds);
    stage.tap(bar->button(Toolbar::kFriend));
    stage.step(2);
    auto* friends = lastOnScene<FriendPanel2>(stage.scene());
    if (!friends) {
        return nullptr;
    }
    stage.tap(ViewStage::widget(friends, "button_physical_strength"));
    stage.step(1);
    stage.tap(ViewStage::widget(friends, "button_gift_message"));
    stage.step(2);
    return lastOnScene<GiftRegardMessagePanel>(stage.scene());
}

int entryCount(GiftRegardMessagePanel* panel)
{
    VLArray* entries = panel->list()->getChildren();
    return entries ? static_cast<int>(entries->count()) : 0;
}

ui::Widget* firstEntry(GiftRegardMessagePanel* panel)
{
    return dynamic_cast<ui::Widget*>(panel->list()->getChildren()->objectAtIndex(0));
}

void tapTab(ViewStage& stage, GiftRegardMessagePanel* panel, int tag)
{
    for (BaseTab* tab : panel->tabGroup()->getTabs()) {
        if (tab->getTag() == tag) {
            stage.tap(tab->getParent()->convertToWorldSpace(tab->getPosition()));
        }
    }
    stage.step(1);
}

// The character's money as the server stores it; -1 when it does not answer.
int storedMoney()
{
    pb::msg_playerInfo info;
    return askFor(pb::GET_PLAYER_INFO, nullptr, info) ? info.char_().money() : -1;
}

// The friend-greeting replies the server sends, in order: the friend each names, empty for a refusal.
struct GreetingReplies {
    std::vector<std::string> friends;
    Watcher watcher{messageNotice(pb::FRIEND_GREETING), [this](VLObject* body) {
                        pb::msg_friendGreeting reply;
                        if (parseChecked(NetConnection::bodyOf(body), &reply)) {
                            friends.push_back(reply.friendcharid());
                        }
                    }};
};

TEST(GiftPeer, GivesAndCollects)
{
    const char* given = std::getenv("VELA_GIFT_PEER");
    if (given == nullptr) {
        GTEST_SKIP() << "the peer of the gift messages test, started by it";
    }
    const GiftPeerFiles part = GiftPeerFiles::parse(given);
    ViewStage stage;
    ASSERT_TRUE(logInSocialPlayer(part.port, "bea", "Bea"));
    writeFile(part.peerId, PlayerInfoData::getInstance()->getCharDef().charid());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return giftFileThere(part.requested); }, kPatience * 4));
    IMProxy* im = IMProxy::getInstance();
    im->sendBatchRequest();
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return !IMData::getInstance()->getFriendRequests().empty(); }));
    const std::string asker = IMData::getInstance()->getFriendRequests().front()->charid();
    im->sendProcessAddFriendRequestReq(asker, true, true);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return IMData::getInstance()->getFriendInfo(asker) != nullptr; }));
    im->sendGiftReq(asker, 2);
    stage.stepInRealTimeUntil([] { return false; }, std::chrono::milliseconds(500));

    GiftRegardMessagePanel* panel = openMessages(stage);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentTab(), GiftRegardMessagePanel::kRegardTab) << "it opens on the greetings";
    EXPECT_TRUE(panel->emptyLabel()->isVisible());
    EXPECT_FALSE(panel->gainAllButton()->isTouchEnabled()) << "nothing to collect";
    writeFile(part.gifted, "gifted");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return entryCount(panel) == 1; }, kPatience * 4))
        << "Ada's greeting arrives while the panel is open";
    EXPECT_FALSE(panel->emptyLabel()->isVisible());
    EXPECT_TRUE(panel->gainAllButton()->isTouchEnabled());
    ui::Widget* greeting = firstEntry(panel);
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(greeting, "message_content"))->getStringValue()),
              "Ada sends you greetings");
    stage.tap(ViewStage::widget(greeting, "button"));
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return entryCount(panel) == 0; })) << "collected";
    EXPECT_TRUE(IMData::getInstance()->getFriendRegardLogs().empty());
    writeFile(part.collected, "collected");
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return giftFileThere(part.done); }, kPatience * 4));
    NetConnection::getInstance()->close();
}

TEST(GiftRegardMessagePanelServerTest, AGiftAnsweredWithAPresentReachesTheGiverOnceADay)
{
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    TempDir folder;
    GiftPeerFiles part;
    part.port = gamePort(server.httpPort());
    ASSERT_GT(part.port, 0);
    part.peerId = folder.file("peer_id");
    part.requested = folder.file("requested");
    part.gifted = folder.file("gifted");
    part.collected = folder.file("collected");
    part.done = folder.file("done");
    ViewStage stage;
    ModelPlayerWealth wealth;
    SeamStandIn<PlayerWealth> wealthSeam{wealth};
    GoodsData::getInstance()->parseJsonData("dbc/");
    ASSERT_TRUE(logInSocialPlayer(part.port, "ada", "Ada"));
    pb::msg_playerInfo record;
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, record));
    PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(record.char_());
    const int money = record.char_().money();
    ASSERT_GT(money, 10);
    const pid_t child = spawnCase("GiftPeer.GivesAndCollects", "VELA_GIFT_PEER", part.text());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return giftFileThere(part.peerId); }, kPatience * 4));
    const std::string peer = readFile(part.peerId);
    pb::msg_addFriendReq request;  // answered before the peer looks for it
    request.set_charid(peer);
    ASSERT_TRUE(ask(pb::ADD_FRIEND, &request, pb::ADD_FRIEND));
    writeFile(part.requested, "requested");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return giftFileThere(part.gifted); }, kPatience * 4));

    GiftRegardMessagePanel* panel = openMessages(stage);
    ASSERT_NE(panel, nullptr) << "the friends panel's gifts bar opens the messages";
    tapTab(stage, panel, GiftRegardMessagePanel::kGiftTab);
    ASSERT_EQ(panel->currentTab(), GiftRegardMessagePanel::kGiftTab);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return entryCount(panel) == 1; })) << "Bea's gift is listed";
    stage.tap(ViewStage::widget(firstEntry(panel), "button"));
    stage.step(2);
    auto* presents = lastOnScene<PresentGiftPanel>(stage.scene());
    ASSERT_NE(presents, nullptr) << "the gift's button opens the presents for its giver";
    EXPECT_EQ(IMData::presentPopularityFromId, peer);
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(presents, "target_name"))->getStringValue()),
              "A present for Bea");
    ASSERT_FALSE(presents->gifts().empty());
    ASSERT_EQ(presents->gifts().front()->templateid(), kRoseTemplate);
    stage.stepSeconds(0.5f);
    stage.expectGolden("goldens/social/present_gift_panel.png");

    GreetingReplies replies;
    auto* rose = dynamic_cast<ui::Widget*>(presents->giftList()->getAllNodes()->objectAtIndex(0));
    stage.tap(ViewStage::widget(rose, "button_present_gift"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies.friends.size() == 1; }));
    EXPECT_EQ(replies.friends[0], peer) << "the server took the present";
    EXPECT_EQ(storedMoney(), money - 10) << "paid for in money";
    stage.tap(ViewStage::widget(rose, "button_present_gift"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies.friends.size() == 2; }));
    EXPECT_EQ(replies.friends[1], "") << "one present a day to a friend";
    EXPECT_EQ(storedMoney(), money - 10) << "the refusal cost nothing";

    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return giftFileThere(part.collected); }, kPatience * 4));
    stage.tap(VLPoint(4, 4));  // the dimmed backdrop: the present panel closes, the messages stay
    stage.step(1);
    EXPECT_EQ(lastOnScene<PresentGiftPanel>(stage.scene()), nullptr);
    stage.stepSeconds(5);  // the presents' alerts gone
    stage.expectGolden("goldens/social/gift_message_panel.png");
    writeFile(part.done, "done");
    EXPECT_TRUE(waitForChild(child, std::chrono::seconds(120)));
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
