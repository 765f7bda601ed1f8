// The chat's views against the local game server: two clients, the test's
// own and a case of this binary in a child process (told its files through
// VELA_CHAT_LISTENER), each a player who opens the chat panel from the
// hall's mini chat by a tap. The talker, VIP 2 by a paid recharge (which
// the listener's lines and the talker's details show), sends a line with mark-up to the
// world, tries again at once and is held back, then a private line to the
// listener; the operator posts an announcement. The listener writes what
// its chat panel and its announcement bar showed.
#include "view/social/ChatView.h"

#include "ChildCase.h"
#include "LocalGameServer.h"
#include "PopupMenus.h"
#include "SocialPeers.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "base/BaseView.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/IMData.h"
#include "model/data/TimeData.h"
#include "pb/im.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "tips/CommonAlert.h"
#include "view/hall/HallNotices.h"
#include "view/social/AnnounceBarView.h"
#include "view/social/ChatLines.h"
#include "view/social/MiniChatView.h"
#include "view/social/PrivateChatChooserView.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vela::test {
namespace {

// The local server's default operator key (its --operator-key).
constexpr const char* kOperatorKey = "local-operator";
// A name with mark-up in it: every client shows its characters.
constexpr const char* kTalker = "<b>Tal";

TEST(ChatTextTest, ComposesEscapedAndShowsOnlyTextOfKindZero)
{
    EXPECT_EQ(ChatText::compose("a<b>c"), "0|a&lt;b&gt;c");
    // Every typed text comes back whole, "|" and all.
    for (const std::pair<const char*, const char*>& typed :
         {std::pair{"x|y", "x|y"}, {"abc|", "abc|"}, {"|", "|"}, {"||a||", "||a||"}, {"a<b>|c", "a&lt;b&gt;|c"}}) {
        std::string text;
        ASSERT_TRUE(ChatText::decode(ChatText::compose(typed.first), text)) << typed.first;
        EXPECT_EQ(text, typed.second) << typed.first;
    }
    struct Case {
        const char* content;
        bool shown;
        const char* text;
    };
    for (const Case& each :
         {Case{"0|a&lt;b&gt;c", true, "a&lt;b&gt;c"}, Case{"0|x|y", true, "x|y"}, Case{"0||", true, "|"},
          Case{"1|hello", false, ""}, Case{"hello", false, ""}, Case{"0hello", false, ""}, Case{"|0|a", false, ""}}) {
        std::string text;
        EXPECT_EQ(ChatText::decode(each.content, text), each.shown) << each.content;
        if (each.shown) {
            EXPECT_EQ(text, each.text) << each.content;
        }
    }
}

// A line's height and labels from the shipped layout: a one-line text is a
// portrait's height in the chat panel and two text lines' in the mini chat,
// an empty text one; a VIP level shows after the name it belongs to.
TEST(ChatItemTest, SizesToItsTextAndShowsTheVipLevelOfItsOwner)
{
    ViewStage stage;
    struct Case {
        bool portrait;
        const char* text;
        float height;
    };
    for (const Case& each : {Case{true, "hello", 104}, Case{false, "hello", 80}, Case{true, "", 40}}) {
        ChatItem* line =
            ChatItem::create(each.portrait ? ChatView::kLineWidth : MiniChatView::kLineWidth, each.portrait);
        ASSERT_NE(line, nullptr);
        line->setChatContent(each.text, "[World]", ChatLines::kContentColour, "Ann", nullptr, 0, true);
        EXPECT_EQ(line->getSize().height, each.height)
            << each.text << (each.portrait ? " in the panel" : " in the mini chat");
    }
    ChatItem* line = ChatItem::create(ChatView::kLineWidth, true);
    auto label = [line](const char* name) { return static_cast<ui::Label*>(ViewStage::widget(line, name)); };
    line->setChatContent("hi", "[Private]", ChatLines::kContentColour, "Ann", "Bob", 7, false);
    ASSERT_TRUE(label("vip")->isEnabled());
    EXPECT_EQ(std::string(label("vip")->getStringValue()), "VIP7");
    EXPECT_FLOAT_EQ(label("vip")->getPositionX(),
                    label("character_to")->getPositionX() + label("character_to")->getContentSize().width)
        << "the receiver's level follows the receiver's name";
    line->setChatContent("hi", "[World]", ChatLines::kContentColour, "Ann", nullptr, 0, true);
    EXPECT_FALSE(label("vip")->isEnabled());
    EXPECT_FALSE(label("character_to")->isEnabled());
    line->setChatContent("news", "[System]", ChatLines::kSystemColour, nullptr, nullptr, 3, true);
    EXPECT_FALSE(label("say")->isEnabled()) << "a system line names nobody";
    EXPECT_FALSE(label("vip")->isEnabled());
}

// The bar as the hall shows it: on the scene when texts come, the scene
// left and entered again in the middle of a scroll, and more texts than it
// holds.
TEST(AnnounceBarViewTest, StartsOverWhenEnteredAgainAndDropsTheOldestWaitingTexts)
{
    ViewStage stage;
    AnnounceBarView* bar = AnnounceBarView::create();
    bar->retain();  // kept, as the mediator keeps it
    stage.scene()->addChild(bar);
    bar->pushAnnounceInfo("first");
    bar->pushAnnounceInfo("second");
    const float rightEdge = bar->scrolling()->getPositionX();
    stage.stepSeconds(AnnounceBarView::kScrollSeconds / 2);
    EXPECT_LT(bar->scrolling()->getPositionX(), rightEdge);
    bar->removeFromParent();
    stage.scene()->addChild(bar);
    EXPECT_EQ(bar->scrolling()->getPositionX(), rightEdge) << "the scroll starts over";
    const float whole = AnnounceBarView::kScrollSeconds + AnnounceBarView::kStaySeconds;
    stage.stepSeconds(whole - 0.5f);
    EXPECT_STREQ(bar->scrolling()->getStringValue(), "first") << "one scroll, from the start";
    stage.stepSeconds(1);
    EXPECT_STREQ(bar->scrolling()->getStringValue(), "second");
    stage.stepSeconds(whole);
    EXPECT_FALSE(bar->hasAnnounceInfo());

    // Four texts beyond the bound: the first scrolls on, the four oldest waiting ones go.
    stage.stepSeconds(AnnounceBarView::kFadeSeconds + 0.5f);
    ASSERT_EQ(bar->getParent(), nullptr) << "faded out and gone";
    stage.scene()->addChild(bar);
    const size_t pushed = AnnounceBarView::kMaxQueued + 4;
    for (size_t i = 0; i < pushed; ++i) {
        bar->pushAnnounceInfo("t" + std::to_string(i));
    }
    std::vector<std::string> shown;
    stage.stepSeconds(whole / 2);
    while (bar->hasAnnounceInfo()) {
        shown.emplace_back(bar->scrolling()->getStringValue());
        stage.stepSeconds(whole);
    }
    std::vector<std::string> expected = {"t0"};
    for (size_t i = 5; i < pushed; ++i) {
        expected.push_back("t" + std::to_string(i));
    }
    EXPECT_EQ(shown, expected);
    bar->release();
}

// Posts an announcement to the server's operator command over loopback; the HTTP status, 0 when unreachable.
int postAnnouncement(int httpPort, const std::string& text)
{
    const int socketId = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(httpPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socketId);
        return 0;
    }
    const std::string request = std::string("POST /announce?key=") + kOperatorKey +
                                " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(text.size()) +
                                "\r\n\r\n" + text;
    send(socketId, request.data(), request.size(), 0);
    char reply[64] = {};
    const ssize_t got = recv(socketId, reply, sizeof reply - 1, MSG_WAITALL);
    close(socketId);
    int status = 0;
    return got > 12 && std::sscanf(reply, "HTTP/%*s %d", &status) == 1 ? status : 0;
}

// What the two clients tell each other: the server's port and their files.
struct ChatPeerFiles {
    int httpPort = 0;
    int port = 0;
    std::string listenerId;  // the listener's character id, written by it
    std::string seen;        // what the listener saw, written by it
    std::string done;        // the talker's end, written by it

    static ChatPeerFiles parse(const std::string& text)
    {
        ChatPeerFiles part;
        std::istringstream(text) >> part.httpPort >> part.port >> part.listenerId >> part.seen >> part.done;
        return part;
    }
    std::string text() const
    {
        return std::to_string(httpPort) + " " + std::to_string(port) + " " + listenerId + " " + seen + " " + done;
    }
};

// Logs a new player in with its record in the model, and opens the chat
// panel as the player does: the hall's mini chat, then its unfold button.
ChatView* logInAndOpenChat(ViewStage& stage, int port, const std::string& account, const std::string& name)
{
    if (!logInSocialPlayer(port, account, name)) {
        return nullptr;
    }
    HallNotices::kShowMiniChatView.post();
    VLNode* mini = stage.mediator().keptView("MiniChatView");
    if (!mini) {
        return nullptr;
    }
    stage.step(2);
    stage.tap(ViewStage::widget(mini, "button_unfold"));
    stage.step(2);
    auto* panel = dynamic_cast<ChatView*>(stage.mediator().keptView("ChatView"));
    return panel && panel->getParent() && !mini->getParent() ? panel : nullptr;
}

std::string shownText(const ChatItem* line)
{
    return line->contentLabel() ? line->contentLabel()->getStringValue() : "";
}

// The VIP level a panel line's portrait shows, after a space; nothing when it shows none.
std::string shownVip(ChatItem* line)
{
    auto* vip = static_cast<ui::LabelAtlas*>(ViewStage::widget(line, "vip_level"));
    return vip->isEnabled() ? std::string(" VIP") + vip->getStringValue() : "";
}

// The alerts on the running scene that show the text.
size_t alertsSaying(ViewStage& stage, const std::string& text)
{
    size_t count = 0;
    for (VLObject* child : *stage.scene()->getChildren()) {
        auto* alert = dynamic_cast<CommonAlert*>(child);
        count += alert && alert->label()->getString() == text ? 1 : 0;
    }
    return count;
}

// Types the text into the panel's input, as a player does, and taps its send button.
void send(ViewStage& stage, ChatView* panel, const std::string& text)
{
    stage.typeInto(panel->inputBox(), text);
    stage.stepSeconds(1.5f);  // past the send button's lock
    stage.tap(ViewStage::widget(panel, "button_send"));
}

TEST(ChatListener, Listens)
{
    const char* given = std::getenv("VELA_CHAT_LISTENER");
    if (given == nullptr) {
        GTEST_SKIP() << "the peer of the chat test, started by it";
    }
    const ChatPeerFiles part = ChatPeerFiles::parse(given);
    ViewStage stage;
    ChatView* panel = logInAndOpenChat(stage, part.port, "hearer", "Hearer");
    ASSERT_NE(panel, nullptr);
    writeFile(part.listenerId, PlayerInfoData::getInstance()->getCharDef().charid());
    auto* bar = dynamic_cast<AnnounceBarView*>(stage.mediator().keptView("AnnounceBarView"));
    std::string announced;
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [&] {
            bar = bar ? bar : dynamic_cast<AnnounceBarView*>(stage.mediator().keptView("AnnounceBarView"));
            if (bar && bar->scrolling()) {
                announced = bar->scrolling()->getStringValue();
            }
            return panel->lines().size() >= 3 && !announced.empty();
        },
        kPatience * 4))
        << panel->lines().size() << " lines (the last \""
        << (panel->lines().empty() ? "" : shownText(panel->lines().back())) << "\"), the bar showed \"" << announced
        << "\"";
    std::string seen =
        static_cast<ui::Label*>(ViewStage::widget(panel->lines().front(), "character_from"))->getStringValue();
    seen += "\n";
    for (ChatItem* line : panel->lines()) {
        seen += shownText(line) + shownVip(line) + "\n";
    }
    writeFile(part.seen, seen + "bar:" + announced + "\n");
    // The talker's name in a line: a menu of three over the panel, centred where the finger was; its details
    // ask the server, whose answer opens them, and the menu goes.
    stage.stepSeconds(1);  // the list's scroll to the newest line has ended
    const VLPoint name = ViewStage::centreOf(ViewStage::widget(panel->lines().front(), "character_from"));
    stage.tap(name);
    const std::vector<VLMenuItem*> nameItems = shownMenuItems();
    ASSERT_EQ(nameItems.size(), 3u) << "add friend, private chat, details";
    EXPECT_NEAR(ViewStage::centreOf(nameItems[1]).x, name.x, 1);
    EXPECT_NEAR(ViewStage::centreOf(nameItems[1]).y, name.y, 1);
    stage.expectGolden("goldens/social/chat_name_menu.png");
    stage.tap(ViewStage::centreOf(nameItems[2]));
    EXPECT_TRUE(shownMenuItems().empty());
    VLNode* details = nullptr;
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* named = dynamic_cast<NamedView*>(children->objectAtIndex(i));
            if (named && std::string(named->viewName()) == "RankItemContent") {
                details = static_cast<VLNode*>(children->objectAtIndex(i));
            }
        }
        return details != nullptr;
    })) << "the details of the talker";
    if (details) {
        EXPECT_STREQ(static_cast<ui::Label*>(ViewStage::widget(details, "Label_name_1"))->getStringValue(), kTalker);
        auto* vip = static_cast<ui::LabelAtlas*>(ViewStage::widget(details, "AtlasLabel_vip"));
        EXPECT_TRUE(vip->isVisible());
        EXPECT_EQ(std::string(vip->getStringValue()), "2") << "the talker's VIP level as the server holds it";
    }
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return std::ifstream(part.done).good(); }, kPatience * 4));
    NetConnection::getInstance()->close();
}

TEST(ChatViewServerTest, TwoPlayersChatThroughTheServerAndSeeTheTextVerbatim)
{
    LocalGameServer server({"--confirm-recharges", "0", "--debug-requests"});
    ASSERT_TRUE(server.started());
    TempDir folder;
    ChatPeerFiles part;
    part.httpPort = server.httpPort();
    part.port = gamePort(server.httpPort());
    ASSERT_GT(part.port, 0);
    part.listenerId = folder.file("listener_id");
    part.seen = folder.file("seen");
    part.done = folder.file("done");
    const pid_t child = spawnCase("ChatListener.Listens", "VELA_CHAT_LISTENER", part.text());

    ViewStage stage;
    ChatView* panel = logInAndOpenChat(stage, part.port, "talker", kTalker);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(becomeVipWearing(kVipCap));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return std::ifstream(part.listenerId).good(); }, kPatience * 4));
    const std::string listenerId = readFile(part.listenerId);

    auto typed = [panel] { return std::string(panel->inputBox()->getText()); };
    // Sends that send nothing start no wait: an empty one, and one on the
    // system tab, whose text is dropped. The private tab without a target
    // keeps the text.
    stage.tap(ViewStage::centreOf(panel->tab(ChatView::kSystem)));
    send(stage, panel, "");
    send(stage, panel, "to the system");
    EXPECT_EQ(typed(), "");
    stage.tap(ViewStage::centreOf(panel->tab(ChatView::kPrivate)));
    send(stage, panel, "to nobody");
    EXPECT_EQ(typed(), "to nobody");

    // The world tab: the list without system lines, and the text goes to the world.
    stage.tap(ViewStage::centreOf(panel->tab(ChatView::kWorld)));
    EXPECT_EQ(panel->channel(), ChatView::kWorld);
    send(stage, panel, "a<b>c");
    // At once again (the stage's time runs, the clock's hardly): held back,
    // the text kept in the input, nothing sent.
    send(stage, panel, "again");
    EXPECT_EQ(typed(), "again");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return panel->lines().size() == 1; }));
    EXPECT_EQ(shownText(panel->lines().back()), "a&lt;b&gt;c") << "the own line comes back from the server";
    EXPECT_EQ(typed(), "again") << "the line that came back is not the one in the input";

    // The player's clock runs 7 seconds ahead of the server's: the panel
    // lets a line go that the server refuses, and says so as the panel
    // would. The text stays in the input.
    const std::string tooSoon = LanguageManager::translate("CHAT_SPEED_TIPS");
    const size_t alertsBefore = alertsSaying(stage, tooSoon);
    TimeData::setClock([] { return static_cast<int32_t>(std::time(nullptr)) + 7; });
    send(stage, panel, "late");
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return alertsSaying(stage, tooSoon) > alertsBefore; }))
        << "the server's refusal shows";
    TimeData::setClock(nullptr);
    EXPECT_EQ(typed(), "late");
    EXPECT_EQ(panel->lines().size(), 1u);

    panel->switchToPrivateChatMode(listenerId, "Hearer");
    EXPECT_EQ(panel->channel(), ChatView::kPrivate);
    send(stage, panel, "ps|st");
    // The private tab lists only the private lines.
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return panel->lines().size() == 1; }));
    EXPECT_EQ(shownText(panel->lines().back()), "ps|st");
    EXPECT_EQ(typed(), "") << "a line that came back leaves the input";
    EXPECT_EQ(IMData::getInstance()->getCachedChatMessage().size(), 2u) << "the refused lines never went out";
    stage.stepSeconds(1.5f);
    stage.expectGolden("goldens/social/chat_view.png");

    // The private line made the hearer a recent partner, whom the channel button's private choice offers:
    // on the private channel it is the menu's second item, after the world.
    stage.tap(ViewStage::widget(panel, "button_channel"));
    const std::vector<VLMenuItem*> channelItems = shownMenuItems();
    ASSERT_EQ(channelItems.size(), 2u);
    stage.tap(ViewStage::centreOf(channelItems[1]));
    PrivateChatChooserView* chooser = nullptr;
    for (VLObject* child : *panel->getChildren()) {
        chooser = chooser ? chooser : dynamic_cast<PrivateChatChooserView*>(child);
    }
    ASSERT_NE(chooser, nullptr);
    stage.tap(ViewStage::widget(chooser, "button_recent"));
    ASSERT_EQ(chooser->nameList()->getChildrenCount(), 1u);
    auto* partner = static_cast<ui::Button*>(chooser->nameList()->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(partner->getTitleText(), "Hearer");
    stage.tap(ViewStage::centreOf(partner));
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_EQ(panel->channel(), ChatView::kPrivate);
    EXPECT_EQ(ChatView::currentAnchorData()->id, listenerId);

    // A private chat with another player started (as the friends panel
    // starts one): the strip still names the line's receiver.
    panel->switchToPrivateChatMode("c999", "Other");

    // Folded, the panel leaves the hall's strip with the newest line, the private one.
    stage.tap(ViewStage::widget(panel, "button_minimise"));
    stage.step(2);
    auto* mini = dynamic_cast<MiniChatView*>(stage.mediator().keptView("MiniChatView"));
    ASSERT_TRUE(mini && mini->getParent() && !panel->getParent());
    ASSERT_NE(mini->shownLine(), nullptr);
    EXPECT_EQ(shownText(mini->shownLine()), "ps|st");
    EXPECT_EQ(
        std::string(static_cast<ui::Label*>(ViewStage::widget(mini->shownLine(), "character_to"))->getStringValue()),
        "[Hearer]");
    stage.expectGolden("goldens/social/mini_chat_view.png");

    EXPECT_EQ(postAnnouncement(part.httpPort, "Maintenance <b>soon</b>"), 200);
    auto* bar = static_cast<AnnounceBarView*>(nullptr);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] {
        bar = dynamic_cast<AnnounceBarView*>(stage.mediator().keptView("AnnounceBarView"));
        return bar && bar->scrolling();
    }));
    EXPECT_EQ(std::string(bar->scrolling()->getStringValue()), "Maintenance <b>soon</b>");
    EXPECT_NE(bar->getParent(), nullptr);

    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return std::ifstream(part.seen).good(); }, kPatience * 4));
    writeFile(part.done, "done");
    EXPECT_TRUE(waitForChild(child, std::chrono::seconds(120)));
    EXPECT_EQ(readFile(part.seen),
              "[<b>Tal]\na&lt;b&gt;c VIP2\nps|st VIP2\nMaintenance <b>soon</b>\nbar:Maintenance <b>soon</b>\n")
        << "the talker's VIP level, as the server holds it, follows its name";

    // The bar scrolls its text for 6 seconds, fades out over one and leaves the scene.
    stage.stepSeconds(AnnounceBarView::kScrollSeconds + AnnounceBarView::kStaySeconds + AnnounceBarView::kFadeSeconds);
    stage.step(2);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_FALSE(bar->hasAnnounceInfo());
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
