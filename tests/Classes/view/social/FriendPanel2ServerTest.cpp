// The friends panel against the local game server: two players, the test's
// own and a case of this binary in a child process (told its files through
// VELA_FRIEND_PEER), each opening the panel by the hall toolbar's friends
// button. One searches the other by number (who paid for VIP 2 and wears a
// cap) and asks to be friends from the player card, which shows the cap; the other agrees on the applications tab and
// gives the new friend action power, which greys its gift button; the first claims the gift and gives one back, greying
// both buttons on its side and counting the day's gifts down. The player card beside the lists shows the player a row
// or a tab selects, with that tab's button. A player with six strangers on the server sees four of them on the search
// page, and another batch on its button. A drag over a row leaves the selection. The pages' "all" buttons agree to a
// crowd of askers at once, and claim every gift while giving back only as many as the day's gifts have left.
#include "view/social/FriendPanel2.h"

#include "ChildCase.h"
#include "LocalGameServer.h"
#include "SocialPeers.h"
#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "base/BaseAutoExtendScrollView.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "manager/TimerManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/IMData.h"
#include "model/login/LoginManager.h"
#include "pb/gift.pb.h"
#include "pb/im.pb.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/avatar/CharacterAvatarDecorator.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"
#include "view/social/ChatView.h"
#include "view/social/FriendApplyItem.h"
#include "view/social/FriendAvatarView.h"
#include "view/social/FriendInfoItem.h"
#include "view/social/FriendListView.h"
#include "view/social/FriendPhysicalStrengthItem.h"
#include "view/social/FriendSearchView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace vela::test {
namespace {

// The toolbar's unfolding blocks its buttons for 0.4 s.
constexpr float kToolbarBlockSeconds = 0.5f;

// Whether a transient notice is on the scene.
bool alertShown(VLScene* scene)
{
    VLArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (dynamic_cast<CommonAlert*>(children->objectAtIndex(i))) {
            return true;
        }
    }
    return false;
}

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

// The template of the hat the card's avatar wears; 0 for none or no avatar shown.
int hatOn(FriendAvatarView* card)
{
    VLArray* nodes = ViewStage::widget(card, "avatar_bg")->getNodes();
    for (unsigned int at = 0; nodes && at < nodes->count(); ++at) {
        if (auto* avatar = dynamic_cast<CharacterAvatarCore*>(nodes->objectAtIndex(at))) {
            const CharacterAvatarDecorator* hat = avatar->layerOf(CharacterAvatarCore::kHat);
            return hat && hat->getFashionInfo() ? hat->getFashionInfo()->templateid() : 0;
        }
    }
    return 0;
}

// The rows the panel's current tab shows: the friend list's entries, the search's slots, the applications' or
// the gifts' rows.
std::vector<FriendInfoItem*> rowsOf(FriendPanel2* panel)
{
    std::vector<FriendInfoItem*> rows;
    switch (panel->currentTab()) {
    case FriendPanel2::kFriendList: {
        VLArray* items = panel->friendListView()->scrollList()->getAllNodes();
        for (unsigned int at = 0; items && at < items->count(); ++at) {
            rows.push_back(dynamic_cast<FriendInfoItem*>(items->objectAtIndex(at)));
        }
        break;
    }
    case FriendPanel2::kFindFriend:
        for (int at = 0; at < FriendSearchView::kSlots; ++at) {
            if (FriendInfoItem* slot = panel->searchView()->slot(at); slot->isEnabled()) {
                rows.push_back(slot);
            }
        }
        break;
    case FriendPanel2::kApply:
        rows = panel->applyView()->rows();
        break;
    default:
        rows = panel->giftView()->rows();
        break;
    }
    return rows;
}

// Whether the tab's button shows its red dot (a flag shown hangs on the button as a node).
bool redDotOn(FriendPanel2* panel, const char* tab)
{
    ui::Widget* button = ViewStage::widget(panel, tab);
    VLArray* nodes = button->getNodes();
    for (unsigned int at = 0; nodes && at < nodes->count(); ++at) {
        auto* flag = dynamic_cast<extension::VLArmature*>(nodes->objectAtIndex(at));
        if (flag && flag->getParent() == button) {
            return true;
        }
    }
    return false;
}

// The panel's row of the character, or null.
FriendInfoItem* rowOf(FriendPanel2* panel, const std::string& charId)
{
    for (FriendInfoItem* row : rowsOf(panel)) {
        if (row && row->charId() == charId) {
            return row;
        }
    }
    return nullptr;
}

// The player's own record as the server answers it, taken as the login takes it.
bool takeOwnRecord()
{
    pb::msg_playerInfo reply;
    if (!askFor(pb::GET_PLAYER_INFO, nullptr, reply)) {
        return false;
    }
    PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(reply.char_());
    return true;
}

// The player types the text into the named field of the view.

bool takesTaps(FriendInfoItem* row, const char* button)
{
    return ViewStage::widget(row, button)->isTouchEnabled();
}

// The player taps the button of the character's row as the panel shows it now: a page makes its rows anew on
// each list the server sends, so a row found before frames ran may be gone.
void tapRowButton(ViewStage& stage, FriendPanel2* panel, const std::string& charId, const char* button)
{
    FriendInfoItem* row = rowOf(panel, charId);
    ASSERT_NE(row, nullptr) << charId << " has no row for its " << button;
    stage.tap(ViewStage::widget(row, button));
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
    ASSERT_TRUE(becomeVipWearing(kVipCap));
    writeFile(part.peerId, PlayerInfoData::getInstance()->getCharDef().charid());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.requested); }, kPatience * 4));

    // The application waits: a red dot on its tab, hidden while the tab is shown.
    FriendPanel2* panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return redDotOn(panel, "button_apply"); })) << "the dot shows";
    tapTab(stage, panel, "button_apply");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowsOf(panel).size() == 1; })) << "the application arrived";
    EXPECT_FALSE(redDotOn(panel, "button_apply"));
    FriendInfoItem* application = rowsOf(panel).front();
    const std::string asker = application->charId();
    FriendApplyItem* applications = panel->applyView();
    EXPECT_EQ(applications->selectedItem(), application);
    EXPECT_EQ(panel->playerCard()->shownCharId(), asker);
    EXPECT_EQ(ViewStage::labelText(applications, "friend_count"), "Friends: 0");
    EXPECT_TRUE(ViewStage::widget(applications, "button_all_agreed")->isTouchEnabled());
    stage.stepSeconds(1);
    stage.expectGolden("goldens/social/friend_applications.png");
    tapRowButton(stage, panel, asker, "button_1");  // agree
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return IMData::getInstance()->getFriendInfo(asker) != nullptr; }));
    // Answered: no row, both all-buttons grey, a blank card; the tab kept its page.
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowsOf(panel).empty(); }));
    EXPECT_FALSE(ViewStage::widget(applications, "button_all_agreed")->isTouchEnabled());
    EXPECT_FALSE(ViewStage::widget(applications, "button_all_refused")->isTouchEnabled());
    EXPECT_EQ(panel->playerCard()->shownCharId(), "");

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
    writeFile(part.gifts, std::string(logged ? "logged" : "no log") + " " + std::to_string(rowsOf(panel).size()));
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.done); }, kPatience * 4));
    NetConnection::getInstance()->close();
}

TEST(FriendPanel2ServerTest, ARequestAgreedMakesFriendsWhoseGiftsGreyTheirButtons)
{
    LocalGameServer server({"--confirm-recharges", "0", "--debug-requests"});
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
    DataManager::sharedDataManager()->parseAllTemplateData();  // as the login reads them: the fashions worn
    const pid_t child = spawnCase("FriendPeer.AgreesAndGives", "VELA_FRIEND_PEER", part.text());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.peerId); }, kPatience * 4));
    const std::string peer = readFile(part.peerId);

    ASSERT_TRUE(takeOwnRecord());
    FriendPanel2* panel = openFriends(stage);
    ASSERT_NE(panel, nullptr) << "the toolbar's friends button opens the panel";
    tapTab(stage, panel, "button_find_friend");
    // One stranger is too few for the four slots: none shows, and the card is blank until a search.
    FriendAvatarView* card = panel->playerCard();
    ASSERT_NE(panel->searchView(), nullptr);
    EXPECT_EQ(ViewStage::labelText(panel->searchView(), "self_id"),
              std::to_string(PlayerInfoData::getInstance()->getCharDef().charnumber()));
    stage.stepInRealTimeUntil([] { return !IMData::getInstance()->getRecommendFriendInfo().empty(); });
    EXPECT_TRUE(rowsOf(panel).empty());
    EXPECT_EQ(card->shownCharId(), "");
    // The number typed with letters after it searches by its digits; the card offers to add the player found.
    stage.typeInto(ViewStage::widget(panel, "friend_id"), peer.substr(1) + "ab");
    stage.tap(ViewStage::widget(panel, "button_search"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return card->shownCharId() == peer; })) << "found by number";
    EXPECT_EQ(hatOn(card), kVipCap) << "the peer's avatar as the server holds it";
    EXPECT_TRUE(card->addButton()->isVisible());
    EXPECT_FALSE(card->deleteButton()->isVisible());
    stage.tap(card->addButton());
    writeFile(part.requested, "requested");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return fileThere(part.gifted); }, kPatience * 4));

    // Opened again, the panel asks for its friends and gifts anew: the gift waits, a red dot on its tab
    // hidden while the tab is shown.
    stage.tap(ViewStage::widget(panel, "button_close"));
    stage.step(2);
    panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return redDotOn(panel, "button_physical_strength"); }));
    tapTab(stage, panel, "button_physical_strength");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowOf(panel, peer) != nullptr; })) << "the gift is listed";
    EXPECT_FALSE(redDotOn(panel, "button_physical_strength"));
    FriendInfoItem* gift = rowOf(panel, peer);
    EXPECT_TRUE(takesTaps(gift, "button_1"));
    card = panel->playerCard();
    EXPECT_EQ(card->shownCharId(), peer) << "the first gift's sender";
    EXPECT_FALSE(card->addButton()->isVisible() || card->deleteButton()->isVisible()) << "no button on the gifts";
    const pb::CharDef& self = PlayerInfoData::getInstance()->getCharDef();
    const int power = self.actionpower();
    const std::string ceiling = "/" + std::to_string(self.level() + 100);
    FriendPhysicalStrengthItem* gifts = panel->giftView();
    EXPECT_EQ(ViewStage::labelText(gifts, "text_0"), "My action power");
    EXPECT_EQ(ViewStage::labelText(gifts, "friend_count"), std::to_string(power) + ceiling);
    EXPECT_FALSE(ViewStage::widget(gifts, "button_all_refused")->isVisible());
    // The sent power's notice fades out on its own time: the picture is taken once it has gone.
    ASSERT_TRUE(stage.stepUntil([&] { return !alertShown(stage.scene()); }));
    stage.stepSeconds(1);
    stage.expectGolden("goldens/social/friend_gifts.png");
    LoginManager::getInstance();                   // the model's handler of the server's pushes of action power
    tapRowButton(stage, panel, peer, "button_1");  // claim
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] {
        gift = rowOf(panel, peer);
        return !gift || !takesTaps(gift, "button_1");
    })) << "a claimed gift cannot be claimed again";
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] {
        return ViewStage::labelText(gifts, "friend_count") == std::to_string(power + 2) + ceiling;
    })) << "the server credits the gift's 2";
    // Its answer to the records asked below would start the whole hall's model.
    LoginManager::destroyInstance();
    // A second claim of it, as a forged client would send it past the grey button, is refused and credits nothing.
    int claimed = -1;
    Watcher claims(messageNotice(pb::GAIN_GIFT), [&claimed](VLObject* body) {
        pb::msg_gainGiftRes reply;
        claimed = parseChecked(NetConnection::bodyOf(body), &reply) ? reply.res() : 0;
    });
    IMProxy::getInstance()->sendGetLiftReq(peer);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return claimed != -1; }));
    EXPECT_EQ(claimed, pb::msg_gainGiftRes::FAILED);
    ASSERT_TRUE(takeOwnRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().actionpower(), power + 2);

    tapTab(stage, panel, "button_friend_list");
    FriendInfoItem* row = rowOf(panel, peer);
    ASSERT_NE(row, nullptr) << "the peer agreed: a friend";
    EXPECT_EQ(panel->friendListView()->selectedItem(), row) << "the first entry is selected";
    EXPECT_EQ(card->shownCharId(), peer) << "the first friend";
    EXPECT_TRUE(card->deleteButton()->isVisible());
    EXPECT_FALSE(card->addButton()->isVisible());
    FriendListView* page = panel->friendListView();
    EXPECT_EQ(ViewStage::labelText(page, "friend_count"), "1/1") << "the peer is online";
    EXPECT_EQ(ViewStage::labelText(page, "physical_strength_count"), "20");
    stage.tap(ViewStage::widget(row, "button_1"));  // give one back
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] {
        row = rowOf(panel, peer);
        return row && !takesTaps(row, "button_1");
    })) << "the gift greys its button on this side too";
    EXPECT_EQ(ViewStage::labelText(page, "physical_strength_count"), "19");
    stage.stepSeconds(1);
    stage.expectGolden("goldens/social/friend_list.png");
    // The next login's record counts the gift given today.
    ASSERT_TRUE(takeOwnRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().sendgifttimes(), 1);

    // The signature typed is saved by the server, mark-up and all; one over its length is not.
    stage.typeInto(ViewStage::widget(page, "signature_text1"), "a<b>c");
    stage.tap(ViewStage::widget(page, "button_signature_save"));
    EXPECT_TRUE(
        stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().signiture() == "a<b>c"; }));
    stage.typeInto(ViewStage::widget(page, "signature_text1"), std::string(41, 'x'));
    stage.tap(ViewStage::widget(page, "button_signature_save"));
    stage.stepInRealTimeUntil([] { return false; }, std::chrono::milliseconds(500));
    ASSERT_TRUE(takeOwnRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().signiture(), "a<b>c");
    stage.stepSeconds(2);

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

// A stranger of the search test: a new player logged in once, named by VELA_FRIEND_STRANGER ("port name").
TEST(FriendStranger, LogsIn)
{
    const char* given = std::getenv("VELA_FRIEND_STRANGER");
    if (given == nullptr) {
        GTEST_SKIP() << "a stranger of the search test, started by it";
    }
    int port = 0;
    std::string name;
    std::istringstream(given) >> port >> name;
    ViewStage stage;
    ASSERT_TRUE(logInSocialPlayer(port, name, name));
    NetConnection::getInstance()->close();
}

// Six strangers on the server and no friend: an empty friend list page; the search page shows four of the
// strangers, the first on the card; another batch starts where the last one ended.
TEST(FriendPanel2ServerTest, TheSearchPageShowsFourRecommendedPlayersAndAnotherBatch)
{
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ViewStage stage;
    for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"}) {
        const pid_t stranger =
            spawnCase("FriendStranger.LogsIn", "VELA_FRIEND_STRANGER", std::to_string(port) + " " + name);
        ASSERT_TRUE(waitForChild(stranger, std::chrono::seconds(60))) << name;
    }
    ASSERT_TRUE(logInSocialPlayer(port, "ada", "Ada"));
    ASSERT_TRUE(takeOwnRecord());
    FriendPanel2* panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    // No friends yet: an empty list, "0/0", the day's 20 gifts and a blank card.
    ASSERT_NE(panel->friendListView(), nullptr);
    EXPECT_TRUE(rowsOf(panel).empty());
    EXPECT_EQ(ViewStage::labelText(panel->friendListView(), "friend_count"), "0/0");
    EXPECT_EQ(ViewStage::labelText(panel->friendListView(), "physical_strength_count"), "20");
    EXPECT_EQ(panel->playerCard()->shownCharId(), "");
    const auto shownNames = [&] {
        std::string names;
        for (FriendInfoItem* row : rowsOf(panel)) {
            names += ViewStage::labelText(row, "name") + " ";
        }
        return names;
    };
    tapTab(stage, panel, "button_find_friend");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return !rowsOf(panel).empty(); }));
    EXPECT_EQ(shownNames(), "Fay Eve Dan Cid ") << "newest first, four of five";
    FriendSearchView* page = panel->searchView();
    EXPECT_EQ(page->selectedItem(), page->slot(0));
    EXPECT_EQ(panel->playerCard()->shownCharId(), page->slot(0)->charId());
    stage.tap(ViewStage::widget(page->slot(2), "head"));
    EXPECT_EQ(page->selectedItem(), page->slot(2));
    EXPECT_EQ(panel->playerCard()->shownCharId(), page->slot(2)->charId());
    stage.tap(ViewStage::widget(page->slot(2), "head"));
    EXPECT_EQ(page->selectedItem(), page->slot(2)) << "tapped again, still selected";
    stage.expectGolden("goldens/social/friend_search.png");

    stage.tap(ViewStage::widget(page, "in_a_batch_btn"));
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return shownNames() == "Ann Fay Eve Dan "; })) << shownNames();
    EXPECT_EQ(page->selectedItem(), page->slot(0));
    NetConnection::getInstance()->close();
}

// The logged-in player gives the character a gift of action power; whether the server took it.
bool giveActionPower(const std::string& charId)
{
    pb::msg_sendGiftReq request;
    request.set_charid(charId);
    request.set_actionpower(IMProxy::kBatchGiftPower);
    pb::msg_sendGiftRes reply;
    return askFor(pb::SEND_GIFT, &request, reply) && reply.res() == pb::msg_sendGiftRes::OK;
}

// The crowd of the "all" buttons' test, named by VELA_FRIEND_CROWD ("port target ask|give name..."): each
// player in turn logs in (new, to ask the target to be friends; known, to give the target action power) and out.
TEST(FriendCrowd, AsksOrGives)
{
    const char* given = std::getenv("VELA_FRIEND_CROWD");
    if (given == nullptr) {
        GTEST_SKIP() << "the players of the all-buttons test, started by it";
    }
    std::istringstream words(given);
    int port = 0;
    std::string target;
    std::string deed;
    words >> port >> target >> deed;
    ViewStage stage;
    for (std::string name; words >> name;) {
        if (deed == "ask") {
            pb::msg_addFriendReq request;
            request.set_charid(target);
            ASSERT_TRUE(logInNewPlayer(port, name, name)) << name;
            ASSERT_TRUE(ask(pb::ADD_FRIEND, &request, pb::ADD_FRIEND)) << name;
        } else {
            ASSERT_TRUE(logInPlayer(port, name)) << name;
            ASSERT_TRUE(giveActionPower(target)) << name;
        }
        NetConnection::getInstance()->close();
    }
    // A second login starts the hall's model and its timer, which must stop while the stage's scheduler lives.
    LoginManager::destroyInstance();
    TimerManager::purgeSharedTimerManager();
}

// The players' names as the crowd's case takes them.
std::string namesOf(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        text += " " + name;
    }
    return text;
}

// Twenty-two askers agreed by one tap become friends. Three of them give gifts to a player who gave the other
// nineteen a gift today: claim-all takes the three and gives back to the first sender only, the day's twentieth
// gift; the server's record and friend list say so.
TEST(FriendPanel2ServerTest, TheAllButtonsAgreeToEveryAskerAndClaimEveryGiftGivingBackWithinTheDay)
{
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ViewStage stage;
    ASSERT_TRUE(logInSocialPlayer(port, "ada", "Ada"));
    const std::string self = PlayerInfoData::getInstance()->getCharDef().charid();
    const std::vector<std::string> senders = {"Gia", "Hal", "Ivy"};
    std::vector<std::string> others;
    for (int at = 0; at < IMProxy::kDailyGiftLimit - 1; ++at) {
        others.push_back("Pal" + std::to_string(10 + at));
    }
    const std::string crowd = std::to_string(port) + " " + self + " ";
    const pid_t askers =
        spawnCase("FriendCrowd.AsksOrGives", "VELA_FRIEND_CROWD", crowd + "ask" + namesOf(senders) + namesOf(others));
    ASSERT_TRUE(waitForChild(askers, std::chrono::seconds(180)));

    ASSERT_TRUE(takeOwnRecord());
    FriendPanel2* panel = openFriends(stage);
    ASSERT_NE(panel, nullptr);
    tapTab(stage, panel, "button_apply");
    IMData* data = IMData::getInstance();
    const size_t everyone = senders.size() + others.size();
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return data->getFriendRequests().size() == everyone; }));
    FriendApplyItem* applications = panel->applyView();
    // A finger dragged over a row scrolls the list and leaves the selection where it was; a tap selects it.
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowsOf(panel).size() >= 2; }));
    FriendInfoItem* selected = applications->selectedItem();
    ASSERT_NE(selected, nullptr);
    FriendInfoItem* other = rowsOf(panel)[0] == selected ? rowsOf(panel)[1] : rowsOf(panel)[0];
    const VLPoint head = ViewStage::centreOf(ViewStage::widget(other, "head"));
    stage.press(head);
    stage.drag(head + VLPoint(0, 20));
    stage.drag(head + VLPoint(0, 40));
    stage.release(head + VLPoint(0, 40));
    stage.stepSeconds(1);
    EXPECT_EQ(applications->selectedItem(), selected) << "a drag of 40 points selects nothing";
    stage.tap(ViewStage::centreOf(ViewStage::widget(other, "head")));
    EXPECT_EQ(applications->selectedItem(), other);
    stage.tap(ViewStage::widget(applications, "button_all_agreed"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return data->getFriends().size() == everyone; }))
        << "every asker a friend";
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowsOf(panel).empty(); }));
    EXPECT_TRUE(data->getFriendRequests().empty());
    EXPECT_FALSE(ViewStage::widget(applications, "button_all_agreed")->isTouchEnabled());
    EXPECT_FALSE(ViewStage::widget(applications, "button_all_refused")->isTouchEnabled());
    // The page counts the friends when its tab opens (the list arrives after the agreement's reply).
    tapTab(stage, panel, "button_friend_list");
    tapTab(stage, panel, "button_apply");
    EXPECT_EQ(ViewStage::labelText(applications, "friend_count"), "Friends: " + std::to_string(everyone));

    // Nineteen of the day's twenty gifts given to the others, then the three senders' gifts arrive.
    std::map<std::string, std::string> ids;  // by name
    for (const pb::ImPlayerInfo* friendInfo : data->getFriends()) {
        ids[friendInfo->charname()] = friendInfo->charid();
    }
    for (const std::string& name : others) {
        ASSERT_TRUE(giveActionPower(ids[name])) << name;
    }
    const pid_t givers = spawnCase("FriendCrowd.AsksOrGives", "VELA_FRIEND_CROWD", crowd + "give" + namesOf(senders));
    ASSERT_TRUE(waitForChild(givers, std::chrono::seconds(120)));
    ASSERT_TRUE(takeOwnRecord());
    const int power = PlayerInfoData::getInstance()->getCharDef().actionpower();
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().sendgifttimes(), IMProxy::kDailyGiftLimit - 1);
    tapTab(stage, panel, "button_physical_strength");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowsOf(panel).size() == senders.size(); }));
    const std::string first = rowsOf(panel).front()->charId();
    // The client asks for one give only: the server would refuse any more, each with a reply.
    std::vector<int> gives;
    Watcher giving(messageNotice(pb::SEND_GIFT), [&gives](VLObject* body) {
        pb::msg_sendGiftRes reply;
        gives.push_back(parseChecked(NetConnection::bodyOf(body), &reply) ? reply.res() : -1);
    });
    FriendPhysicalStrengthItem* gifts = panel->giftView();
    stage.tap(ViewStage::widget(gifts, "button_all_agreed"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return rowsOf(panel).empty(); })) << "every gift claimed";
    EXPECT_FALSE(ViewStage::widget(gifts, "button_all_agreed")->isTouchEnabled());
    stage.stepInRealTimeUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(gives, std::vector<int>{pb::msg_sendGiftRes::OK});

    ASSERT_TRUE(takeOwnRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().actionpower(),
              power + IMProxy::kBatchGiftPower * static_cast<int>(senders.size()));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().sendgifttimes(), IMProxy::kDailyGiftLimit);
    pb::msg_friendList friends;
    ASSERT_TRUE(askFor(pb::FRIEND_LIST, nullptr, friends));
    std::set<std::string> senderIds;
    for (const std::string& name : senders) {
        senderIds.insert(ids[name]);
    }
    for (const pb::ImPlayerInfo& friendInfo : friends.friends()) {
        const bool sender = senderIds.count(friendInfo.charid()) > 0;
        EXPECT_EQ(friendInfo.lastsendactionpowertime() > 0, !sender || friendInfo.charid() == first)
            << friendInfo.charname() << " given a gift today";
    }
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
