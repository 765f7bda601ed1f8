// The friends panel against the local game server: two players, the test's
// own and a case of this binary in a child process (told its files through
// VELA_FRIEND_PEER), each opening the panel by the hall toolbar's friends
// button. One finds the other among the recommended players and asks to be
// friends; the other agrees on the applications tab and gives the new friend
// action power, which greys its gift button; the first claims the gift and
// gives one back, greying both buttons on its side. The player card beside
// the lists shows the player a row or a tab selects, with that tab's button.
#include "view/social/FriendPanel2.h"

#include "ChildCase.h"
#include "LocalGameServer.h"
#include "SocialPeers.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/IMData.h"
#include "tips/AlertBox.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"
#include "view/social/ChatView.h"
#include "view/social/FriendAvatarView.h"
#include "view/social/FriendInfoItem.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vela::test {
namespace {

// The toolbar's unfolding blocks its buttons for 0.4 s.
constexpr float kToolbarBlockSeconds = 0.5f;

struct FriendPeerFiles {
    int port = 0;
    std::string peerId;     // the peer's character id, written by it
    std::string requested;  // written by the test once it asked
    std::string gifted;     // what the peer saw, written by it
    std::string deleted;    // written by the test once it deleted the peer
    std::string gifts;      // the peer's gift rows after that, written by it
    std::string done;       // the test's end

    static FriendPeerFiles parse(const std::string& text)
    {
        FriendPeerFiles part;
        std::istringstream(text) >> part.port >> part.peerId >> part.requested >> part.gifted >> part.deleted >>
            part.gifts >> part.done;
        return part;
    }
    std::string text() const
    {
        return std::to_string(port) + " " + peerId + " " + requested + " " + gifted + " " + deleted + " " + gifts +
               " " + done;
    }
};

bool fileThere(const std::string& path)
{
    return std::ifstream(path).good();
}

// The friends panel on the scene, or null.
FriendPanel2* findNode(VLNode* parent)
{
    VLArray* children = parent->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (auto* panel = dynamic_cast<FriendPanel2*>(children->objectAtIndex(at))) {
            return panel;
        }
    }
    return nullptr;
}

// Opens the friends panel as the player does, by the toolbar's friends button.
FriendPanel2* openFriends(ViewStage& stage)
{
    HallNotices::kShowToolBar.post();
    auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
    if (!bar) {
        return nullptr;
    }
    stage.stepSeconds(kToolbarBlockSeconds);
    stage.tap(bar->button(Toolbar::kFriend));
    stage.step(2);
    return findNode(stage.scene());
}

// The panel's row of the character, or null.
FriendInfoItem* rowOf(FriendPanel2* panel, const std::string& charId)
{
    for (FriendInfoItem* row : panel->rows()) {
        if (row->charId() == charId) {
            return row;
        }
    }
    return nullptr;
}

bool takesTaps(FriendInfoItem* row, const char* button)
{
    return ViewStage::widget(row, button)->isTouchEnabled();
}

void tapTab(ViewStage& stage, FriendPanel2* panel, const char* tab)
{
    stage.tap(ViewStage::widget(panel, tab));
    stage.step(1);
}

TEST(FriendPeer, AgreesAndGives)
{
    const char* given = std::getenv("VELA_FRIEND_PEER");
    if (given == nullptr) {
        GTEST_SKIP() << "the peer of the friends test, started by it";
    }
    const FriendPeerFiles part = FriendPeerFiles::parse(given);
    ViewStage stage;
    ASSERT_TRUE(logInSocialPlayer(part.port, "bea", "Bea"));
    writeFile(part.peerId, PlayerInfoData::getInstance()->getCharDef().charid());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.requested); }, kPatience * 4));

    FriendPanel2* panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    tapTab(stage, panel, "button_apply");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return panel->rows().size() == 1; })) << "the application arrived";
    FriendInfoItem* application = panel->rows().front();
    const std::string asker = application->charId();
    stage.tap(ViewStage::widget(application, "button_1"));  // agree
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return IMData::getInstance()->getFriendInfo(asker) != nullptr; }));

    tapTab(stage, panel, "button_friend_list");
    FriendInfoItem* row = rowOf(panel, asker);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(takesTaps(row, "button_1"));
    stage.tap(ViewStage::widget(row, "button_1"));  // give action power
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] {
        row = rowOf(panel, asker);
        return row && !takesTaps(row, "button_1");
    })) << "the gift greys its button";
    writeFile(part.gifted, "gifted");

    // Deleted by the asker: the server's pushed list drops him, and his gift
    // given back, still among the gift logs, is not listed.
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.deleted); }, kPatience * 4));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return IMData::getInstance()->getFriendInfo(asker) == nullptr; }))
        << "the deletion reached this side";
    tapTab(stage, panel, "button_physical_strength");
    const bool logged =
        stage.stepInRealTimeUntil([&] { return IMData::getInstance()->getSendGiftLogByCharId(asker) != nullptr; });
    stage.step(2);
    writeFile(part.gifts, std::string(logged ? "logged" : "no log") + " " + std::to_string(panel->rows().size()));
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.done); }, kPatience * 4));
    NetConnection::getInstance()->close();
}

TEST(FriendPanel2ServerTest, ARequestAgreedMakesFriendsWhoseGiftsGreyTheirButtons)
{
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    TempDir folder;
    FriendPeerFiles part;
    part.port = gamePort(server.httpPort());
    ASSERT_GT(part.port, 0);
    part.peerId = folder.file("peer_id");
    part.requested = folder.file("requested");
    part.gifted = folder.file("gifted");
    part.deleted = folder.file("deleted");
    part.gifts = folder.file("gifts");
    part.done = folder.file("done");
    ViewStage stage;
    ASSERT_TRUE(logInSocialPlayer(part.port, "ada", "Ada"));
    const pid_t child = spawnCase("FriendPeer.AgreesAndGives", "VELA_FRIEND_PEER", part.text());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.peerId); }, kPatience * 4));
    const std::string peer = readFile(part.peerId);

    FriendPanel2* panel = openFriends(stage);
    ASSERT_NE(panel, nullptr) << "the toolbar's friends button opens the panel";
    tapTab(stage, panel, "button_find_friend");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowOf(panel, peer) != nullptr; })) << "recommended";
    // The card shows a tapped row's player, with the search's add button.
    FriendAvatarView* card = panel->playerCard();
    EXPECT_EQ(card->shownCharId(), "");
    stage.tap(ViewStage::widget(rowOf(panel, peer), "head"));
    EXPECT_EQ(card->shownCharId(), peer);
    EXPECT_TRUE(card->addButton()->isVisible());
    EXPECT_FALSE(card->deleteButton()->isVisible());
    stage.tap(ViewStage::widget(rowOf(panel, peer), "add_friend_btn"));
    writeFile(part.requested, "requested");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.gifted); }, kPatience * 4));

    // Opened again, the panel asks for its friends and gifts anew.
    stage.tap(ViewStage::widget(panel, "button_close"));
    stage.step(2);
    panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    tapTab(stage, panel, "button_physical_strength");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowOf(panel, peer) != nullptr; })) << "the gift is listed";
    FriendInfoItem* gift = rowOf(panel, peer);
    EXPECT_TRUE(takesTaps(gift, "button_1"));
    card = panel->playerCard();
    EXPECT_EQ(card->shownCharId(), peer) << "the first gift's sender";
    EXPECT_FALSE(card->addButton()->isVisible() || card->deleteButton()->isVisible()) << "no button on the gifts";
    stage.tap(ViewStage::widget(gift, "button_1"));  // claim
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] {
        gift = rowOf(panel, peer);
        return !gift || !takesTaps(gift, "button_1");
    })) << "a claimed gift cannot be claimed again";

    tapTab(stage, panel, "button_friend_list");
    FriendInfoItem* row = rowOf(panel, peer);
    ASSERT_NE(row, nullptr) << "the peer agreed: a friend";
    EXPECT_EQ(card->shownCharId(), peer) << "the first friend";
    EXPECT_TRUE(card->deleteButton()->isVisible());
    EXPECT_FALSE(card->addButton()->isVisible());
    stage.tap(ViewStage::widget(row, "button_1"));  // give one back
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] {
        row = rowOf(panel, peer);
        return row && !takesTaps(row, "button_1");
    })) << "the gift greys its button on this side too";
    stage.stepSeconds(1);
    stage.expectGolden("goldens/social/friend_list.png");

    // The chat button asks first: cancelled, the panel stays; confirmed, a private chat with the friend.
    for (const bool confirmed : {false, true}) {
        stage.tap(ViewStage::widget(rowOf(panel, peer), "button_0"));
        auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
        ASSERT_NE(box, nullptr) << "a box before the private chat";
        stage.step(10);
        stage.tap(confirmed ? box->confirmButton() : box->cancelButton());
        stage.step(2);
        EXPECT_EQ(findNode(stage.scene()) != nullptr, !confirmed);
    }
    auto* chat = dynamic_cast<ChatView*>(stage.mediator().keptView("ChatView"));
    ASSERT_TRUE(chat && chat->getParent());
    EXPECT_EQ(chat->channel(), ChatView::kPrivate);
    ASSERT_TRUE(ChatView::currentAnchorData().has_value());
    EXPECT_EQ(ChatView::currentAnchorData()->id, peer);

    // The friend deleted by the card's button, confirmed.
    chat->close();
    stage.step(2);
    panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    tapTab(stage, panel, "button_friend_list");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowOf(panel, peer) != nullptr; }));
    stage.tap(ViewStage::widget(rowOf(panel, peer), "head"));
    stage.tap(panel->playerCard()->deleteButton());
    auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(box, nullptr) << "a box before the deletion";
    stage.step(10);
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return IMData::getInstance()->getFriendInfo(peer) == nullptr; }));
    writeFile(part.deleted, "deleted");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.gifts); }, kPatience * 4));
    EXPECT_EQ(readFile(part.gifts), "logged 0") << "a gift whose sender is no friend now is not listed";

    writeFile(part.done, "done");
    EXPECT_TRUE(waitForChild(child, std::chrono::seconds(120)));
    EXPECT_EQ(readFile(part.gifted), "gifted");
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
