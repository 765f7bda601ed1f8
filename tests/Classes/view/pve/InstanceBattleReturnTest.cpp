// The way back from an instance mode's battle against the local game server: the mode's card of the
// instance-mode chooser tapped, its battle started by its own buttons (through the line-up where the mode has
// one), loaded on the PVE loading scene, fled through the pause layer, and the scene the mode comes back to:
// the chooser with the climbing tower or the live seal on it, the chooser alone after a corpse battle.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/BattlePauseLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/net/BattleLayerWar.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/PVEProxy.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/general/PromoteFightPowerPanel.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/CorpseModeView.h"
#include "view/pve/PveLoadingView.h"
#include "view/pve/SatanSealPanel.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace vela::test {
namespace {

VLScene* running()
{
    return VLDirector::sharedDirector()->getRunningScene();
}

// The last child of the type on the node, or null.
template <typename View>
View* shownOn(VLNode* parent)
{
    VLArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
        if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i - 1))) {
            return view;
        }
    }
    return nullptr;
}

class InstanceBattleReturnTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CBattleNet::sharedBattleNet()->releaseBattle(nullptr);
        NetConnection::getInstance()->close();
    }

    void logIn(const char* name)
    {
        DataManager::sharedDataManager()->parseAllTemplateData();
        // The game's controller and the formations' model, there from the start-up, hear the replies.
        CBattleNet::sharedBattleNet();
        CharacterProxy::getInstance();
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        ASSERT_TRUE(port != 0 && logInNewPlayer(port, name, name));
        ASSERT_TRUE(ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::GET_BATTLE_FORMATION_CONFIGS));
        pb::msg_playerInfo info;
        ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        PVEProxy::getInstance()->init();
    }

    // The chooser on a scene of its own, and the mode's view its card puts over it.
    template <typename ModeView>
    ModeView* openByCard(TranscripMode mode)
    {
        VLDirector::sharedDirector()->replaceScene(TranscripModeChoseView::scene());
        stage.stepSeconds(0.6f);
        auto* chooser = shownOn<TranscripModeChoseView>(running());
        EXPECT_NE(chooser, nullptr);
        if (!chooser) {
            return nullptr;
        }
        stage.tap(ViewStage::centreOf(chooser->card(mode)));
        stage.stepSeconds(0.5f);
        return shownOn<ModeView>(running());
    }

    // The line-up the mode's start opened, started.
    void startFromTheLineUp()
    {
        stage.step(10);
        BattleFormationPanel* panel = shownOn<BattleFormationPanel>(running());
        ASSERT_NE(panel, nullptr) << "the mode's start opens the line-up";
        const VLKeepAlive keep(panel);
        stage.tap(ViewStage::widget(panel, "start_war_btn"));
        stage.step(10);
        // A new character's power is short of the floor's: the advice's left button fights anyway.
        if (auto* advice = shownOn<PromoteFightPowerPanel>(running())) {
            stage.tap(ViewStage::widget(advice, "button_left"));
        }
    }

    // Waits for the battle through its loading scene, then flees it by the pause layer's buttons.
    void fleeTheStartedBattle()
    {
        CBattleNet* controller = CBattleNet::sharedBattleNet();
        ASSERT_TRUE(stage.stepUntil([] { return shownOn<CPveLoadingView>(running()) != nullptr; }));
        ASSERT_TRUE(stage.stepUntil([&] { return controller->getBattleRoot() != nullptr; }));
        auto* war = dynamic_cast<CBattleLayerWar*>(controller->getBattleRoot());
        ASSERT_NE(war, nullptr);
        CBattleLayer* layer = war->getBattleLayer();
        ASSERT_NE(layer, nullptr);
        // The pause button takes taps once the battle's opening is over and its HUD is shown.
        ASSERT_TRUE(stage.stepUntil([&] {
            stage.tap(ViewStage::widget(layer->getBattleUILayer(), "Button_103"));
            return shownOn<CBattlePauseLayer>(layer) != nullptr;
        })) << "the pause button pauses";
        stage.stepSeconds(0.4f);
        stage.tap(VLPoint(845, 360));
        stage.stepSeconds(0.4f);
        auto* box = shownOn<AlertBox>(running());
        ASSERT_NE(box, nullptr) << "flee asks first";
        stage.tap(box->confirmButton());
        stage.step();
        EXPECT_EQ(controller->getBattleRoot(), nullptr);
    }

    // The chooser is back on a new scene, with the mode's view (or nothing) over it.
    template <typename ModeView>
    void expectBackOnTheChooserWith(const VLScene* battleStartedFrom)
    {
        ASSERT_TRUE(stage.stepUntil([&] {
            return running() != battleStartedFrom && shownOn<TranscripModeChoseView>(running()) != nullptr &&
                   shownOn<CPveLoadingView>(running()) == nullptr;
        })) << "the chooser comes back";
        stage.stepSeconds(0.6f);
        if constexpr (std::is_same_v<ModeView, TranscripModeChoseView>) {
            EXPECT_EQ(running()->getChildrenCount(), 1u) << "the chooser alone";
        } else {
            auto* view = dynamic_cast<ModeView*>(static_cast<VLNode*>(running()->getChildren()->lastObject()));
            EXPECT_NE(view, nullptr) << "the mode's view on top";
        }
    }

    ViewStage stage;
    LocalGameServer server{{"--new-character-level", "30"}};
};

TEST_F(InstanceBattleReturnTest, AFledTowerFloorComesBackToTheTowerOverTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(logIn("climber"));
    ClimbingTowerPanel* tower = openByCard<ClimbingTowerPanel>(kClimbingTowerMode);
    ASSERT_NE(tower, nullptr);
    const VLScene* from = running();
    stage.tap(tower->challengeButton());
    ASSERT_NO_FATAL_FAILURE(startFromTheLineUp());
    ASSERT_NO_FATAL_FAILURE(fleeTheStartedBattle());
    expectBackOnTheChooserWith<ClimbingTowerPanel>(from);
}

TEST_F(InstanceBattleReturnTest, AFledCorpseBattleComesBackToTheChooserAlone)
{
    ASSERT_NO_FATAL_FAILURE(logIn("digger"));
    CorpseModeView* corpses = openByCard<CorpseModeView>(kCorpseMode);
    ASSERT_NE(corpses, nullptr);
    const VLScene* from = running();
    stage.tap(corpses->gotoButton());  // the corpse mode starts without a line-up
    ASSERT_NO_FATAL_FAILURE(fleeTheStartedBattle());
    expectBackOnTheChooserWith<TranscripModeChoseView>(from);
}

// The seal's chapter 301 sections are shipped: its enter button leads through the line-up into a live battle.
TEST_F(InstanceBattleReturnTest, AFledLiveSealBattleComesBackToTheSealOverTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(logIn("sealer"));
    SatanSealPanel* seal = openByCard<SatanSealPanel>(kLiveSealMode);
    ASSERT_NE(seal, nullptr);
    const VLScene* from = running();
    stage.tap(seal->enterButton());
    ASSERT_NO_FATAL_FAILURE(startFromTheLineUp());
    ASSERT_NO_FATAL_FAILURE(fleeTheStartedBattle());
    EXPECT_EQ(CBattleNet::sharedBattleNet()->getSceneAfterBattle().name, SceneNames::kLiveSeal.name);
    expectBackOnTheChooserWith<SatanSealPanel>(from);
}

}  // namespace
}  // namespace vela::test
