// A story battle started from the formation panel against the local game
// server, on the shipped tables: the start request, the PVE loading scene,
// the battle played at a fixed step to its count-down's end, the server's
// result in the settlement view, and the return button back through the
// loading scene to the chapter map.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "VLDirector.h"
#include "base/BaseButton.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleNetNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/battle.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "service/net/NetConnection.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/formation/FormationNotices.h"
#include "view/pve/PVEView.h"
#include "view/pve/PveLoadingView.h"
#include "view/settlement/BattleSettlementView2.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// The first result the server gives is a draw; the next is as reported.
class FormationBattleServerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CBattleNet::sharedBattleNet()->releaseBattle(nullptr);
        NetConnection::getInstance()->close();
    }

    // The first child of the type on the node, or null.
    template <typename View>
    static View* childOf(VLNode* node)
    {
        VLArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i))) {
                return view;
            }
        }
        return nullptr;
    }

    template <typename View>
    static View* onRunningScene()
    {
        return childOf<View>(VLDirector::sharedDirector()->getRunningScene());
    }

    ViewStage stage;
    LocalGameServer server{{"--draw-client-battles", "1"}};
};

TEST_F(FormationBattleServerTest, AStartedStoryBattleEndsInItsSettlementWhoseReturnButtonGoesBack)
{
    DataManager::sharedDataManager()->parseAllTemplateData();
    const pb::PveMap* shipped = PVEData::getInstance()->getPveMap(1, 1);
    ASSERT_NE(shipped, nullptr);
    // The panel keeps a copy; a short count-down ends the battle soon.
    pb::PveMap section = *shipped;
    section.set_countdown(1);
    section.set_difficultydesc("0");

    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "campaigner", "Reed"));
    ASSERT_TRUE(ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::GET_BATTLE_FORMATION_CONFIGS));
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    character->set_charid("c1");  // the server's id of its first character
    character->set_actionpower(60);
    CBattleNet* controller = CBattleNet::sharedBattleNet();

    for (pb::PlayerBattleResultType expected : {pb::DRAW, pb::LOST}) {
        SCOPED_TRACE(expected == pb::DRAW ? "drawn" : "lost at the count-down's end");
        const FormationSetUp setUp{pb::STORY, 1, &section, "", 0};
        FormationNotices::kShowBattleFormationPanel.post(&setUp);
        stage.step(10);
        BattleFormationPanel* panel = onRunningScene<BattleFormationPanel>();
        ASSERT_NE(panel, nullptr);
        const VLKeepAlive keep(panel);
        stage.tap(ViewStage::widget(panel, "start_war_btn"));

        // The server's id comes back, the battle is built and the panel closes;
        // the loading scene loads it, and its end shows the battle.
        ASSERT_TRUE(stage.stepUntil([] { return onRunningScene<CPveLoadingView>() != nullptr; }));
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_EQ(controller->getBattleRoot(), nullptr);
        ASSERT_TRUE(stage.stepUntil([&] { return controller->getBattleRoot() != nullptr; }));
        EXPECT_GT(controller->getBattleId(), 0u);
        // The server replays the section's own count-down of 300 s: a loss reported sooner is refused.
        server.letTimePass(310);
        EXPECT_EQ(onRunningScene<CPveLoadingView>(), nullptr);

        int outcome = -1;
        const VLNotificationSubscription watch =
            BattleNetNotices::kBattleResult.observe([&](const pb::msg_BattleResultBro* result) {
                outcome = result->playerresults_size() == 1 ? result->playerresults(0).result() : -1;
            });
        // 1 s of count-down, the time-over's steps, the report's delay and the settlement's animation.
        BattleSettlementView2* settlement = nullptr;
        ASSERT_TRUE(stage.stepUntil([&] {
            settlement = onRunningScene<BattleSettlementView2>();
            return settlement != nullptr && settlement->getReturnButton() != nullptr;
        }));
        EXPECT_EQ(outcome, expected);
        EXPECT_FALSE(settlement->isWon());
        // The result took the HUD down: the settlement stands over the map alone.
        CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->getBattleUILayer(), nullptr);
        EXPECT_EQ(childOf<CBattleUILayer>(battle), nullptr);

        stage.tap(ViewStage::centreOf(settlement->getReturnButton()));
        stage.step();
        EXPECT_EQ(controller->getBattleRoot(), nullptr);
        EXPECT_EQ(controller->getCurPveMap(), nullptr);
        EXPECT_EQ(onRunningScene<BattleSettlementView2>(), nullptr);
        // Back on the loading scene, which goes on to the chapter map the section belongs to.
        EXPECT_TRUE(stage.stepUntil([] { return onRunningScene<PVEView>() != nullptr; }));
        // The next round on a scene of its own.
        VLDirector::sharedDirector()->replaceScene(VLScene::create());
        stage.step(2);
    }
}

}  // namespace
}  // namespace vela::test
