// The controller playing its battles on the battle's root layer, as the
// start-up makes them, on the view stage: the small battle of BattleStage
// built from a set-up.
#include "../layer/BattleStage.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"

#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "battle/BattleOrders.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/ui/BattlePauseLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/net/BattleLayerWar.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleReports.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/view/BattleCache.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/messageId.pb.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "tips/AlertBox.h"

#include <gtest/gtest.h>

namespace {

class BattleLayerWarTest : public BattleStage {
protected:
    void SetUp() override
    {
        BattleStage::SetUp();
        // The controller answers the root layer, as the start-up has it.
        BattleController::install(nullptr);
        BattleController::install(net());
        PlayerInfoData::getInstance()->mutableCharDef()->set_charid("red");
    }

    void TearDown() override
    {
        net()->releaseBattle(nullptr);
        PlayerInfoData::getInstance()->mutableCharDef()->clear_charid();
        BattleStage::TearDown();
    }

    static CBattleNet* net() { return CBattleNet::sharedBattleNet(); }
    static vela::VLDirector* director() { return vela::VLDirector::sharedDirector(); }

    pb::msg_BattleLoadingStartBro setupOf(pb::BattleMode mode, bool clientMode = false) const
    {
        pb::msg_BattleLoadingStartBro setup;
        setup.set_battleid(7);
        setup.set_battlemode(mode);
        setup.set_clientmode(clientMode);
        setup.set_highrandomseed(3);
        setup.set_lowrandomseed(5);
        setup.set_mapid(1);
        for (const pb::BattlePlayerDef& info : players) {
            pb::BattlePlayerDef* player = setup.add_players();
            *player = info;
            // What the server always sends, so that the set-up travels as a message.
            player->set_sex(1);
            player->set_vip(0);
            pb::BaseBattlePropertyDef* property = player->mutable_property();
            for (auto set : {&pb::BaseBattlePropertyDef::set_attack, &pb::BaseBattlePropertyDef::set_defence,
                             &pb::BaseBattlePropertyDef::set_crit, &pb::BaseBattlePropertyDef::set_anticrit,
                             &pb::BaseBattlePropertyDef::set_hit, &pb::BaseBattlePropertyDef::set_evade}) {
                (property->*set)(10);
            }
        }
        return setup;
    }

    CBattleLayerWar* war() const { return dynamic_cast<CBattleLayerWar*>(net()->getBattleRoot()); }

    // The alert box on the running scene, or null.
    static AlertBox* shownBox()
    {
        vela::VLScene* scene = director()->getRunningScene();
        for (unsigned int i = 0; scene != nullptr && i < scene->getChildrenCount(); ++i) {
            if (auto* box = dynamic_cast<AlertBox*>(scene->getChildren()->objectAtIndex(i))) {
                return box;
            }
        }
        return nullptr;
    }
};

// A battle is played on the root layer, on a scene pushed over the running
// one, which comes back at the release; its count-down and rate buttons
// are as its mode has them. While a battle the server runs is on, the
// controller takes the orders the sides send; one the client runs alone
// keeps the start-up's loopback, and so does every battle's end.
TEST_F(BattleLayerWarTest, TheBattleIsShownOverTheRunningSceneAndTheRelayTakesTheOrdersOfServerRunBattles)
{
    struct Case {
        pb::BattleMode mode;
        bool clientMode;
        bool relayed;
        bool countDownShown;
        bool ratesEnabled;
    };
    for (const Case& each :
         {Case{pb::MATCH_SPORTS, false, true, false, true}, Case{pb::MATCH_SPORTS, true, false, false, true},
          Case{pb::RANK_SPORTS, false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << each.mode << (each.clientMode ? " in client mode" : ""));
        const unsigned int level = director()->getSceneStackSize();
        ASSERT_TRUE(net()->onRecvBattleStart(setupOf(each.mode, each.clientMode), map));
        CBattleLayerWar* shown = war();
        ASSERT_NE(shown, nullptr);
        vela::VLKeepAlive alive(shown);
        CBattleLayer* layer = shown->getBattleLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->getIsStart());
        EXPECT_EQ(layer->getTimeDownView()->isVisible(), each.countDownShown);
        vela::ui::Widget* rate = vela::test::ViewStage::widget(layer->getBattleUILayer(), "per50_btn");
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->isEnabled(), each.ratesEnabled);
        stage.step();
        EXPECT_EQ(director()->getSceneStackSize(), level + 1);
        EXPECT_EQ(director()->getRunningScene(), shown->getScene());
        EXPECT_EQ(layer->getParent(), shown->getScene());
        EXPECT_EQ(&BattleOrders::current() == static_cast<BattleOrders*>(net()), each.relayed);

        net()->releaseBattle(nullptr);
        stage.step();
        EXPECT_EQ(shown->getBattleLayer(), nullptr);
        EXPECT_EQ(director()->getSceneStackSize(), level);
        EXPECT_EQ(director()->getRunningScene(), stage.scene());
        EXPECT_NE(dynamic_cast<LoopbackBattleOrders*>(&BattleOrders::current()), nullptr);
        EXPECT_TRUE(registry()->getAllBattlePlayer().empty());
    }
}

// The count-down as the battle's mode and section have it: a section's own
// time, or none (hidden) when it has none; the arena's configured time;
// ten minutes for the other modes; a training battle's left as it is.
TEST_F(BattleLayerWarTest, TheCountDownTakesTheTimeOfItsModeAndSection)
{
    struct Case {
        pb::BattleMode mode;
        int sectionSeconds;  // -1: no section
        bool shown;
        float seconds;  // 0: as a count-down nobody set
    };
    const float arena = static_cast<float>(ConfigManager::getInstance()->battleStartCountdownTime);
    const Case cases[] = {
        {pb::STORY, 90, true, 90},        {pb::STORY, 0, false, 0},       {pb::RANK_SPORTS, -1, true, arena},
        {pb::STREET_RUSH, -1, true, 600}, {pb::BOSS_RUSH, -1, true, 600}, {pb::ROBOT_SPORTS, 0, true, 0},
        {pb::MATCH_SPORTS, -1, false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << each.mode << ", section time " << each.sectionSeconds);
        pb::PveMap section;
        section.set_chapter(1);
        section.set_section(1);
        section.set_countdown(each.sectionSeconds);
        net()->setPVEMapInfo(each.sectionSeconds >= 0 ? &section : nullptr);
        ASSERT_TRUE(net()->onRecvBattleStart(setupOf(each.mode), map));
        CountDownTimeView* countDown = war()->getBattleLayer()->getTimeDownView();
        ASSERT_NE(countDown, nullptr);
        EXPECT_EQ(countDown->isVisible(), each.shown);
        EXPECT_FLOAT_EQ(countDown->getRemainingTime(), each.seconds);
        net()->releaseBattle(nullptr);
    }
}

// A PVE battle started over another screen goes on top of the running
// scene, whose touch delegates take no touch until the release gives them
// back (one the screen let go meanwhile included, one that was off stays
// off); the release leaves that screen running.
TEST_F(BattleLayerWarTest, ABattleStartedOverAScreenIsShownOnItAndGivesItsTouchesBack)
{
    vela::VLLayer* button = vela::VLLayer::create();
    vela::VLLayer* letGo = vela::VLLayer::create();
    vela::VLLayer* off = vela::VLLayer::create();
    off->setTouchEnabled2(false);
    stage.scene()->addChild(button);
    button->addChild(letGo);
    stage.scene()->addChild(off);
    PVEData::getInstance()->setOverlayBattle(true);
    const unsigned int level = director()->getSceneStackSize();
    ASSERT_TRUE(net()->onRecvBattleStart(setupOf(pb::STORY), map));
    CBattleLayerWar* shown = war();
    ASSERT_NE(shown, nullptr);
    vela::VLKeepAlive alive(shown);
    stage.step();
    EXPECT_EQ(director()->getSceneStackSize(), level);
    EXPECT_EQ(director()->getRunningScene(), stage.scene());
    ASSERT_NE(shown->getScene(), nullptr);
    EXPECT_EQ(shown->getScene()->getParent(), stage.scene());
    // Over the screen's panels, under the pop-ups the battle opens over it (its settlement, the flight's box).
    EXPECT_GT(shown->getScene()->getZOrder(), ViewDepths::kPanel.zOrder);
    EXPECT_LT(shown->getScene()->getZOrder(), ViewDepths::kPopup.zOrder);
    EXPECT_FALSE(button->isTouchEnabled2());
    EXPECT_FALSE(letGo->isTouchEnabled2());
    EXPECT_TRUE(shown->getBattleLayer()->isTouchEnabled2());
    letGo->removeFromParent();
    stage.step();

    net()->releaseBattle(nullptr);
    stage.step();
    EXPECT_EQ(shown->getScene(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), stage.scene());
    EXPECT_EQ(director()->getSceneStackSize(), level);
    EXPECT_TRUE(button->isTouchEnabled2());
    EXPECT_FALSE(off->isTouchEnabled2());
    EXPECT_FALSE(PVEData::getInstance()->isOverlayBattle());
}

// A screen that took the battle off itself while it ran there (a screen
// clearing its children) still gets its touches back at the release, and
// the war lets go of the nodes it held.
TEST_F(BattleLayerWarTest, AScreenThatTookTheBattleOffGetsItsTouchesBackAndItsNodesLetGo)
{
    vela::VLLayer* button = vela::VLLayer::create();
    vela::VLKeepAlive held(button);
    stage.scene()->addChild(button);
    PVEData::getInstance()->setOverlayBattle(true);
    ASSERT_TRUE(net()->onRecvBattleStart(setupOf(pb::STORY), map));
    stage.step();
    ASSERT_FALSE(button->isTouchEnabled2());
    war()->getScene()->removeFromParent();
    button->removeFromParent();
    const unsigned int holders = button->retainCount();

    net()->releaseBattle(nullptr);
    stage.step();
    EXPECT_TRUE(button->isTouchEnabled2());
    EXPECT_EQ(button->retainCount(), holders - 1);
}

// Going to the background pauses a running story battle under one pause
// layer, however often it happens; a relayed battle (its pause refused) and
// a battle of another mode go on without a layer.
TEST_F(BattleLayerWarTest, TheBackgroundPausesAStoryBattleUnderOnePauseLayer)
{
    struct Case {
        pb::BattleMode mode;
        bool relayed;
        bool paused;
    };
    for (const Case& each :
         {Case{pb::STORY, false, true}, Case{pb::STORY, true, false}, Case{pb::MATCH_SPORTS, false, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << each.mode << (each.relayed ? " relayed" : ""));
        ASSERT_TRUE(net()->onRecvBattleStart(setupOf(each.mode, true), map));
        CBattleLayer* layer = war()->getBattleLayer();
        layer->getMapLayer()->setServerRun(each.relayed);
        stage.step();
        const bool before = registry()->isPause();  // a match may hold its own opening pause
        net()->pauseStoryBattle();
        net()->pauseStoryBattle();
        EXPECT_EQ(registry()->isPause(), before || each.paused);
        unsigned int veils = 0;
        for (unsigned int at = 0; at < layer->getChildrenCount(); ++at) {
            veils += dynamic_cast<CBattlePauseLayer*>(layer->getChildren()->objectAtIndex(at)) != nullptr;
        }
        EXPECT_EQ(veils, each.paused ? 1u : 0u);
        net()->releaseBattle(nullptr);
        registry()->resumeBattle();
    }
}

struct RecordedReports : BattleReports {
    void pveBattleEnded(int chapter, int section, bool won) override
    {
        ended.push_back(std::to_string(chapter) + "-" + std::to_string(section) + (won ? " won" : " lost"));
    }
    std::vector<std::string> ended;
};

// The pause layer's flee, tapped and confirmed, leaves the battle through the
// controller in every offline mode, with the start-up's orders in place,
// and costs what a defeat costs: a story section reported lost, the arena's
// fight used up and time-stamped, the elite match's score of a left match
// (6 at a score of 100); the rookie guide hears of it every time.
TEST_F(BattleLayerWarTest, ThePauseLayersFleeLeavesEveryOfflineBattleAtItsModesCost)
{
    RecordedReports reports;
    SeamStandIn<BattleReports> reportsSeam{reports};
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    for (const pb::BattleMode mode : {pb::STORY, pb::RANK_SPORTS, pb::ELITE_MATCH}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        reports.ended.clear();
        character->set_remainranksportstimes(3);
        character->set_lastranksportsbattletime(0);
        character->set_elitematchscore(100);
        pb::PveMap section;
        section.set_chapter(2);
        section.set_section(1);
        net()->setPVEMapInfo(mode == pb::STORY ? &section : nullptr);
        std::vector<std::string> keywords;
        const vela::VLNotificationSubscription guide = ModelNotices::kCheckGuideConditionWithKeyword.observe(
            [&keywords](const char* keyword) { keywords.push_back(keyword); });
        ASSERT_TRUE(net()->onRecvBattleStart(setupOf(mode, true), map));
        CBattleLayer* layer = war()->getBattleLayer();
        stage.step();
        layer->getBattleUILayer()->setPVEPauseGame();
        CBattlePauseLayer* veil = nullptr;
        for (unsigned int at = 0; at < layer->getChildrenCount() && veil == nullptr; ++at) {
            veil = dynamic_cast<CBattlePauseLayer*>(layer->getChildren()->objectAtIndex(at));
        }
        ASSERT_NE(veil, nullptr);
        vela::VLKeepAlive alive(veil);
        // The veil's flee button, right of continue, asks first; the box's confirm gives up.
        stage.tap(vela::VLPoint(845, 360));
        stage.stepSeconds(0.4f);
        AlertBox* box = shownBox();
        ASSERT_NE(box, nullptr);
        stage.tap(box->confirmButton());
        stage.stepSeconds(0.4f);
        EXPECT_EQ(net()->getBattleRoot(), nullptr);
        EXPECT_EQ(keywords, std::vector<std::string>{"BATTLE_FLEE_RESULT"});
        EXPECT_EQ(reports.ended, mode == pb::STORY ? std::vector<std::string>{"2-1 lost"} : std::vector<std::string>{});
        EXPECT_EQ(character->remainranksportstimes(), mode == pb::RANK_SPORTS ? 2 : 3);
        EXPECT_EQ(character->lastranksportsbattletime() != 0, mode == pb::RANK_SPORTS);
        EXPECT_EQ(character->elitematchscore(), mode == pb::ELITE_MATCH ? 94 : 100);
        EXPECT_NE(dynamic_cast<LoopbackBattleOrders*>(&BattleOrders::current()), nullptr);
        stage.step();
        registry()->resumeBattle();
    }
}

// A set-up the root layer cannot build shows nothing and leaves nothing.
TEST_F(BattleLayerWarTest, ASetUpThatFailsShowsNothing)
{
    registry()->setBattleDef(nullptr);
    const unsigned int level = director()->getSceneStackSize();
    EXPECT_FALSE(net()->onRecvBattleStart(setupOf(pb::MATCH_SPORTS), map));
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), level);
    EXPECT_TRUE(registry()->getAllBattlePlayer().empty());
    EXPECT_NE(dynamic_cast<LoopbackBattleOrders*>(&BattleOrders::current()), nullptr);
}

// Each friend-war-soldier reply counts one request, with or without a
// battle; during a battle the HUD recounts the helps left, which stop at 0.
// A reply that does not parse counts nothing.
TEST_F(BattleLayerWarTest, AFriendWarSoldierReplyCountsARequestAndTheHudRecountsItsHelps)
{
    ConfigManager* config = ConfigManager::getInstance();
    const int configured = config->maxFriendHelpPveBattleCount;
    config->maxFriendHelpPveBattleCount = 2;
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    character->set_requestfriendwarsoldiertimes(0);
    pb::msg_requeryFriendWarSoldierRes reply;
    reply.set_charid("friend");
    reply.set_charname("Friend");
    reply.set_friendwarsoldiertemplateid(3);

    vela::test::deliverReply(pb::REQUEST_FRIEND_WAR_SOLDIER, reply);
    EXPECT_EQ(character->requestfriendwarsoldiertimes(), 1);
    ASSERT_TRUE(net()->onRecvBattleStart(setupOf(pb::RANK_SPORTS), map));
    CBattleUILayer* hud = war()->getBattleLayer()->getBattleUILayer();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getFriendHelpCount(), 1);
    std::vector<int> counts;
    for (int i = 0; i < 2; ++i) {
        vela::test::deliverReply(pb::REQUEST_FRIEND_WAR_SOLDIER, reply);
        counts.push_back(hud->getFriendHelpCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0}));
    EXPECT_EQ(character->requestfriendwarsoldiertimes(), 3);
    const std::string garbage = "\x0a\x05";
    vela::test::deliverReply(pb::REQUEST_FRIEND_WAR_SOLDIER, &garbage);
    EXPECT_EQ(character->requestfriendwarsoldiertimes(), 3);

    character->clear_requestfriendwarsoldiertimes();
    config->maxFriendHelpPveBattleCount = configured;
}

// The set-up of a server-run battle is loaded and each listed soldier
// armature made ten times in advance; the copies stay in the battle's cache
// while the battle runs and go at its end.
TEST_F(BattleLayerWarTest, TheLoadingMakesTheSoldiersCopiesWhichStayForTheBattle)
{
    drawWhole();
    BattleCache::getInstance()->clear();
    const pb::msg_BattleLoadingStartBro setup = setupOf(pb::MATCH_SPORTS);
    vela::test::deliverReply(pb::BATTLE_LOADING_START, setup);
    // The loaders' threads take real time.
    ASSERT_TRUE(stage.stepUntil([] { return net()->getResourceLoader()->isComplete(); }));
    const size_t copies = net()->getResourceLoader()->getSoldierAnimNames().size() *
                          static_cast<size_t>(CBattleResourceLoader::kSoldierAnimCopies);
    ASSERT_GT(copies, 0u);
    EXPECT_EQ(BattleCache::getInstance()->heldCount(), copies);

    ASSERT_TRUE(net()->onRecvBattleStart(setup, map));
    EXPECT_EQ(BattleCache::getInstance()->heldCount(), copies);
    net()->releaseBattle(nullptr);
    EXPECT_EQ(BattleCache::getInstance()->heldCount(), 0u);
}

// Two battles in one process: the first's release unloads its armature files with their sheets and frees
// the files nothing holds; the second loads them again, so that its soldiers and skill casts find their sheets.
TEST_F(BattleLayerWarTest, TheSecondBattleOfAProcessLoadsTheSheetsTheFirstsReleaseFreed)
{
    drawWhole();
    vela::VLSpriteFrameCache* frames = vela::VLSpriteFrameCache::sharedSpriteFrameCache();
    auto* armatures = vela::extension::VLArmatureDataManager::sharedArmatureDataManager();
    const char* const unheld = "Animation/jiangbeibiaohzhi/jiangbeibiaohzhi.ExportJson";
    const pb::msg_BattleLoadingStartBro setup = setupOf(pb::MATCH_SPORTS);
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        vela::test::deliverReply(pb::BATTLE_LOADING_START, setup);
        ASSERT_TRUE(stage.stepUntil([] { return net()->getResourceLoader()->isComplete(); }));
        // The skill cast's banner and the war soldier.
        for (const char* frame : {"baisaonongzi_body.png", "soldier_10001_body.png"}) {
            EXPECT_NE(frames->spriteFrameByName(frame), nullptr) << frame;
        }
        ASSERT_TRUE(net()->onRecvBattleStart(setup, map));
        armatures->addArmatureFileInfo(unheld);
        stage.step(2);
        net()->releaseBattle(nullptr);
        EXPECT_EQ(frames->spriteFrameByName("soldier_10001_body.png"), nullptr) << "unloaded with its file";
        EXPECT_EQ(armatures->getRelativeDatas().count(unheld), 0u) << "nothing held it";
    }
}

}  // namespace
