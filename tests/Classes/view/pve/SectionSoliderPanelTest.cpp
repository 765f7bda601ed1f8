// The line-up's soldier panel, opened by its switch-soldier control, against the local game server.
#include "view/pve/SectionSoliderPanel.h"

#include "../../model/proxy/GameServerSession.h"
#include "../formation/FormationStage.h"
#include "LocalGameServer.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "base/BaseAutoExtendScrollView.h"
#include "model/proxy/CharacterProxy.h"
#include "service/net/NetConnection.h"
#include "view/general/AttributeSoldierMgrItem.h"

#include <cstdlib>

namespace vela::test {
namespace {

class SectionSoliderPanelTest : public FormationStage {
protected:
    static constexpr int kLevel = 10;

    // A new level-10 player logged in with its formations, the story line-up open and its
    // switch-soldier control tapped.
    SectionSoliderPanel* openFromLineUp()
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, "soldier-panel", "Wren")) {
            return nullptr;
        }
        CharacterProxy::getInstance();
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(kLevel);
        SoldierData::getInstance()->parseJsonData("dbc/");
        if (!ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::GET_BATTLE_FORMATION_CONFIGS)) {
            return nullptr;
        }
        lineUp = open(pb::STORY, 1);
        if (!lineUp) {
            return nullptr;
        }
        // The cards' figures take their run phases from the C library's generator.
        std::srand(1);
        stage.tap(ViewStage::widget(lineUp, "switch_soldier_btn"));
        auto* panel = dynamic_cast<SectionSoliderPanel*>(stage.scene()->getChildren()->lastObject());
        // A pop-up that grows in takes a tap once it has grown (0.3 s).
        stage.step(10);
        return panel;
    }
    static int storedSoldier()
    {
        pb::msg_getBattleFormationConfigsRes stored;
        if (!askFor(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, stored) || stored.configs_size() == 0) {
            return -1;
        }
        return stored.configs(0).warsoldiertemplateid();
    }

    LocalGameServer server{{"--new-character-level", std::to_string(kLevel)}};
    BattleFormationPanel* lineUp = nullptr;
};

// A soldier chosen in the panel closes it at once; the line-up shows it and the server keeps it.
TEST_F(SectionSoliderPanelTest, ChoosingASoldierClosesThePanelAndTheLineUpShowsIt)
{
    SectionSoliderPanel* panel = openFromLineUp();
    ASSERT_NE(panel, nullptr);
    AttributeSoldierMgrItem* item = panel->soldierManagement();
    stage.expectGolden("goldens/pve/section_solider_panel.png");
    ASSERT_EQ(item->getSoldierTemplates().front()->templateid(), 10002);
    stage.tap(item->cardAt(0));
    stage.tap(ViewStage::widget(item, "button_war"));
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(lineUp->getShownSoldier(), 10002);
    EXPECT_EQ(storedSoldier(), 10002);
    NetConnection::getInstance()->close();
}

// While it shows, a tap on the line-up's control beneath reaches nothing; its button closes it
// and nothing has changed.
TEST_F(SectionSoliderPanelTest, ThePanelTakesEveryTouchAndClosingItChangesNothing)
{
    SectionSoliderPanel* panel = openFromLineUp();
    ASSERT_NE(panel, nullptr);
    panel->retain();
    stage.tap(ViewStage::widget(lineUp, "switch_soldier_btn"));
    int panels = 0;
    for (VLObject* child : *stage.scene()->getChildren()) {
        panels += dynamic_cast<SectionSoliderPanel*>(child) ? 1 : 0;
    }
    EXPECT_EQ(panels, 1) << "the control beneath took no tap";
    stage.tap(ViewStage::widget(panel, "button_close"));
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
    EXPECT_EQ(lineUp->getShownSoldier(), 10001);
    EXPECT_EQ(storedSoldier(), 10001);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
