// The player header over the record the local game server sends.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "mediator/ApplicationMediator.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "view/hall/HallNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class HallHudServerTest : public ::testing::Test {
protected:
    // Asks the server for the player's record and puts it into the model, as the login does.
    bool fetchRecord()
    {
        bool stored = false;
        Watcher watcher("NetConnection_14", [&](VLObject* object) {
            pb::msg_playerInfo info;
            if (ProxyReplies::parseReply(object, info, "msg_playerInfo")) {
                PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
                stored = true;
            }
        });
        NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
        return pumpUntil([&] { return stored; });
    }

    bool logIn(const std::string& account, const std::string& name)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        return port != 0 && logInNewPlayer(port, account, name);
    }

    ViewStage stage;
    LocalGameServer server;
    VLNode* header = nullptr;
};

TEST_F(HallHudServerTest, TheHeaderShowsTheServersRecordAndFollowsItsChanges)
{
    ASSERT_TRUE(logIn("hud-player", "Banner"));
    ASSERT_TRUE(fetchRecord());
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_EQ(record.charname(), "Banner");

    HallNotices::kShowCharacterInfoView.post();
    header = stage.mediator().keptView("CharacterInfoView");
    ASSERT_NE(header, nullptr);
    stage.step(8);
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

    // The record's changes arrive as the model's notices.
    pb::CharDef* changed = PlayerInfoData::getInstance()->mutableCharDef();
    changed->set_gold(record.gold() + 500);
    ModelNotices::kUpdatePlayerFortuneInfo.post();
    EXPECT_EQ(field("gold"), std::to_string(changed->gold()));
    changed->set_level(record.level() + 1);
    changed->set_actionpower(7);
    ManagerNotices::kUpdatePlayerInfo.post();
    EXPECT_EQ(atlas("character_level"), std::to_string(changed->level()));
    EXPECT_EQ(label("action_power"), "7/" + std::to_string(changed->level() + 100));
    NetConnection::getInstance()->close();
}

TEST_F(HallHudServerTest, TheNotificationSwitchTellsTheServer)
{
    ASSERT_TRUE(logIn("hud-settings", "Knob"));
    VLNode* panel = stage.open("SettingPanel");
    ASSERT_NE(panel, nullptr);
    stage.step(10);
    bool forbidden = false;
    Watcher watcher("NetConnection_20052", [&](VLObject* object) {
        pb::msg_playerUserData data;
        forbidden = ProxyReplies::parseReply(object, data, "msg_playerUserData") && data.forbidpush();
    });
    stage.tap(stage.widget(panel, "button_notification"));
    EXPECT_TRUE(pumpUntil([&] { return forbidden; })) << "the server keeps the push forbidden";
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
