// The player header over the record the local game server sends and the figures it pushes.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "mediator/ApplicationMediator.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "pb/pve.pb.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "view/hall/HallNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// The local server's first star-shop offer: one of this template for this much gold.
constexpr int kShopTemplate = 200101;
// Used twice: sent with the purchase as the price, and subtracted from the old gold to get the
// figure the header must show.
constexpr int kShopGoldPrice = 50;

// Pairs a stage with a local game server, so that what a widget shows can be compared with what
// the server holds. Tests call logIn before they send anything, and close the shared NetConnection
// at their end because it is a singleton that outlasts the fixture.
class HallHudServerTest : public ::testing::Test {
protected:
    // Asks the server for the player's record and puts it into the model, as the login does.
    bool fetchRecord()
    {
        bool stored = false;
        // The watcher has to exist before the request goes out, or the reply's notice could pass
        // unheard. A reply that does not parse leaves stored false, so the caller's assertion
        // fails instead of reading an old record.
        Watcher watcher("NetConnection_14", [&](VLObject* object) {
            pb::msg_playerInfo info;
            if (ProxyReplies::parseReply(object, info, "msg_playerInfo")) {
                // Copies into the existing record and does not replace it, so references taken
                // from getCharDef stay valid and see the new values.
                PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
                stored = true;
            }
        });
        NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
        return pumpUntil([&] { return stored; });
    }

    bool logIn(const std::string& account, const std::string& name)
    {
        // A server that did not start gives port 0, which ends the login here with false and
        // without a connection attempt.
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        return port != 0 && logInNewPlayer(port, account, name);
    }

    ViewStage stage;
    LocalGameServer server;
    VLNode* header = nullptr;
};

TEST_F(HallHudServerTest, TheHeaderShowsTheServersRecordAndFollowsItsPushes)
{
    ASSERT_TRUE(logIn("hud-player", "Banner"));
    ASSERT_TRUE(fetchRecord());
    // A reference to the live record: after the purchase below, record.gold() gives the new amount
    // without another fetch.
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_EQ(record.charname(), "Banner");

    HallNotices::kShowCharacterInfoView.post();
    header = stage.mediator().keptView("CharacterInfoView");
    ASSERT_NE(header, nullptr);
    stage.step(8);
    // The three readers look the widget up at each call, so they can be polled while the header
    // changes. Each casts to the class its widgets have, and a name of another class would give a
    // null pointer.
    auto label = [this](const char* name) {
        return std::string(dynamic_cast<ui::Label*>(ViewStage::widget(header, name))->getStringValue());
    };
    auto atlas = [this](const char* name) {
        return std::string(dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(header, name))->getStringValue());
    };
    auto field = [this](const char* name) {
        return std::string(dynamic_cast<ui::TextField*>(ViewStage::widget(header, name))->getStringValue());
    };
    EXPECT_EQ(label("character_name"), "Banner");
    EXPECT_EQ(atlas("character_level"), std::to_string(record.level()));
    EXPECT_EQ(field("gold"), std::to_string(record.gold()));
    EXPECT_EQ(label("action_power"), std::to_string(record.actionpower()) + "/" + std::to_string(record.level() + 100));
    stage.expectGolden("goldens/hall/hud_from_server.png");

    // A star-shop purchase on the server: its push of the new gold reaches the header.
    LoginManager::getInstance();  // the model's handler of the server's figures pushes
    // A copy, needed because record itself changes when the push arrives.
    const int goldBefore = record.gold();
    // The shop's offers are requested and their answer awaited before the purchase names one of
    // them.
    ASSERT_TRUE(ask(pb::PVE_SHOP_ITEMS, nullptr, pb::PVE_SHOP_ITEMS));
    pb::msg_buyPveShopItemsReq buy;
    buy.set_templateid(kShopTemplate);
    buy.set_count(1);
    buy.set_goldprice(kShopGoldPrice);
    NetConnection::getInstance()->sendMessage(pb::BUY_PVE_SHOP_ITEMS, buy);
    const std::string goldAfter = std::to_string(goldBefore - kShopGoldPrice);
    // The test posts no notice here. Waiting on the widget's own text covers the whole way from
    // the server's push through the model to the header, and the record is compared afterwards.
    EXPECT_TRUE(pumpUntil([&] { return field("gold") == goldAfter; })) << "the header shows " << field("gold");
    EXPECT_EQ(record.gold(), goldBefore - kShopGoldPrice);
    stage.step(8);
    stage.expectGolden("goldens/hall/hud_after_purchase.png");

    // Level and action power follow the model's notices as well.
    pb::CharDef* changed = PlayerInfoData::getInstance()->mutableCharDef();
    // changed and record are the same object, so from here on record.level() is already the raised
    // level. The expectations below therefore use the level as it stands and add nothing to it.
    changed->set_level(record.level() + 1);
    changed->set_actionpower(7);
    ManagerNotices::kUpdatePlayerInfo.post();
    EXPECT_EQ(atlas("character_level"), std::to_string(changed->level()));
    EXPECT_EQ(label("action_power"), "7/" + std::to_string(changed->level() + 100));
    NetConnection::getInstance()->close();
}

// The header's action-power button offers a purchase whose confirm the server charges: the money goes, the
// action power its reply names shows in the header, and both are what the server keeps.
TEST_F(HallHudServerTest, TheActionPowerButtonBuysOnTheServer)
{
    ASSERT_TRUE(logIn("hud-buyer", "Purse"));
    ASSERT_TRUE(fetchRecord());
    LoginManager::getInstance();
    bool configured = false;
    // Set up before init sends its request. The button is tapped only after this reply, since the
    // purchase depends on the day's limit that the VIP rows bring.
    Watcher configs("NetConnection_20040", [&](VLObject*) { configured = true; });
    CPlayerProxy::getInstance()->init();  // the VIP rows: the day's purchases allowed
    ASSERT_TRUE(pumpUntil([&] { return configured; }));
    // A copy on purpose: the purchase and the second fetch both overwrite the live record, and the
    // differences below need the old figures.
    const pb::CharDef before = PlayerInfoData::getInstance()->getCharDef();
    HallNotices::kShowCharacterInfoView.post();
    header = stage.mediator().keptView("CharacterInfoView");
    ASSERT_NE(header, nullptr);
    stage.step(8);
    stage.tap(stage.widget(header, "button_sinew"));
    auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(box, nullptr) << "the purchase's offer";
    stage.step(10);
    stage.tap(box->confirmButton());
    // One purchase adds 60 points and leaves the limit alone: 50 points at level 10 would turn
    // "50/110" into "110/110".
    const std::string shown = std::to_string(before.actionpower() + 60) + "/" + std::to_string(before.level() + 100);
    auto label = [this] {
        return std::string(dynamic_cast<ui::Label*>(ViewStage::widget(header, "action_power"))->getStringValue());
    };
    // The reply comes over a real connection, so real time has to pass while the stage goes on
    // running its frames.
    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return label() == shown; })) << label();
    // Fetching again replaces the client's own figures with the server's, so the checks below
    // cannot pass on a change made in the client alone.
    ASSERT_TRUE(fetchRecord());
    const pb::CharDef& kept = PlayerInfoData::getInstance()->getCharDef();
    EXPECT_EQ(kept.actionpower(), before.actionpower() + 60);
    EXPECT_EQ(kept.money(), before.money() - 25) << "the day's first purchase";
    EXPECT_EQ(kept.exchangeactionpowertimes(), 1);
    NetConnection::getInstance()->close();
}

TEST_F(HallHudServerTest, TheNotificationSwitchTellsTheServer)
{
    ASSERT_TRUE(logIn("hud-settings", "Knob"));
    VLNode* panel = stage.open("SettingPanel");
    ASSERT_NE(panel, nullptr);
    stage.step(10);
    // The message's flag is the reverse of the switch: notifications start on, so one tap turns
    // them off and forbidpush must come back true. A reply that fails to parse counts as not
    // forbidden, and the wait goes on.
    bool forbidden = false;
    Watcher watcher("NetConnection_20052", [&](VLObject* object) {
        pb::msg_playerUserData data;
        forbidden = ProxyReplies::parseReply(object, data, "msg_playerUserData") && data.forbidpush();
    });
    stage.tap(stage.widget(panel, "button_notification"));
    EXPECT_TRUE(pumpUntil([&] { return forbidden; })) << "the server keeps the push forbidden";
    NetConnection::getInstance()->close();
}

// The server keeps the refusal, leaves the push switch as it was, and its user data keeps the box ticked; a
// second tap allows invitations again.
TEST_F(HallHudServerTest, TheInvitationCheckBoxTellsTheServer)
{
    ASSERT_TRUE(logIn("hud-invitations", "Latch"));
    PlayerInfoData* player = PlayerInfoData::getInstance();
    // Starting from allowed makes the first tap a refusal and the second a permission.
    player->setBattleInviteAllowed(true);
    VLNode* panel = stage.open("SettingPanel");
    ASSERT_NE(panel, nullptr);
    stage.step(10);
    ui::Widget* box = stage.widget(panel, "refuse_invatation");
    // Each tap brings two notices, the update's reply and the user data fetched after it, so the
    // count is 2 after the first tap and 4 after the second. An update reply that does not parse
    // adds nothing, and the wait then fails.
    int answers = 0;
    // Declared outside the watcher so that the last parsed reply can be examined after the wait.
    pb::msg_playerUserData kept;
    Watcher watcher("NetConnection_20052", [&](VLObject* object) {
        answers += ProxyReplies::parseReply(object, kept, "msg_playerUserData") ? 1 : 0;
    });
    Watcher fetched("NetConnection_20051", [&](VLObject*) { ++answers; });
    stage.tap(box);
    // Waiting for both answers means the checks see the state after the fetched user data has come
    // in, and not just the change the tap itself made.
    ASSERT_TRUE(pumpUntil([&] { return answers == 2; })) << "the update and the user data fetched after it";
    EXPECT_TRUE(kept.forbidinvitebattle());
    EXPECT_FALSE(kept.forbidpush());
    EXPECT_FALSE(player->isBattleInviteAllowed());
    EXPECT_TRUE(ViewStage::widget(box, "check_img")->isVisible());
    stage.tap(box);
    ASSERT_TRUE(pumpUntil([&] { return answers == 4; }));
    EXPECT_FALSE(kept.forbidinvitebattle());
    EXPECT_TRUE(player->isBattleInviteAllowed());
    EXPECT_FALSE(ViewStage::widget(box, "check_img")->isVisible());
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
