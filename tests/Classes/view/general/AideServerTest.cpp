// The leader's aides against the local game server: a position its level opens appointed from the
// chooser, the chooser's rows reused from the pool, and a position the server finds closed refused.
#include "../../model/proxy/GameServerSession.h"
#include "GeneralServerLogin.h"
#include "GeneralStage.h"
#include "LocalGameServer.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/CacheManager.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/general.pb.h"
#include "pb/login.pb.h"
#include "view/general/AidePanel.h"
#include "view/general/GeneralAideItem.h"
#include "view/general/RoleAttributePanel.h"

namespace vela::test {
namespace {

class AideServerTest : public GeneralStage {
protected:
    // A new player, at the level the server gives new characters, with the starting general and a
    // second one activated from the starting pieces; the model holds the server's records.
    bool logIn(const std::string& account)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, account, "Aldo")) {
            return false;
        }
        pb::msg_activationGeneralReq activation;
        activation.set_templateid(1002);
        // Answered before the general proxy listens: the activation's show stays off the stage.
        if (!ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS) ||
            !ask(pb::ACTIVATION_GENERAL, &activation, pb::ACTIVATION_GENERAL) || !takeRecordAsTheGameDoes(stage)) {
            return false;
        }
        GeneralProxy2::getInstance();
        CharacterProxy::getInstance();
        return ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS);
    }
    // The leader's panel and the aide rows of its detail page, by position.
    std::vector<GeneralAideItem*> openLeaderAides(RoleAttributePanel*& panel)
    {
        panel = openCard(0);
        std::vector<GeneralAideItem*> rows;
        VLArray* items =
            panel ? dynamic_cast<ui::ListView*>(ViewStage::widget(panel, "detail_list"))->getItems() : nullptr;
        for (unsigned int i = 0; items && i < items->count(); ++i) {
            if (auto* row = dynamic_cast<GeneralAideItem*>(items->objectAtIndex(i))) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // Drags the detail list up until the row stands in its middle, then taps it: its chooser, filled.
    AidePanel* choose(RoleAttributePanel* panel, GeneralAideItem* row)
    {
        const VLPoint middle = ViewStage::centreOf(ViewStage::widget(panel, "detail_list"));
        VLPoint finger = middle;
        stage.press(finger);
        for (int move = 0; move < 60 && ViewStage::centreOf(row->touchTarget()).y < middle.y; ++move) {
            finger.y += 10;
            stage.drag(finger);
            stage.step();
        }
        stage.step(10);
        stage.release(finger);
        stage.step(30);
        stage.tap(row->touchTarget());
        stage.step(2);
        AidePanel* chooser = findOnScene<AidePanel>();
        if (chooser) {
            stage.step(4);
        }
        return chooser;
    }
    static std::string aideId(int templateId)
    {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(templateId);
        return general ? general->generalid() : "";
    }
    static pb::CharDef stored()
    {
        pb::msg_playerInfo info;
        EXPECT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
        return info.char_();
    }

    LocalGameServer server{{"--new-character-level", "10"}};
};

// Level 10 opens the leader's first position, not its second. The chooser's confirm appoints the
// recommended general, applied from the server's reply; a second chooser reuses the first one's row, and its
// clear button takes the aide off again.
TEST_F(AideServerTest, ALevelOpensThePositionAndTheChoiceIsAppliedFromTheReply)
{
    ASSERT_TRUE(logIn("aide-leader"));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().level(), 10);
    RoleAttributePanel* panel = nullptr;
    std::vector<GeneralAideItem*> rows = openLeaderAides(panel);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0]->isOpen());
    EXPECT_FALSE(rows[1]->isOpen());
    EXPECT_FALSE(rows[2]->isOpen()) << "the leader has two positions";

    AidePanel* chooser = choose(panel, rows[0]);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->list()->getItems()->count(), 1u);
    VLObject* row = chooser->list()->getItem(0);
    EXPECT_EQ(chooser->getFocusedTemplateId(), 1002) << "the recommended general";
    stage.tap(stage.widget(chooser, "button_confirm"));
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [] { return PlayerInfoData::getInstance()->getCharDef().adjutant1ids() == aideId(1002); }));
    stage.step(2);
    EXPECT_EQ(findOnScene<AidePanel>(), nullptr);
    EXPECT_EQ(stored().adjutant1ids(), aideId(1002));
    EXPECT_EQ(CacheManager::getInstance()->aideListRows().size(), 1u) << "the row went back to the pool";

    chooser = choose(panel, rows[0]);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->list()->getItem(0), row) << "the pooled row, not a new one";
    EXPECT_EQ(CacheManager::getInstance()->aideListRows().size(), 0u);

    // The chooser's clear button takes the aide off the position, as the server's reply says.
    stage.tap(stage.widget(chooser, "button_clear"));
    ASSERT_TRUE(
        stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().adjutant1ids().empty(); }));
    stage.step(2);
    EXPECT_EQ(findOnScene<AidePanel>(), nullptr);
    EXPECT_EQ(stored().adjutant1ids(), "");
    NetConnection::getInstance()->close();
}

// A client that thinks the leader at level 25 (its figure stale) opens the second position; the server,
// where the character is at 10, refuses it, and no aide serves there.
TEST_F(AideServerTest, APositionTheServerFindsClosedIsRefused)
{
    ASSERT_TRUE(logIn("aide-stale"));
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(25);
    RoleAttributePanel* panel = nullptr;
    std::vector<GeneralAideItem*> rows = openLeaderAides(panel);
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_TRUE(rows[1]->isOpen());
    AidePanel* chooser = choose(panel, rows[1]);
    ASSERT_NE(chooser, nullptr);
    bool refused = false;
    const std::string reply = messageNotice(pb::SET_GENERAL_ADJUTANT);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(chooser, "button_confirm"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().adjutant2ids(), "");
    EXPECT_EQ(stored().adjutant2ids(), "");
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
