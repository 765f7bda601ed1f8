#include "../AchievementLog.h"
#include "BattleStage.h"
#include "BattleTraces.h"
#include "ImageEncoders.h"
#include "SeamStandIn.h"
#include "TempDir.h"

#include "battle/BattleStarConditions.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/ui/BattleGuideTipLayer.h"
#include "battle/layer/ui/BattleStarPanel.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/script/BattleLua.h"
#include "battle/script/BattleLuaManager.h"
#include "manager/LocalConfigManager.h"
#include "model/data/PVEData.h"
#include "pb/pve.pb.h"
#include "platform/VLFileUtils.h"

#include <png.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

class BattleLayerTest : public BattleStage {
protected:
    // The frames at which the logic heard that the story started, over the
    // first six steps of a battle of `mode` with the guide tip `tip`.
    std::vector<unsigned int> storyStartFrames(unsigned int mode, const char* tip)
    {
        struct Heard : CSyncEmbedProcessor {
            void handleMessage(CBaseMessage* message) override
            {
                if (message->getMessageId() == kLogicMsgStoryBattleStarted) {
                    frames.push_back(CSyncManager::sharedSyncManager()->getFrameCount());
                }
            }
            std::vector<unsigned int> frames;
        } heard;
        heard.addListenMessage(kLogicMsgStoryBattleStarted);
        CBattleDataManager::sharedBattleDataManager()->m_sGuideText = tip;
        if (start(mode)) {
            CSyncManager::sharedSyncManager()->registerProcessor(&heard);
            logicSteps(6);
        }
        CSyncManager::sharedSyncManager()->unregisterProcessor(&heard);
        return heard.frames;
    }
};

// Every mode but the story runs paused while the opening plays, and starts
// at the opening's logic message, with no opening armature to be found;
// the opening's end and the start are traced then, once each. A newbie
// battle outside the story mode starts at once.
TEST_F(BattleLayerTest, TheOpeningHoldsTheBattleUntilItsLogicFrame)
{
    BattleTraces traces;
    traces.flags->m_bDebugNet = true;
    traces.flags->m_bLogSync = true;
    ASSERT_TRUE(start(pb::ROBOT_SPORTS));
    EXPECT_TRUE(battle->getIsStart());
    EXPECT_TRUE(battle->getIsPause());
    EXPECT_TRUE(battle->getTimeDownView()->getIsPause());
    logicSteps(71);
    ASSERT_EQ(clock()->getFrameCount(), 71u);
    EXPECT_TRUE(battle->getIsPause());
    EXPECT_EQ(BattleTraces::of("battle_start_anim_complete") + BattleTraces::of("gameStart"), 0u);
    logicSteps(1);
    EXPECT_FALSE(battle->getIsPause());
    EXPECT_FALSE(battle->getTimeDownView()->getIsPause());
    EXPECT_EQ(BattleTraces::of("battle_start_anim_complete"), 1u);
    EXPECT_EQ(BattleTraces::of("gameStart"), 1u);
}

TEST_F(BattleLayerTest, ANewbieBattleStartsWithoutTheOpening)
{
    controller.newbie = true;
    ASSERT_TRUE(start(pb::ROBOT_SPORTS));
    EXPECT_TRUE(battle->getIsStart());
    EXPECT_FALSE(battle->getIsPause());
    EXPECT_FALSE(battle->getTimeDownView()->getIsPause());
}

// A story battle tells the logic it started at the logic's third frame,
// guide tip or not; no other mode does.
TEST_F(BattleLayerTest, AStoryTellsTheLogicItStartedAtTheThirdFrame)
{
    EXPECT_EQ(storyStartFrames(pb::STORY, ""), std::vector<unsigned int>{3});
}

TEST_F(BattleLayerTest, AStoryWithAGuideTipTellsTheLogicItStartedAllTheSame)
{
    EXPECT_EQ(storyStartFrames(pb::STORY, "Hold the bridge"), std::vector<unsigned int>{3});
}

TEST_F(BattleLayerTest, OnlyAStoryTellsTheLogicItStarted)
{
    EXPECT_TRUE(storyStartFrames(pb::ROBOT_SPORTS, "").empty());
}

// The set-up flags the map of a story battle on a corpse level, and of no
// other mode, so that the local side marches without fighting.
TEST_F(BattleLayerTest, ACorpseLevelIsFlaggedOnTheMapOfAStoryBattle)
{
    controller.corpse = true;
    for (const unsigned int mode : {pb::STORY, pb::ROBOT_SPORTS}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(start(mode, false));
        EXPECT_EQ(battle->getMapLayer()->isCorpseLevel(), mode == pb::STORY);
        dropBattle();
    }
}

// The server time ticks on this client in the modes it computes alone, at
// twice the speed in rank sports; player matches wait for the server.
TEST_F(BattleLayerTest, SelfTickingFollowsTheMode)
{
    const struct {
        unsigned int mode;
        bool clientMode;
        bool ticking;
        float interval;
    } cases[] = {{pb::MATCH_SPORTS, false, false, 0.3f}, {pb::ELITE_MATCH, false, false, 0.3f},
                 {pb::MATCH_SPORTS, true, true, 0.3f},   {pb::RANK_SPORTS, false, true, 0.15f},
                 {pb::STORY, false, true, 0.3f},         {pb::STREET_RUSH, false, true, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(start(c.mode, true, c.clientMode));
        EXPECT_EQ(battle->isSelfTicking(), c.ticking);
        EXPECT_FLOAT_EQ(battle->getCurrentGameSpeed(), c.interval);
        dropBattle();
    }
}

TEST_F(BattleLayerTest, APlayerMatchStandsStillUntilTheServerTicks)
{
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    stage.step(30);
    EXPECT_EQ(clock()->getFrameCount(), 0u);
}

TEST_F(BattleLayerTest, TheBuildStopsAtWhatIsMissing)
{
    players[1].mutable_initcitys(0)->set_cityid(9);
    EXPECT_FALSE(start(pb::STORY));
    EXPECT_EQ(city(1)->getOwner(), registry()->getBattlePlayer("red"));

    pb::BattlePlayerDef stranger = player("stranger", 3, 2);
    EXPECT_FALSE(battle->playerEnter(stranger));
    EXPECT_EQ(city(2)->getOwner(), nullptr);
}

TEST_F(BattleLayerTest, AMapWithAnUnknownCityFailsTheBuild)
{
    map.mutable_citys(1)->set_cityid(4242);
    EXPECT_FALSE(start(pb::STORY));
}

// Paths and distances are cached both ways: the reverse path is the path
// reversed, the reverse distance the distance.
TEST_F(BattleLayerTest, PathsAndDistancesBetweenCitiesAreSymmetric)
{
    ASSERT_TRUE(start(pb::STORY));
    const std::vector<CVector2D> forward = battle->findCityPath(city(1), city(3));
    const std::vector<CVector2D> backward = battle->findCityPath(city(3), city(1));
    ASSERT_GE(forward.size(), 2u);
    ASSERT_EQ(backward.size(), forward.size());
    for (size_t i = 0; i < forward.size(); ++i) {
        EXPECT_DOUBLE_EQ(backward[i].x, forward[forward.size() - 1 - i].x);
        EXPECT_DOUBLE_EQ(backward[i].y, forward[forward.size() - 1 - i].y);
    }
    EXPECT_DOUBLE_EQ(std::fmod(forward.front().x, 10), 5);  // the centre of a path cell
    const float distance = battle->getCity2CityDestance(3, 1);
    EXPECT_NEAR(distance, 800, 10);
    EXPECT_EQ(battle->getCity2CityDestance(1, 3), distance);
    EXPECT_TRUE(battle->findCityPath(nullptr, city(1)).empty());
    EXPECT_EQ(battle->getCity2CityDestance(1, 99), 0.0f);
}

// A side left with no city and no unit on the road is dead, and the last
// team standing wins at that step; the report follows 1.5 s later, with one
// result per player or, in the story mode, the own player's alone.
// The battle binds itself to its script as the stage (the distances and
// the end the script asks for) and leaves no script host behind.
TEST_F(BattleLayerTest, TheBattleIsItsScriptsStageUntilItFinishes)
{
    ASSERT_TRUE(start(pb::STREET_RUSH));
    CBattleLuaManager* script = CBattleLuaManager::existing();
    ASSERT_NE(script, nullptr);
    EXPECT_GT(script->getCity2CityDistance(1, 3), 0.0);
    EXPECT_DOUBLE_EQ(script->getCity2CityDistance(1, 3), battle->getCity2CityDestance(1, 3));
    script->setBattleResult(1);
    EXPECT_TRUE(battle->getIsOver());
    EXPECT_EQ(battle->getWinnerTeam(), 1u);
    battle->finishWar();
    EXPECT_EQ(CBattleLuaManager::existing(), nullptr);
    EXPECT_EQ(CBattleLua::existing(), nullptr);
    battle->removeFromParent();
    battle->release();
    battle = nullptr;
}

// A battle without a script makes the script interface too once a city's
// arrow asks it where the city may send; the tear-down drops it all the
// same, so the next battle starts with a fresh one.
TEST_F(BattleLayerTest, NoBattleLeavesTheScriptInterfaceToTheNext)
{
    drawWhole();  // the cities' pictures, which the arrows start from
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(start(pb::STORY));
        logicSteps(3);
        EXPECT_EQ(CBattleLuaManager::existing(), nullptr);
        stage.press(screenOf(1));
        EXPECT_NE(CBattleLuaManager::existing(), nullptr);
        stage.release(screenOf(1));
        battle->finishWar();
        EXPECT_EQ(CBattleLuaManager::existing(), nullptr);
        battle->removeFromParent();
        battle->release();
        battle = nullptr;
    }
}

// Each logic step ends with the achievements' measurement of the own
// garrison as the map's work of that step left it (red holds city 1 alone,
// whose conscription refills it).
TEST_F(BattleLayerTest, EveryLogicStepMeasuresTheOwnGarrisonAfterTheMapsWork)
{
    AchievementLog measured;
    SeamStandIn<BattleAchievementModel> model{measured};
    ASSERT_TRUE(start(pb::STORY));
    const unsigned int first = clock()->getFrameCount();
    city(1)->setCurSoldiers(10, false);
    int garrison = 10;
    int changes = 0;
    for (int step = 0; step < 48; ++step) {
        logicSteps(1);
        const int now = static_cast<int>(city(1)->getCurSoldiers());
        changes += now != garrison ? 1 : 0;
        garrison = now;
        ASSERT_FALSE(measured.valuesOf(12).empty());
        EXPECT_EQ(measured.valuesOf(11).back(), garrison);
        EXPECT_EQ(measured.valuesOf(12).back(), garrison);
    }
    EXPECT_GT(changes, 0);
    EXPECT_EQ(measured.valuesOf(12).size(), clock()->getFrameCount() - first) << "once a step";
}

TEST_F(BattleLayerTest, TheLastTeamStandingWinsAndIsReported)
{
    for (unsigned int mode : {pb::STORY, pb::ROBOT_SPORTS}) {
        SCOPED_TRACE(mode);
        controller.reports.clear();
        ASSERT_TRUE(start(mode));
        logicSteps(80);
        ASSERT_FALSE(battle->getIsOver());
        city(1)->setCurCityOwner(nullptr);
        logicSteps(1);
        EXPECT_TRUE(battle->getIsOver());
        EXPECT_EQ(battle->getWinnerTeam(), 2u);
        EXPECT_TRUE(registry()->getBattlePlayer("red")->isDeath());
        battle->onGameOver(1);  // ignored: the battle is over
        stage.stepSeconds(1.4f);
        EXPECT_TRUE(controller.reports.empty());
        stage.stepSeconds(0.2f);
        ASSERT_EQ(controller.reports.size(), 1u);
        const pb::msg_PlayerReportBattleResultReq& report = controller.reports[0];
        EXPECT_EQ(report.battleid(), 7);
        EXPECT_EQ(report.battlemode(), static_cast<int>(mode));
        ASSERT_EQ(report.playerresults_size(), mode == pb::STORY ? 1 : 2);
        EXPECT_EQ(report.playerresults(0).charid(), "red");
        EXPECT_EQ(report.playerresults(0).result(), pb::LOST);
        if (mode != pb::STORY) {
            EXPECT_EQ(report.playerresults(1).result(), pb::WIN);
            EXPECT_EQ(report.playerresults(1).report().owncitycount(), 1);
        }
        EXPECT_FALSE(battle->getIsStart());
        dropBattle();
    }
}

// A side's report lists the mystery awards it collected that the PVE model
// knows, in the order collected.
TEST_F(BattleLayerTest, TheReportCarriesTheCollectedMysteryAwards)
{
    pb::PD_GameAwardInfo goods;
    goods.set_goodstemplateid(90);
    goods.set_goodscount(2);
    pb::PD_GameAwardInfo gold;
    gold.set_gold(300);
    gold.set_money(4);
    controller.awards = {{11, goods}, {12, gold}};
    ASSERT_TRUE(start(pb::STORY));
    CBattlePlayer* red = registry()->getBattlePlayer("red");
    for (int awardId : {12, 99, 11}) {
        red->pushMysteryAward(awardId);
    }
    battle->onGameOver(1);
    stage.stepSeconds(1.6f);
    ASSERT_EQ(controller.reports.size(), 1u);
    const pb::PlayerBattleResult& result = controller.reports[0].playerresults(0);
    ASSERT_EQ(result.awardinfo_size(), 2);
    EXPECT_EQ(result.awardinfo(0).gold(), 300);
    EXPECT_EQ(result.awardinfo(0).money(), 4);
    EXPECT_EQ(result.awardinfo(1).goodstemplateid(), 90);
    EXPECT_EQ(result.awardinfo(1).goodscount(), 2);
    EXPECT_EQ(result.result(), pb::WIN);
}

// In a boss rush the enemy's boss city starts with the boss soldiers the
// boss-rush model keeps, when it keeps any, and the end hands back what the
// boss city has left.
TEST_F(BattleLayerTest, ABossRushFillsTheBossCityAtTheStartAndKeepsWhatIsLeft)
{
    pb::CityDef boss = *registry()->getCityDefInfo(kCityTemplate);
    boss.set_cityid(kCityTemplate + 1);
    boss.set_citytype(pb::CityDef::boss);
    registry()->addCityDefInfo(boss);
    // The own side's boss city comes first on the map and is passed over.
    map.mutable_citys(0)->set_cityid(kCityTemplate + 1);
    map.mutable_citys(2)->set_cityid(kCityTemplate + 1);
    for (int bossSoldiers : {0, 40}) {
        SCOPED_TRACE(bossSoldiers);
        controller.bossSoldiers = bossSoldiers;
        controller.reports.clear();
        ASSERT_TRUE(start(pb::BOSS_RUSH));
        ASSERT_TRUE(city(1)->isBossType());
        ASSERT_TRUE(city(3)->isBossType());
        logicSteps(71);
        const double before = city(3)->getCurSoldiers();
        const double ownBefore = city(1)->getCurSoldiers();
        logicSteps(1);
        EXPECT_NEAR(city(3)->getCurSoldiers(), bossSoldiers > 0 ? bossSoldiers : before, 1);
        EXPECT_NEAR(city(1)->getCurSoldiers(), ownBefore, 1);
        city(3)->luaSetCityCurSoldiers(17.8);
        battle->onGameOver(1);
        stage.stepSeconds(1.6f);
        ASSERT_EQ(controller.reports.size(), 1u);
        EXPECT_EQ(controller.reports[0].playerresults_size(), 1);
        EXPECT_EQ(controller.keptBossSoldiers, 17);
        dropBattle();
    }
}

// Every side gone in the same step: the battle ends at once, and every
// side is reported as having lost it.
TEST_F(BattleLayerTest, SidesThatDieInOneStepAllLose)
{
    ASSERT_TRUE(start(pb::ROBOT_SPORTS));
    logicSteps(80);
    city(1)->setCurCityOwner(nullptr);
    city(3)->setCurCityOwner(nullptr);
    logicSteps(1);
    ASSERT_TRUE(battle->getIsOver());
    EXPECT_EQ(battle->getWinnerTeam(), CBattleLayer::kNoWinnerTeam);
    EXPECT_FALSE(battle->getIsCheckGameOver());
    stage.stepSeconds(1.6f);
    ASSERT_EQ(controller.reports.size(), 1u);
    const pb::msg_PlayerReportBattleResultReq& report = controller.reports[0];
    ASSERT_EQ(report.playerresults_size(), 2);
    EXPECT_EQ(report.playerresults(0).result(), pb::LOST);
    EXPECT_EQ(report.playerresults(1).result(), pb::LOST);
}

// A battle dropped without finishWar is taken down with it: neither its
// touch input nor the clock's end checks reach it any more (the sanitiser
// would see them do), and its services let go of it.
TEST_F(BattleLayerTest, ABattleDroppedWithoutItsEndIsTakenDown)
{
    ASSERT_TRUE(start(pb::ROBOT_SPORTS));
    logicSteps(80);
    const vela::VLPoint from = screenOf(1);
    const vela::VLPoint to = screenOf(2);
    battle->removeFromParent();
    battle->release();
    battle = nullptr;
    vela::VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(registry()->getBattle(), nullptr);
    EXPECT_EQ(CBattleLuaManager::existing(), nullptr);
    stage.press(from);
    stage.drag(to);
    stage.release(to);
    clock()->onServerTick();
    clock()->onFrame(kFrame);
    stage.step(3);
    EXPECT_EQ(clock()->getFrameCount(), 0u);
}

// A battle dropped after another has taken the battle's services leaves the
// script interface bound to neither of them.
TEST_F(BattleLayerTest, ABattleDroppedAfterAnotherLeavesTheScriptUnbound)
{
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    CBattleLayer* first = battle;
    ASSERT_EQ(CBattleLuaManager::existing()->getBattleLayer(), first);
    ASSERT_TRUE(start(pb::STORY));  // no script: nothing binds the interface again
    first->removeFromParent();
    first->release();
    vela::VLPoolManager::sharedPoolManager()->pop();
    const CBattleLuaManager* script = CBattleLuaManager::existing();
    EXPECT_TRUE(script == nullptr || script->getBattleLayer() == nullptr);
}

// An end still on its way when the battle is taken down is not reported.
TEST_F(BattleLayerTest, TheTearDownDropsAnEndOnItsWay)
{
    ASSERT_TRUE(start(pb::STORY));
    battle->onGameOver(1);
    battle->finishWar();
    stage.stepSeconds(1.6f);
    EXPECT_TRUE(controller.reports.empty());
}

// A player whose loading timed out counts for no team, alive or dead.
TEST_F(BattleLayerTest, ATimedOutPlayerCountsForNoTeam)
{
    controller.timedOut = "blue";
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(1);
    EXPECT_TRUE(battle->getIsOver());
    EXPECT_EQ(battle->getWinnerTeam(), 1u);
    EXPECT_FALSE(registry()->getBattlePlayer("blue")->isDeath());
}

// All target cities held by one character win; two characters of one team
// do not; a target the map lacks is passed over.
TEST_F(BattleLayerTest, TargetCitiesWinWhenOneCharacterHoldsThemAll)
{
    pb::BattlePlayerDef mate = player("mate", 2, 2);
    players.push_back(mate);
    map.add_occupytargetcitys(2);
    map.add_occupytargetcitys(3);
    map.add_occupytargetcitys(77);
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(2);
    EXPECT_FALSE(battle->getIsOver());

    city(2)->setCurCityOwner(registry()->getBattlePlayer("blue"));
    logicSteps(1);
    EXPECT_TRUE(battle->getIsOver());
    EXPECT_EQ(battle->getWinnerTeam(), 2u);
}

TEST_F(BattleLayerTest, TheRobotOpponentComesFromTheSection)
{
    const std::map<int, int> opponents = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {6, 3}};
    for (const auto& [section, opponent] : opponents) {
        controller.reports.clear();
        pb::PveMap pve;
        pve.set_section(section);
        ASSERT_TRUE(start(pb::ROBOT_SPORTS));
        battle->setPVEMapInfo(&pve);
        logicSteps(80);
        city(3)->setCurCityOwner(nullptr);
        logicSteps(1);
        stage.stepSeconds(1.6f);
        ASSERT_EQ(controller.reports.size(), 1u);
        EXPECT_EQ(controller.reports[0].robotmodenopponent(), opponent) << section;
        dropBattle();
    }
}

// The section, given after the build, sets the HUD's level: the
// auto-enter switch is locked in chapter 1 below section 5, the saved
// automatic play comes back at the story's pace, but not on the corpse level.
TEST_F(BattleLayerTest, TheSectionGivenAfterTheBuildSetsTheHudsLevel)
{
    players[0].set_level(7);
    LocalConfigManager::sharedLocalConfigManager()->saveAIState(1);
    struct Case {
        int chapter;
        int section;
        bool autoEnter;
        int aiState;
        float pace;
    };
    for (const Case& c : {Case{1, 4, false, 1, 0.15f}, Case{201, 1, true, 0, 0.3f}}) {
        SCOPED_TRACE(c.chapter);
        pb::PveMap pve;
        pve.set_chapter(c.chapter);
        pve.set_section(c.section);
        ASSERT_TRUE(start(pb::STORY));
        battle->setPVEMapInfo(&pve);
        CBattleUILayer* hud = battle->getBattleUILayer();
        EXPECT_EQ(vela::test::ViewStage::widget(hud, "auto_enter_city_btn")->isEnabled(), c.autoEnter);
        EXPECT_EQ(hud->getAIState(), c.aiState);
        EXPECT_FLOAT_EQ(battle->getCurrentGameSpeed(), c.pace);
        dropBattle();
    }
    LocalConfigManager::sharedLocalConfigManager()->saveAIState(0);
}

// A story's section, given after the build as the controller gives it,
// sets up the stars: the panel stands on the count-down, whose logic time
// the tracker judges; a star out of reach goes out at once, and the end
// earns those still met.
TEST_F(BattleLayerTest, TheSectionsStarsAreJudgedInTheCountDownsTimeAndAtTheEnd)
{
    pb::PveMap pve;
    pve.set_chapter(2);
    pve.set_section(1);
    pve.set_star1cond(1);  // within no minute at all
    pve.add_star1condparams(0);
    pve.set_star2cond(5);  // no general of the first kind enters
    ASSERT_TRUE(start(pb::STORY));
    battle->setPVEMapInfo(&pve);
    battle->setPVEMapInfo(&pve);
    CountDownTimeView* countDown = battle->getTimeDownView();
    countDown->setTime(90);
    countDown->setIsPause(false);
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    EXPECT_EQ(stars->getChapter(), 2);
    EXPECT_EQ(stars->getSection(), 1);
    EXPECT_EQ(stars->getConditions().cond2, 5);
    EXPECT_EQ(stars->getTotalTime(), 90.0);
    CBattleStarPanel* panel = nullptr;
    int panels = 0;
    for (unsigned int i = 0; i < countDown->getChildrenCount(); ++i) {
        if (auto* found = dynamic_cast<CBattleStarPanel*>(countDown->getChildren()->objectAtIndex(i))) {
            panel = found;
            ++panels;
        }
    }
    ASSERT_EQ(panels, 1) << "one panel however often the section is given";

    logicSteps(24);
    EXPECT_NEAR(stars->getElapsedTime(), 1.0, 1e-3);
    EXPECT_TRUE(stars->isLost(1));
    EXPECT_FALSE(stars->isLost(2));
    EXPECT_FALSE(vela::test::ViewStage::widget(panel, "star1")->isVisible());
    EXPECT_TRUE(vela::test::ViewStage::widget(panel, "star2")->isVisible());
    EXPECT_EQ(stars->getStarCount(), 0);

    city(3)->setCurCityOwner(nullptr);
    logicSteps(1);
    ASSERT_TRUE(battle->getIsOver());
    stage.stepSeconds(1.6f);
    EXPECT_TRUE(stars->isEarned(2));
    EXPECT_FALSE(stars->isEarned(1));
    EXPECT_EQ(stars->getStarCount(), 1);
    ASSERT_EQ(controller.reports.size(), 1u);
    const pb::PlayerBattleResult& own = controller.reports[0].playerresults(0);
    EXPECT_EQ(own.result(), pb::WIN);
    EXPECT_EQ(own.report().pvestar(), 1) << "the script counted no star, the conditions one";

    // The next battle, of no story, judges no star of this one.
    dropBattle();
    ASSERT_TRUE(start(pb::ROBOT_SPORTS));
    EXPECT_EQ(stars->getStarCount(), 0);
    EXPECT_FALSE(stars->isEarned(2));
    EXPECT_EQ(stars->getConditions().cond2, 0);
}

// Each shipped story section, given as the controller gives it, earns its
// three stars with a win within its count-down in which no general entered:
// a condition no battle can meet would cap the section, its sweep and the
// chapter's last star box.
TEST_F(BattleLayerTest, EveryShippedStorySectionEarnsItsThreeStarsByAQuickWin)
{
    PVEData* pve = PVEData::getInstance();
    pve->parseJsonData("dbc/");
    ASSERT_TRUE(start(pb::STORY));
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    std::set<int> judged;
    for (int chapter = 1; chapter <= pve->getMaxChapter(); ++chapter) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            for (const pb::PveMap* map : pve->getPVEMapsByChapter(chapter, difficulty)) {
                SCOPED_TRACE(map->mapid());
                battle->setPVEMapInfo(map);
                stars->setElapsedTime(60);
                stars->setBattleOver();
                EXPECT_EQ(stars->getStarCount(), 3);
                judged.insert(map->mapid());
            }
        }
    }
    EXPECT_EQ(judged.size(), 15u) << "both chapters' normal and elite sections, chapter 2's hardest";
}

// The defeat prompt of a player match: once, while the battle goes on, and
// only "exit" gives up.
TEST_F(BattleLayerTest, ADeadPlayerOfAMatchMayGiveUpOnce)
{
    players.push_back(player("mate", 1, 2));
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    logicSteps(80);
    city(1)->setCurCityOwner(nullptr);
    logicSteps(3);
    EXPECT_FALSE(battle->getIsOver());
    EXPECT_TRUE(registry()->getBattlePlayer("red")->isDeath());
    battle->onConfirmExitBattle(nullptr, CONFIRM_BOX_CONFIRM);
    battle->onConfirmExitBattle(nullptr, CONFIRM_BOX_DISMISS);
    EXPECT_EQ(controller.givenUp, 0);
    battle->onConfirmExitBattle(nullptr, CONFIRM_BOX_CANCEL);
    EXPECT_EQ(controller.givenUp, 1);
}

// Every pause path of a relayed match but its opening's is refused,
// whoever asks: 20 steps after the request its state hash is that of the
// match left alone, and a resume during the opening leaves it held. The same
// match computed by the client alone pauses and resumes for each of them.
TEST_F(BattleLayerTest, ARelayedMatchRefusesEveryPauseButItsOpenings)
{
    vela::test::TempDir pictures;
    vela::test::PngFixture image;
    image.width = 4;
    image.height = 4;
    image.colorType = PNG_COLOR_TYPE_RGB;
    image.rows.assign(4 * 4 * 3, 200);
    pictures.write("battle/guide/tip.png", vela::test::encodePng(image));
    vela::VLFileUtils::sharedFileUtils()->addSearchPath(pictures.path().c_str());
    const auto hashAfter = [this](bool clientMode, const std::function<void()>& request) {
        registry()->setRandomSeed(7, 11);
        EXPECT_TRUE(start(pb::MATCH_SPORTS, false, clientMode));
        EXPECT_TRUE(battle->getIsPause()) << "the opening holds every battle's units";
        logicSteps(80);
        EXPECT_FALSE(battle->getIsPause());
        if (request) {
            request();
            EXPECT_EQ(battle->getIsPause(), clientMode);
        }
        logicSteps(20);
        const uint64_t hash = clock()->stateHash();
        dropBattle();
        return hash;
    };
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"layer", [this] { battle->setIsPause(true); }},
        {"script", [] { CBattleLuaManager::sharedManager()->pauseBattle(); }},
        {"time over", [this] { battle->getTimeDownView()->setTime(0); }},
        {"guide tip", [this] { EXPECT_NE(CBattleGuideTipLayer::create("tip.png", battle), nullptr); }},
    };
    for (const bool clientMode : {false, true}) {
        const uint64_t alone = hashAfter(clientMode, nullptr);
        for (const auto& [name, request] : requests) {
            SCOPED_TRACE(testing::Message() << name << (clientMode ? " by the client" : " relayed"));
            EXPECT_EQ(hashAfter(clientMode, request) == alone, !clientMode);
        }
    }
    // Nor may one client free its units while the opening holds them.
    for (const bool clientMode : {false, true}) {
        SCOPED_TRACE(clientMode ? "by the client" : "relayed");
        ASSERT_TRUE(start(pb::MATCH_SPORTS, false, clientMode));
        CBattleLuaManager::sharedManager()->continueBattle();
        EXPECT_EQ(battle->getIsPause(), !clientMode);
        dropBattle();
    }
}

}  // namespace
