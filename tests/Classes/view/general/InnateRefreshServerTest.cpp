// The leader's innate tab against the local game server: an active ability refreshed after the
// confirm box, and a refresh the server refuses; a closed one hired for a day with its countdown,
// opening the next, and a hire the server refuses.
#include "../../model/proxy/GameServerSession.h"
#include "GeneralServerLogin.h"
#include "GeneralStage.h"
#include "LocalGameServer.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/login.pb.h"
#include "tips/AlertBox.h"
#include "view/general/CharacterInnateAbility.h"
#include "view/general/CharacterInnateAbilityItem.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"

namespace vela::test {
namespace {

class InnateRefreshServerTest : public GeneralStage {
protected:
    // A new player whose leader has its first star (unless `starred` is false), raised by the server
    // from the starting goods, and the money given; the model holds the server's record of it.
    bool logIn(const std::string& account, int money, bool starred = true)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, account, "Ines")) {
            return false;
        }
        CharacterProxy::getInstance();
        pb::msg_debugChangeFortune fortune;
        fortune.set_money(money);
        return ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE) &&
               ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS) &&
               (!starred || ask(pb::UPGRADE_CHARACTER_STAR_LEVEL, nullptr, pb::UPGRADE_CHARACTER_STAR_LEVEL)) &&
               takeRecordAsTheGameDoes(stage);
    }
    RoleAttributePanel* openInnateTab()
    {
        RoleAttributePanel* panel = openCard(0);
        if (panel) {
            stage.tap(stage.widget(panel, "exclusive_gift_button"));
            stage.step(2);
        }
        return panel;
    }
    // The innate tab's row (from 0).
    static CharacterInnateAbilityItem* row(RoleAttributePanel* panel, size_t at)
    {
        CharacterInnateAbility* tab = panel->optPanel()->innateAbilityItem();
        return tab && at < tab->rows().size() ? tab->rows()[at] : nullptr;
    }
    static ui::Widget* widget(RoleAttributePanel* panel, size_t at, const char* name)
    {
        return ViewStage::widget(row(panel, at), name);
    }
    // Taps the row's refresh or hire button and confirms the box.
    void refresh(RoleAttributePanel* panel, size_t at, const char* button)
    {
        stage.tap(widget(panel, at, button));
        auto* box = findOnScene<AlertBox>();
        ASSERT_NE(box, nullptr);
        stage.step(10);
        stage.tap(box->confirmButton());
    }
    static std::string text(RoleAttributePanel* panel, size_t at, const char* name)
    {
        return dynamic_cast<ui::Label*>(widget(panel, at, name))->getStringValue();
    }
    static pb::CharDef stored()
    {
        pb::msg_playerInfo info;
        EXPECT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
        return info.char_();
    }

    LocalGameServer server{{"--debug-requests"}};
};

// At star 1 only the first ability is active: it alone offers a refresh, which the confirm box sends;
// the server's reply puts the other star-1 ability in its place and charges the money.
TEST_F(InnateRefreshServerTest, AnActiveAbilityIsRefreshedFromTheReply)
{
    ASSERT_TRUE(logIn("innate-refresh", 50));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().starlevel(), 1);
    RoleAttributePanel* panel = openInnateTab();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, 0, "name_text"), "Keen eye");
    EXPECT_TRUE(widget(panel, 0, "refresh_btn")->isVisible());
    EXPECT_FALSE(widget(panel, 1, "refresh_btn")->isVisible()) << "star 2 is not active yet";
    refresh(panel, 0, "refresh_btn");
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [] { return PlayerInfoData::getInstance()->getCharDef().star1innateabilityid() == 103; }));
    stage.step(2);
    EXPECT_EQ(text(panel, 0, "name_text"), "Quick step");
    const pb::CharDef kept = stored();
    EXPECT_EQ(kept.star1innateabilityid(), 103);
    EXPECT_EQ(kept.money(), 30);
    NetConnection::getInstance()->close();
}

// The server holds 19 money, less than the price, which the client (its figure stale) thinks it has:
// the server refuses, and the ability and the money stay.
TEST_F(InnateRefreshServerTest, ARefusalLeavesTheAbilityAndTheMoney)
{
    ASSERT_TRUE(logIn("innate-refused", 19));
    PlayerInfoData::getInstance()->mutableCharDef()->set_money(100);
    RoleAttributePanel* panel = openInnateTab();
    ASSERT_NE(panel, nullptr);
    bool refused = false;
    const std::string reply = messageNotice(pb::REFURBISH_PLAYER_INNATE_ABILITY);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    refresh(panel, 0, "refresh_btn");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().star1innateabilityid(), 101);
    EXPECT_EQ(text(panel, 0, "name_text"), "Keen eye");
    const pb::CharDef kept = stored();
    EXPECT_EQ(kept.star1innateabilityid(), 101);
    EXPECT_EQ(kept.money(), 19);
    NetConnection::getInstance()->close();
}

// At star 0 both abilities are closed: the first alone can be hired (nothing comes before it). Its hire,
// confirmed and paid from the reply, shows a day's countdown and opens the second's hire; the second,
// which the client thinks it can pay (its money figure stale), is refused by the server: it stays closed.
TEST_F(InnateRefreshServerTest, AClosedAbilityIsHiredForADayAndOpensTheNext)
{
    ASSERT_TRUE(logIn("innate-hire", 60, false));
    CharacterProxy::getInstance()->sendGetHireInnateAbilityInfo();
    RoleAttributePanel* panel = openInnateTab();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(widget(panel, 0, "hire_btn")->isVisible());
    EXPECT_FALSE(widget(panel, 1, "hire_btn")->isVisible()) << "the first is neither active nor hired";
    EXPECT_FALSE(widget(panel, 0, "refresh_btn")->isVisible()) << "not active";
    refresh(panel, 0, "hire_btn");
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [] { return CharacterProxy::getInstance()->getCharacterHireInnateAbility(101) != nullptr; }));
    stage.step(2);
    EXPECT_TRUE(widget(panel, 0, "count_down_bg")->isVisible());
    EXPECT_EQ(text(panel, 0, "count_down_text").rfind("23 h ", 0), 0u) << text(panel, 0, "count_down_text");
    EXPECT_FALSE(widget(panel, 0, "hire_btn")->isVisible());
    EXPECT_TRUE(widget(panel, 1, "hire_btn")->isVisible()) << "the first is hired";
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().money(), 10) << "the server's push of the price paid";

    PlayerInfoData::getInstance()->mutableCharDef()->set_money(500);
    bool refused = false;
    const std::string reply = messageNotice(pb::HIRE_INNATE_ABILITY);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    refresh(panel, 1, "hire_btn");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(CharacterProxy::getInstance()->getCharacterHireInnateAbility(102), nullptr);
    EXPECT_FALSE(widget(panel, 1, "count_down_bg")->isVisible());
    EXPECT_TRUE(widget(panel, 1, "hire_btn")->isVisible());
    EXPECT_EQ(stored().money(), 10);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
