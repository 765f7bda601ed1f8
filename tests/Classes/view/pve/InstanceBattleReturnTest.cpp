// The way back from an instance mode's battle against the local game server: the mode's card of the
// instance-mode chooser tapped, its battle started by its own buttons (through the line-up where the mode has
// one), loaded on the PVE loading scene, fled through the pause layer, and the scene the mode comes back to:
// the chooser with the climbing tower, the live seal or the street on it, the chooser alone after a corpse battle;
// and a section's detail opened over the chooser by a material source, whose battle runs over the chooser; and
// an earn-gold and a live seal battle won by taps and a drag, paid from the server's replay of the battle.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "StageBattles.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/BaseItemCell.h"
#include "base/ViewDepths.h"
#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/MapView.h"
#include "battle/layer/ui/BattlePauseLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/map/MapLayer.h"
#include "battle/net/BattleLayerWar.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "tips/MaterialAcquisitionApproachView.h"
#include "view/activity/EarnGoldView.h"
#include "view/battlemode/StreetOverlordItem.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/formation/FormationHeadIco.h"
#include "view/general/PromoteFightPowerPanel.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/CorpseModeView.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/PveLoadingView.h"
#include "view/pve/SatanSealPanel.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace vela::test {
namespace {

VLScene* battleReturnScene()
{
    return runningScene();
}

class InstanceBattleReturnTest : public ::testing::Test {
protected:
    explicit InstanceBattleReturnTest(std::vector<std::string> options = {"--new-character-level", "30"})
        : server(std::move(options))
    {}
    void TearDown() override
    {
        CBattleNet::sharedBattleNet()->releaseBattle(nullptr);
        NetConnection::getInstance()->close();
    }

    // A new character; past the tutorial, it logs in again so that the login's guide leads to the hall
    // (not to the interlude's first battle).
    void logIn(const char* name, bool pastTheTutorial = false)
    {
        DataManager::sharedDataManager()->parseAllTemplateData();
        // The game's controller and the formations' model, there from the start-up, hear the replies.
        CBattleNet::sharedBattleNet();
        CharacterProxy::getInstance();
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        ASSERT_TRUE(port != 0 && logInNewPlayer(port, name, name));
        if (pastTheTutorial) {
            pb::msg_newcomerGuide progress;
            progress.set_progress("3");
            ASSERT_TRUE(ask(pb::UPDATE_NEWCOMER_GUIDE, &progress, pb::UPDATE_NEWCOMER_GUIDE));
            NetConnection::getInstance()->close();
            stage.step();
            ASSERT_TRUE(logInPlayer(port, name));
        }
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
        auto* chooser = shownOn<TranscripModeChoseView>(battleReturnScene());
        EXPECT_NE(chooser, nullptr);
        if (!chooser) {
            return nullptr;
        }
        stage.tap(ViewStage::centreOf(chooser->card(mode)));
        stage.stepSeconds(0.5f);
        return shownOn<ModeView>(battleReturnScene());
    }

    // The line-up the mode's start opened, started.
    void startFromTheLineUp()
    {
        stage.step(10);
        BattleFormationPanel* panel = shownOn<BattleFormationPanel>(battleReturnScene());
        ASSERT_NE(panel, nullptr) << "the mode's start opens the line-up";
        const VLKeepAlive keep(panel);
        stage.tap(ViewStage::widget(panel, "start_war_btn"));
        stage.step(10);
        // A new character's power is short of the floor's: the advice's left button fights anyway.
        if (auto* advice = shownOn<PromoteFightPowerPanel>(battleReturnScene())) {
            stage.tap(ViewStage::widget(advice, "button_left"));
        }
    }

    // The street rush fights with the generals the line-up names: a tap on the list's first head joins it.
    void joinTheFirstGeneral()
    {
        stage.step(10);
        BattleFormationPanel* panel = shownOn<BattleFormationPanel>(battleReturnScene());
        ASSERT_NE(panel, nullptr);
        VLArray* rows = panel->getGeneralList()->getItems();
        auto* row = rows && rows->count() > 0 ? dynamic_cast<FormationHeadGroup*>(rows->objectAtIndex(0)) : nullptr;
        ASSERT_TRUE(row && row->getHead(0)) << "the character's generals are listed";
        const VLPoint at = ViewStage::centreOf(ViewStage::widget(row->getHead(0), "bg"));
        stage.press(at);
        stage.step();
        stage.release(at);
        stage.step(20);  // its flight into the slot
    }

    // Waits for the battle through its loading scene, then flees it.
    void fleeTheStartedBattle()
    {
        ASSERT_TRUE(stage.stepUntil([] { return shownOn<CPveLoadingView>(battleReturnScene()) != nullptr; }));
        fleeTheBattle();
    }

    // Waits for the battle, then flees it by the pause layer's buttons.
    void fleeTheBattle() { vela::test::fleeTheBattle(stage); }

    // Frames until `done` holds, the server's clock moved on a second with each second of them: the server
    // refuses a win sooner than its frames, and reads that on its clock, so no real time need pass.
    bool stepWithTheServersClockUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        constexpr int kFramesASecond =
            static_cast<int>((1000000 + ViewStage::kFrameMicros / 2) / ViewStage::kFrameMicros);
        int frames = 0;
        return stage.stepUntil(
            [&] {
                if (++frames % kFramesASecond == 0) {
                    server.letTimePass(1);
                }
                return done();
            },
            timeout);
    }

    // Starts the battle from the line-up and waits for its opening to end (orders given in it are dropped),
    // taps the full send rate and drags the first city's troops onto the far keep, as a player sends them,
    // then waits for the server's result, which `result` takes.
    void winFromTheLineUp(pb::msg_BattleResultBro& result)
    {
        ASSERT_NO_FATAL_FAILURE(startFromTheLineUp());
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        ASSERT_TRUE(stepWithTheServersClockUntil(
            [registry] {
                return registry->getBattle() != nullptr && registry->getBattle()->getIsStart() && !registry->isPause();
            },
            std::chrono::seconds(60)));
        CBattleLayer* battle = registry->getBattle();
        stage.tap(ViewStage::widget(battle->getBattleUILayer(), "per100_btn"));
        const auto screenOf = [battle](unsigned int id) {
            CCity* city = battle->getMapLayer()->getCity(id);
            return battle->getMapView()->convertToWorldSpace(
                VLPoint(static_cast<float>(city->getXPos()), static_cast<float>(city->getYPos())));
        };
        stage.press(screenOf(1));
        stage.step();
        stage.drag(screenOf(12));
        stage.step();
        stage.release(screenOf(12));
        bool answered = false;
        Watcher watcher(messageNotice(pb::BATTLE_RESULT_BRO), [&](VLObject* body) {
            answered = ProxyReplies::parseReply(body, result, "the battle's result");
        });
        ASSERT_TRUE(stepWithTheServersClockUntil([&] { return answered; }, std::chrono::seconds(120)))
            << "the server pays the win its replay shows";
    }

    // The character's soldiers, generals and equipment, which the login's replies bring the game and from
    // which the battle builds the player's side (its conscription among them).
    static void takeTheArmy()
    {
        GoodsProxy::getInstance();
        SoldierProxy::getInstance();
        GeneralProxy2::getInstance();
        EquipProxy::getInstance();
        for (int request : {pb::CHARACTER_GOODS_ITEMS, pb::CHARACTER_SOLDIERS, pb::CHARACTER_GENERALS,
                            pb::GET_EQUIP_LIST, pb::GET_HIRE_INNATE_ABILITY_INFO, pb::GET_BATTLE_FORMATION_CONFIGS}) {
            EXPECT_TRUE(ask(request, nullptr, request)) << request;
        }
    }

    // The character's own line among the result's (a training or seal battle reports every side's), or null.
    static const pb::PlayerBattleResult* ownLineOf(const pb::msg_BattleResultBro& result)
    {
        const std::string& own = PlayerInfoData::getInstance()->getCharDef().charid();
        for (const pb::PlayerBattleResult& line : result.playerresults()) {
            if (line.charid() == own) {
                return &line;
            }
        }
        return nullptr;
    }

    static pb::CharDef character()
    {
        pb::msg_playerInfo info;
        EXPECT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
        return info.char_();
    }

    // The chooser is back on a new scene, with the mode's view (or nothing) over it.
    template <typename ModeView>
    void expectBackOnTheChooserWith(const VLScene* battleStartedFrom)
    {
        ASSERT_TRUE(stage.stepUntil([&] {
            return battleReturnScene() != battleStartedFrom &&
                   shownOn<TranscripModeChoseView>(battleReturnScene()) != nullptr &&
                   shownOn<CPveLoadingView>(battleReturnScene()) == nullptr;
        })) << "the chooser comes back";
        stage.stepSeconds(0.6f);
        if constexpr (std::is_same_v<ModeView, TranscripModeChoseView>) {
            EXPECT_EQ(battleReturnScene()->getChildrenCount(), 1u) << "the chooser alone";
        } else {
            auto* view =
                dynamic_cast<ModeView*>(static_cast<VLNode*>(battleReturnScene()->getChildren()->lastObject()));
            EXPECT_NE(view, nullptr) << "the mode's view on top";
        }
    }

    ViewStage stage;
    LocalGameServer server;
};

TEST_F(InstanceBattleReturnTest, AFledTowerFloorComesBackToTheTowerOverTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(logIn("climber"));
    ClimbingTowerPanel* tower = openByCard<ClimbingTowerPanel>(kClimbingTowerMode);
    ASSERT_NE(tower, nullptr);
    VLScene* from = battleReturnScene();
    const VLKeepAlive keepFrom(from);  // held, so that the scene after the battle cannot reuse its address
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
    VLScene* from = battleReturnScene();
    const VLKeepAlive keepFrom(from);  // held, so that the scene after the battle cannot reuse its address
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
    VLScene* from = battleReturnScene();
    const VLKeepAlive keepFrom(from);  // held, so that the scene after the battle cannot reuse its address
    stage.tap(seal->enterButton());
    ASSERT_NO_FATAL_FAILURE(startFromTheLineUp());
    ASSERT_NO_FATAL_FAILURE(fleeTheStartedBattle());
    EXPECT_EQ(CBattleNet::sharedBattleNet()->getSceneAfterBattle().name, SceneNames::kLiveSeal.name);
    expectBackOnTheChooserWith<SatanSealPanel>(from);
}

// Difficulty 2 of the earn-gold mode (section 401-6, the level-30 character's) won by a drag: the server pays
// the section's 1,000 gold three times over.
TEST_F(InstanceBattleReturnTest, AnEarnGoldWinByTapsPaysTheSectionsGoldTripled)
{
    ASSERT_NO_FATAL_FAILURE(logIn("earner"));
    takeTheArmy();
    auto* view = openByCard<EarnGoldView>(kEarnGoldMode);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->difficulty(), 2);
    const pb::CharDef before = character();
    stage.tap(ViewStage::widget(view, "Button_goto_game"));
    pb::msg_BattleResultBro result;
    ASSERT_NO_FATAL_FAILURE(winFromTheLineUp(result));
    const pb::PlayerBattleResult* line = ownLineOf(result);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->result(), pb::WIN);
    EXPECT_EQ(line->gold(), 3 * 1000);
    EXPECT_EQ(character().gold(), before.gold() + 3 * 1000);
    EXPECT_EQ(character().trainingmodetimes(), before.trainingmodetimes() - 1);
}

// Difficulty 2 of the live seal (section 301-2, the level-30 character's) won by a drag: the server pays its
// two award goods and its 80 experience, and the win takes one of the day's entries.
TEST_F(InstanceBattleReturnTest, ALiveSealWinByTapsPaysItsAwardGoodsAndExperience)
{
    ASSERT_NO_FATAL_FAILURE(logIn("breaker"));
    takeTheArmy();
    SatanSealPanel* seal = openByCard<SatanSealPanel>(kLiveSealMode);
    ASSERT_NE(seal, nullptr);
    const pb::CharDef before = character();
    stage.tap(seal->enterButton());
    pb::msg_BattleResultBro result;
    ASSERT_NO_FATAL_FAILURE(winFromTheLineUp(result));
    const pb::PlayerBattleResult* line = ownLineOf(result);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->result(), pb::WIN);
    EXPECT_EQ((std::pair{result.chapter(), result.section()}), (std::pair{301, 2}));
    std::vector<std::pair<int, int>> awards;
    for (const pb::PD_GameAwardInfo& award : line->awardinfo()) {
        awards.emplace_back(award.goodstemplateid(), award.goodscount());
    }
    EXPECT_EQ(awards, (std::vector<std::pair<int, int>>{{413103, 1}, {413104, 1}}));
    EXPECT_EQ(line->commonexp(), 80);
    pb::msg_characterGoodsItems bag;
    ASSERT_TRUE(askFor(pb::CHARACTER_GOODS_ITEMS, nullptr, bag));
    std::vector<std::pair<int, int>> held;
    for (const pb::CharacterGoodsItemDef& item : bag.items()) {
        if (item.templateid() > 413100 && item.templateid() < 413200) {
            held.emplace_back(item.templateid(), item.count());
        }
    }
    EXPECT_EQ(held, awards);
    EXPECT_EQ(character().dailylivemodetimes(), before.dailylivemodetimes() - 1);
}

// A building's tap opens the detail's street variant: the defender's head before his generals, his power, the
// gold prize of its kind and only the challenge, which leads through the line-up into the building's battle;
// fleeing it brings the street back over the chooser.
TEST_F(InstanceBattleReturnTest, AStreetBuildingsDetailLeadsIntoItsBattleAndBackToTheStreet)
{
    ASSERT_NO_FATAL_FAILURE(logIn("rusher"));
    GeneralProxy2::getInstance();  // hears the character's generals, which the line-up lists
    ASSERT_TRUE(ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS));
    StreetOverlordModeView* street = openByCard<StreetOverlordModeView>(kStreetRushMode);
    ASSERT_NE(street, nullptr);
    StreetRushProxy* rush = StreetRushProxy::getInstance();
    ASSERT_TRUE(stage.stepUntil([&] { return rush->getStreetOverlordBuildingInfo()->size() == 4; }));
    VLScene* from = battleReturnScene();
    const VLKeepAlive keepFrom(from);  // held, so that the scene after the battle cannot reuse its address
    stage.tap(street->item(0));
    stage.stepSeconds(0.5f);
    auto* detail = shownOn<PVESectionInfoView>(battleReturnScene());
    ASSERT_NE(detail, nullptr) << "the building's detail";
    const pb::StreetRushBuildingInfo* building = detail->streetBuilding();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->pos(), 0);
    EXPECT_EQ(ViewStage::labelText(detail, "suggest_power"), std::to_string(building->player().fightingpower()));
    EXPECT_GT(building->player().fightingpower(), 0);
    EXPECT_EQ(ViewStage::labelText(detail, "exp"), "0");
    EXPECT_EQ(ViewStage::labelText(detail, "gold"), "0");
    EXPECT_EQ(detail->tab(1), nullptr) << "no difficulties";
    for (const char* name : {"remain_times", "consume_sinew", "remain_sweep_voucher", "button_sweep", "button_sweep_10",
                             "text_enter_limit"}) {
        EXPECT_FALSE(ViewStage::widget(detail, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(ViewStage::widget(detail, "street_overlord_info")->isEnabled());
    for (const char* name : {"star_button", "star1", "star2", "star3"}) {
        ui::Widget* starred = ViewStage::widget(detail, name);
        EXPECT_FALSE(starred->isEnabled() && starred->isVisible()) << name << ": a building has no stars";
    }
    auto* prize = dynamic_cast<BaseItemCell*>(
        static_cast<VLNode*>(ViewStage::widget(detail, "right_info_base")->getChildren()->lastObject()));
    ASSERT_NE(prize, nullptr) << "the gold prize";
    EXPECT_EQ(std::string(prize->countLabel()->getStringValue()),
              std::to_string(StreetRushProxy::getResetPrizeGold(building->buildingtype())));
    stage.expectGolden("goldens/pve/street_building_detail.png");

    stage.tap(ViewStage::widget(detail, "button_next"));
    EXPECT_EQ(detail->getParent(), nullptr) << "the detail gives way to the line-up";
    ASSERT_NO_FATAL_FAILURE(joinTheFirstGeneral());
    ASSERT_NO_FATAL_FAILURE(startFromTheLineUp());
    ASSERT_NO_FATAL_FAILURE(fleeTheStartedBattle());
    EXPECT_EQ(CBattleNet::sharedBattleNet()->getSceneAfterBattle().name, SceneNames::kStreetRush.name);
    expectBackOnTheChooserWith<StreetOverlordModeView>(from);
}

// A character who has passed section 1-1, so that 1-2, a source of goods 200101, is open.
class SectionOverAScreenTest : public InstanceBattleReturnTest {
protected:
    SectionOverAScreenTest() : InstanceBattleReturnTest({"--new-character-level", "30", "--new-character-passes", "1"})
    {}
};

// The goods' sources opened over the chooser (as the goods tips' "get from" opens them): a tap on section 1-2
// opens its detail over the chooser, and its battle loads and runs over the chooser, which stays the running
// scene through the flight and after it.
TEST_F(SectionOverAScreenTest, ASectionOpenedByAMaterialSourceFightsOverTheScreenItWasOpenedOn)
{
    ASSERT_NO_FATAL_FAILURE(logIn("sourcer", true));
    // A battle of 1-2 lost today, reported to the server: a section fought before may be fled.
    pb::msg_StartBattleReq lost = startOf(pb::STORY);
    lost.set_chapter(1);
    lost.set_section(2);
    ASSERT_TRUE(fightAlone(lost, pb::LOST, 1, 0, [this](int seconds) { server.letTimePass(seconds); }));
    PVEProxy::getInstance()->init();
    ASSERT_TRUE(stage.stepUntil([] {
        return PVEData::getInstance()->isPassSection(1, 1) && PVEData::getInstance()->getPVEBattleRecord(1, 2);
    }));
    stage.stepSeconds(3.0f);  // the scene the guide's progress chooses after a login, before the test's own
    VLDirector::sharedDirector()->replaceScene(TranscripModeChoseView::scene());
    stage.stepSeconds(0.6f);
    VLScene* chooser = battleReturnScene();
    auto* sources = MaterialAcquisitionApproachView::create(GoodsData::getInstance()->getGoodsTemplate(200101), false);
    ASSERT_NE(sources, nullptr);
    chooser->addChild(sources, ViewDepths::kPopup.zOrder);
    stage.step(2);
    MaterialAcquisitionApproachListItem* row = nullptr;
    VLArray* rows = sources->getScrollView()->getInnerContainer()->getChildren();
    for (unsigned int i = 0; rows && i < rows->count(); ++i) {
        auto* shown = dynamic_cast<MaterialAcquisitionApproachListItem*>(rows->objectAtIndex(i));
        row = shown && shown->getChapter() == 1 && shown->getSection() == 2 ? shown : row;
    }
    ASSERT_NE(row, nullptr) << "section 1-2 among the sources";
    stage.tap(row);
    stage.stepSeconds(0.5f);
    ASSERT_EQ(battleReturnScene(), chooser);
    auto* detail = shownOn<PVESectionInfoView>(chooser);
    ASSERT_NE(detail, nullptr) << "the detail over the chooser";
    EXPECT_EQ(detail->currentMap()->section(), 2);
    EXPECT_TRUE(PVEData::getInstance()->isOverlayBattle());

    stage.tap(ViewStage::widget(detail, "button_next"));
    ASSERT_NO_FATAL_FAILURE(startFromTheLineUp());
    ASSERT_TRUE(stage.stepUntil([] { return CBattleNet::sharedBattleNet()->getBattleRoot() != nullptr; }));
    EXPECT_EQ(battleReturnScene(), chooser) << "the battle loads over the chooser";
    ASSERT_NO_FATAL_FAILURE(fleeTheBattle());
    stage.stepSeconds(1.0f);
    EXPECT_EQ(battleReturnScene(), chooser) << "the chooser stays";
    EXPECT_NE(shownOn<TranscripModeChoseView>(chooser), nullptr);
    EXPECT_FALSE(PVEData::getInstance()->isOverlayBattle());
}

}  // namespace
}  // namespace vela::test
