// Battles started by mode through the controller on the builder's small
// tables, their results in the model, and a start and result against the
// local game server. The battle made is NetTestWorld on the real logic.
#include "../../model/proxy/GameServerSession.h"
#include "BuilderFixture.h"
#include "LocalGameServer.h"
#include "NetTestWorld.h"
#include "PostRecorder.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"
#include "battle/BattleSession.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleReports.h"
#include "battle/net/BattleRoots.h"
#include "cocoa/VLBoxedValues.h"
#include "manager/ManagerNotices.h"
#include "manager/WealthSeams.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PvpViews.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/battle_mode.pb.h"
#include "pb/messageId.pb.h"
#include "pb/replay.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr int32_t kNow = 1700000000;

class OwnSession : public BattleSession {
public:
    std::string profileCharId() const override { return "c1"; }
};

class CountedBoxes : public ConfirmBoxPresenter {
public:
    vela::VLNode* showAlertBox(const std::string&, vela::VLObject*, ConfirmBoxAnswer) override
    {
        ++shown;
        return nullptr;
    }
    int shown = 0;
};

// The scenes the controller asks for, in order, and the scenes it shows over the running one.
class SceneViews : public ModelViews {
public:
    void replaceScene(SceneName scene) override { scenes.push_back(scene.name); }
    OverlayId showSceneOverlay(SceneName scene) override
    {
        overlays.push_back(scene.name);
        shownOverlays.push_back(static_cast<OverlayId>(overlays.size()));
        return shownOverlays.back();
    }
    void removeOverlay(OverlayId overlay) override
    {
        shownOverlays.erase(std::remove(shownOverlays.begin(), shownOverlays.end(), overlay), shownOverlays.end());
    }
    std::vector<std::string> scenes;
    std::vector<std::string> overlays;
    std::vector<OverlayId> shownOverlays;
};

// The platform's reports, one line each: "reached 1-2 +1", "started 1-2", "won 1-2".
class RecordedReports : public BattleReports {
public:
    void pveBattleStarted(int chapter, int section) override { add("started", chapter, section); }
    void pveBattleEnded(int chapter, int section, bool won) override { add(won ? "won" : "lost", chapter, section); }
    void storyBattleReached(int chapter, int section, StoryStep step) override
    {
        add("reached", chapter, section);
        lines.back() += " +" + std::to_string(static_cast<int>(step));
    }
    void add(const char* what, int chapter, int section)
    {
        lines.push_back(std::string(what) + " " + std::to_string(chapter) + "-" + std::to_string(section));
    }
    std::vector<std::string> lines;
};

class BattleNetStartTest : public BuilderFixture {
protected:
    void SetUp() override
    {
        BuilderFixture::SetUp();
        BattleSession::install(&session);
        ConfirmBoxPresenter::install(&boxes);
        ModelViews::install(&views);
        TimeData::setClock([] { return kNow; });
        BattleRoots::install(&roots);
        net();  // hears the battle messages from here on
        robot.set_charid("r9");
        robot.set_charname("Robo");
        robot.set_team(2);
        robot.set_level(20);
        robot.set_sex(1);
        robot.set_vip(0);
        robot.set_warsoldiertemplateid(900);
    }
    void TearDown() override
    {
        CBattleNet::purgeSharedBattleNet();
        BattleRoots::install(nullptr);
        TimeData::setClock(nullptr);
        ModelViews::install(nullptr);
        ConfirmBoxPresenter::install(nullptr);
        BattleSession::install(nullptr);
        BuilderFixture::TearDown();
    }
    static CBattleNet* net() { return CBattleNet::sharedBattleNet(); }
    // "chapter-section" of a section, and of the one the controller holds ("" for none).
    static std::string nameOf(const pb::PveMap& map)
    {
        return std::to_string(map.chapter()) + "-" + std::to_string(map.section());
    }
    static std::string heldSection() { return net()->getCurPveMap() ? nameOf(*net()->getCurPveMap()) : ""; }
    static pb::CharDef& self() { return *PlayerInfoData::getInstance()->mutableCharDef(); }

    // The server's answer to the start: the battle's id, or a refusal.
    static void reply(int battleId, bool accepted = true)
    {
        pb::msg_StartBattleRes res;
        res.set_result(accepted ? pb::msg_StartBattleRes::SUCCEED : pb::msg_StartBattleRes::FAILED);
        res.set_battleid(battleId);
        deliverReply(pb::START_BATTLE, res);
    }
    // What ends a battle's loading in the game: the loader's completion
    // (the arena and live battles start there), then the end of the PVE
    // loading scene (the others).
    static void handOver()
    {
        net()->loadingComplete();
        net()->storyLoadingComplete();
    }
    // The boss rush at map 1 with the war soldier "s1" and the boss city's kept soldiers.
    void bossRushAtMapOne(int bossSoldiers = 0)
    {
        pb::PveMap rush = section;
        rush.set_chapter(CStoryBattleBuilder::kBossRushChapter);
        rush.set_section(1);
        PVEData::getInstance()->setPVEMap(rush);
        CBattleModeProxy::getInstance()->init();
        pb::msg_GetBossRushModeStatusRes status;
        status.set_curwarsoldierid("s1");
        status.set_curwarmap(1);
        status.set_curwarmapbosssoldiers(bossSoldiers);
        deliverReply(pb::GET_BOSS_RUSH_MODE_STATUS, status);
    }
    // A started story-kind battle of `chapter`-`sectionNo`.
    void startSection(int chapter, int sectionNo)
    {
        section.set_chapter(chapter);
        section.set_section(sectionNo);
        net()->startStoryMode(&section);
        reply(31);
        handOver();
        ASSERT_NE(net()->getBattleRoot(), nullptr);
    }
    // A battle of `mode` that the controller is given as the server sends one.
    void startGiven(pb::BattleMode mode)
    {
        pb::msg_BattleLoadingStartBro setup;
        setup.set_battleid(12);
        setup.set_battlemode(mode);
        setup.set_clientmode(true);
        for (const char* id : {"c1", "r9"}) {
            pb::BattlePlayerDef* player = setup.add_players();
            player->set_charid(id);
            player->set_team(setup.players_size());
        }
        ASSERT_TRUE(net()->onRecvBattleStart(setup, pb::MapDef()));
    }
    // The server's result: the own player won or lost against "r9".
    static pb::msg_BattleResultBro resultOf(bool won)
    {
        pb::msg_BattleResultBro result;
        result.set_battleid(31);
        result.set_totalcitys(3);
        result.set_battletime(60);
        for (const char* id : {"c1", "r9"}) {
            pb::PlayerBattleResult* entry = result.add_playerresults();
            entry->set_charid(id);
            entry->set_charname(id);
            entry->set_result((id[0] == 'c') == won ? pb::WIN : pb::LOST);
            entry->set_level(1);
            entry->set_team(result.playerresults_size());
            entry->set_sex(1);
        }
        return result;
    }
    // Delivers a result; whether it reached the settlement (the result notice).
    static bool deliverResult(const pb::msg_BattleResultBro& result)
    {
        bool settled = false;
        const VLNotificationSubscription watch =
            BattleNetNotices::kBattleResult.observe([&](const pb::msg_BattleResultBro*) { settled = true; });
        deliverReply(pb::BATTLE_RESULT_BRO, result);
        return settled;
    }

    OwnSession session;
    CountedBoxes boxes;
    SceneViews views;
    RootsOf<NetTestWorld> roots;
    pb::BattlePlayerDef robot;
};

TEST_F(BattleNetStartTest, EveryModesStartBuildsItsBattleWithTheServersId)
{
    pb::BattlePlayerDef boss = robot;
    const struct {
        const char* name;
        std::function<void()> start;
        pb::BattleMode mode;
        std::vector<std::string> players;
        bool closesFormationPanel;
        bool loadingScene;
    } cases[] = {
        {"story", [&] { net()->startStoryMode(&section); }, pb::STORY, {"c1", "101"}, true, true},
        {"robot", [&] { net()->startRobotMode(&section); }, pb::ROBOT_SPORTS, {"c1", "101"}, false, true},
        {"live", [&] { net()->startLiveMode(&section); }, pb::LIVE, {"c1", "101"}, false, true},
        {"rank sports", [&] { net()->startRankSportsMode(robot); }, pb::RANK_SPORTS, {"c1", "r9"}, false, false},
        {"street rush", [&] { net()->startStreetRushMode(3, {}, robot); }, pb::STREET_RUSH, {"c1", "r9"}, false, true},
        {"boss rush", [&] { net()->startBossRushMode(&boss); }, pb::BOSS_RUSH, {"c1", "10000", "101"}, false, true},
        {"general", [&] { net()->startGeneralMode(2002, robot); }, pb::GENERAL, {"c1", "r9"}, false, true},
    };
    bossRushAtMapOne();
    int battleId = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PostRecorder closing({"REMOVE_BATTLE_FORMATION_PANEL"});
        c.start();
        EXPECT_EQ(net()->getBattleMode(), c.mode);
        views.scenes.clear();
        reply(++battleId);
        // Built, not yet created: the battle comes up when its loading is over.
        EXPECT_EQ(net()->getBattleRoot(), nullptr);
        EXPECT_EQ(views.scenes, c.loadingScene ? std::vector<std::string>{"pveLoading"} : std::vector<std::string>{});
        handOver();
        ASSERT_NE(net()->getBattleRoot(), nullptr);
        EXPECT_EQ(closing.posts.size(), c.closesFormationPanel ? 1u : 0u);
        EXPECT_EQ(net()->getBattleId(), static_cast<unsigned int>(battleId));
        EXPECT_EQ(net()->getBattleRoot()->getBattleMode(), c.mode);
        std::vector<std::string> players;
        for (const pb::BattlePlayerDef& player : NetTestWorld::current()->players()) {
            players.push_back(player.charid());
        }
        EXPECT_EQ(players, c.players);
        net()->releaseBattle(nullptr);
        EXPECT_EQ(net()->getCurPveMap(), nullptr);
        EXPECT_EQ(net()->getBattleMode(), 0);
        registry()->setBattleDef(&constants);  // the test world's release took its own away
    }
    EXPECT_EQ(boxes.shown, 0);
    // The boss-rush battle counts for its war soldier.
    EXPECT_EQ(CBattleModeProxy::getInstance()->getBossRushCurWarSoldierBattleCount("s1"), 1);
}

// The guided first PVP match loads without the loading scene, as the
// newbie battle does, and comes up when its loading is over.
// The server's set-up names its map; the loader and the battle get that
// map's record from the PVP map table. A map the table lacks still plays,
// with an empty record.
TEST_F(BattleNetStartTest, AServerRunBattleIsLoadedAndCreatedOnItsMapsRecord)
{
    pb::msg_BattleLoadingStartBro setup;
    setup.set_battleid(12);
    setup.set_battlemode(pb::MATCH_SPORTS);
    setup.set_mapid(150);
    setup.set_highrandomseed(1);
    setup.set_lowrandomseed(2);
    for (const char* id : {"c1", "r9"}) {
        pb::BattlePlayerDef* player = setup.add_players();
        *player = robot;
        player->set_charid(id);
        player->set_team(setup.players_size());
    }
    deliverReply(pb::BATTLE_LOADING_START, setup);
    const std::vector<std::string>& images = net()->getResourceLoader()->getImageNames();
    EXPECT_NE(std::find(images.begin(), images.end(), "map/pvp.jpg"), images.end());
    deliverReply(pb::BATTLE_START_BRO, nullptr);
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(NetTestWorld::current()->mapGiven().citys_size(), 3);
    EXPECT_EQ(NetTestWorld::current()->mapGiven().style(), 4);
    net()->releaseBattle(nullptr);
    registry()->setBattleDef(&constants);

    setup.set_mapid(404);
    deliverReply(pb::BATTLE_LOADING_START, setup);
    deliverReply(pb::BATTLE_START_BRO, nullptr);
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(NetTestWorld::current()->mapGiven().citys_size(), 0);
}

// A section started over another screen loads over the running scene and
// replaces no scene; the loading's end takes it down, and the release
// clears the flag, so the next start loads on its own scene again. A start
// that fails takes the loading down too.
TEST_F(BattleNetStartTest, ASectionStartedOverAnotherScreenLoadsOverTheRunningScene)
{
    PVEData::getInstance()->setOverlayBattle(true);
    net()->startStoryMode(&section);
    reply(21);
    EXPECT_TRUE(views.scenes.empty());
    EXPECT_EQ(views.overlays, std::vector<std::string>{"pveLoading"});
    EXPECT_EQ(views.shownOverlays.size(), 1u);
    EXPECT_TRUE(net()->isOverlayBattle());
    handOver();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_TRUE(views.shownOverlays.empty());
    net()->releaseBattle(nullptr);
    EXPECT_FALSE(PVEData::getInstance()->isOverlayBattle());
    net()->startStoryMode(&section);
    reply(22);
    EXPECT_EQ(views.scenes, std::vector<std::string>{"pveLoading"});
    EXPECT_EQ(views.overlays.size(), 1u);
    handOver();
    net()->releaseBattle(nullptr);

    PVEData::getInstance()->setOverlayBattle(true);
    net()->startStoryMode(&section);
    reply(23);
    ASSERT_EQ(views.shownOverlays.size(), 1u);
    BattleRoots::install(nullptr);  // the battle cannot be set up
    handOver();
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_TRUE(views.shownOverlays.empty());
    EXPECT_EQ(boxes.shown, 1);
}

// Counts the returns from the guided match.
struct GuidedMatchEnds : PvpViews {
    void endGuidedMatch() override { ++ends; }
    int ends = 0;
};

// The guided match starts when its loading ends, and its release (alone
// among the sections) goes back to the find-opponent view.
TEST_F(BattleNetStartTest, TheGuidedPvpMatchStartsWhenItsLoadingEndsAndItsReleaseGoesBackToTheSearch)
{
    GuidedMatchEnds pvp;
    SeamStandIn<PvpViews> standIn(pvp);
    const pb::PveMap plain = section;
    section.set_chapter(401);
    section.set_section(1);
    net()->startStoryMode(&section);
    reply(9);
    EXPECT_TRUE(net()->isPvpGuide());
    EXPECT_TRUE(views.scenes.empty());
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    net()->loadingComplete();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(net()->getBattleId(), 9u);
    net()->releaseBattle(nullptr);
    EXPECT_EQ(pvp.ends, 1);
    EXPECT_FALSE(net()->isPvpGuide());

    startSection(plain.chapter(), plain.section());
    net()->releaseBattle(nullptr);
    EXPECT_EQ(pvp.ends, 1) << "another section leaves the scene to its caller";
}

// The general mode's robot fields the challenged general alone, at its
// level in the mode; the battle spends a daily entry, the root layer is
// told the general, and a win raises its level. A general without a
// template builds nothing and asks for nothing.
TEST_F(BattleNetStartTest, AGeneralModeBattleFieldsTheChallengedGeneralAtItsLevel)
{
    net()->startGeneralMode(2999, robot);
    EXPECT_EQ(net()->getBattleMode(), 0);

    CBattleModeProxy::getInstance()->setGeneralUpgrade(2002);  // level 2 after a first win
    self().set_dailyremaingeneralbattlemodetimes(3);
    robot.add_wargenerals()->set_templateid(2001);
    net()->startGeneralMode(2002, robot);
    EXPECT_EQ(net()->getBattleMode(), pb::GENERAL);
    reply(44);
    EXPECT_EQ(self().dailyremaingeneralbattlemodetimes(), 2);
    handOver();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    const pb::BattlePlayerDef& fielded = NetTestWorld::current()->players().at(1);
    ASSERT_EQ(fielded.wargenerals_size(), 1);
    EXPECT_EQ(fielded.wargenerals(0).templateid(), 2002);
    EXPECT_EQ(fielded.wargenerals(0).generalname(), "Archer");
    EXPECT_EQ(fielded.wargenerals(0).level(), 2);
    EXPECT_EQ(fielded.initcitys(0).cityid(), 3);  // the robot-sports map's set "2"
    EXPECT_EQ(net()->getGeneralModeTemplateId(), 2002u);
    EXPECT_TRUE(deliverResult(resultOf(true)));
    net()->releaseBattle(nullptr);
    EXPECT_EQ(net()->getGeneralModeTemplateId(), 0u);
    const auto& records = CBattleModeProxy::getInstance()->getGeneralBattleModeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level(), 3);
}

TEST_F(BattleNetStartTest, TheEnemysGenderIsTheSavedOneInAMatchElseTheOpponentsRecords)
{
    pb::AvatarInfo looks;
    looks.set_hair("h7");
    net()->saveEnemyAvatar(&looks, 2);
    EXPECT_EQ(net()->getEnemyAvatarInfo()->hair(), "h7");
    net()->startRankSportsMode(robot);  // its opponent's record says 1
    EXPECT_EQ(net()->getEnemySex(), 1);
    reply(3, false);
    startGiven(pb::MATCH_SPORTS);
    EXPECT_EQ(net()->getEnemySex(), 2);
    net()->saveEnemyAvatar(nullptr, 0);
    EXPECT_FALSE(net()->getEnemyAvatarInfo()->has_hair());
}

TEST_F(BattleNetStartTest, AStartWhileASectionIsSetOrWithoutOneSendsNothing)
{
    net()->startStoryMode(&section);
    pb::PveMap other = section;
    other.set_section(section.section() + 1);
    net()->startStoryMode(&other);
    net()->startRobotMode(&other);
    EXPECT_EQ(heldSection(), nameOf(section));
    EXPECT_EQ(net()->getBattleMode(), pb::STORY);

    CBattleNet::purgeSharedBattleNet();
    net()->startStoryMode(nullptr);
    net()->startRankSportsMode(pb::BattlePlayerDef());
    net()->startStreetRushMode(1, {}, pb::BattlePlayerDef());
    net()->startBossRushMode(nullptr);
    net()->startLiveMode(nullptr);
    EXPECT_EQ(net()->getBattleMode(), 0);
    // A boss rush whose map is missing is not asked for either.
    net()->startBossRushMode(&robot);
    EXPECT_EQ(net()->getBattleMode(), 0);

    // An answer while no start is under way starts nothing.
    reply(77);
    EXPECT_EQ(net()->getBattleId(), 0u);
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(boxes.shown, 0);
}

// A section started while another battle is still up reaches its set-up.
TEST_F(BattleNetStartTest, ASectionStartedOverABattleStillUpIsSetUpWithItsSection)
{
    startGiven(pb::MATCH_SPORTS);
    // Notes the section the controller holds when the root is made.
    struct SectionAtSetUp : RootsOf<NetTestWorld> {
        const pb::PveMap* section = nullptr;
        BattleWar* makeRoot() override
        {
            section = net()->getCurPveMap();
            return RootsOf<NetTestWorld>::makeRoot();
        }
    } atSetUp;
    SeamStandIn<BattleRoots> standIn{atSetUp};
    section.set_chapter(201);
    section.set_section(4);
    net()->startStoryMode(&section);
    reply(31);
    handOver();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(net()->getBattleId(), 31u);
    // The controller's own copy, kept through the release of the battle before.
    EXPECT_EQ(atSetUp.section, net()->getCurPveMap());
    EXPECT_EQ(heldSection(), nameOf(section));
}

// A street-rush line-up holding a general that guards a building is not started.
TEST_F(BattleNetStartTest, AStreetRushWithAGarrisonGeneralIsNotAskedFor)
{
    StreetRushProxy::getInstance();  // hears the street-rush records
    pb::msg_getStreetRushInfoRes info;
    pb::StreetRushBuildingInfo* building = info.add_buildinglist();
    building->set_pos(4);
    building->set_buildingtype(1);
    building->set_ispass(false);
    *building->mutable_player() = robot;
    building->add_garrisongenerals("g-guard");
    deliverReply(pb::GET_STREET_RUSH_INFO, info);

    net()->startStreetRushMode(4, {"g-free", "g-guard"}, robot);
    EXPECT_EQ(net()->getBattleMode(), 0);
    net()->startStreetRushMode(4, {"g-free"}, robot);
    EXPECT_EQ(net()->getBattleMode(), pb::STREET_RUSH);
}

// The server replays a street-rush battle from the seed it sent before its
// start's answer: the battle is built and set up with it, its start cities
// drawn from it as the server's runner draws them.
TEST_F(BattleNetStartTest, AStreetRushIsBuiltAndSetUpWithTheServersSeed)
{
    std::vector<std::vector<std::string>> starts;
    for (unsigned int high : {7u, 8u, 7u}) {
        SCOPED_TRACE(high);
        net()->startStreetRushMode(3, {}, robot);
        pb::msg_BattleSeed seed;
        seed.set_battleid(50);
        seed.set_highrandomseed(high);
        seed.set_lowrandomseed(11);
        deliverReply(pb::OWN_BATTLE_SEED, seed);
        reply(50);
        handOver();
        ASSERT_NE(net()->getBattleRoot(), nullptr);
        EXPECT_EQ(NetTestWorld::current()->seed(), std::make_pair(high, 11u));
        std::vector<std::string> cities;
        for (const pb::BattlePlayerDef& player : NetTestWorld::current()->players()) {
            cities.push_back(player.charid() + "@" + std::to_string(player.initcitys(0).cityid()));
        }
        starts.push_back(cities);
        net()->releaseBattle(nullptr);
        registry()->setBattleDef(&constants);
    }
    EXPECT_EQ(starts[0], starts[2]);
}

// The section given to the start may go before the answer (the formation
// panel's own copy closes with the panel): the controller keeps a copy.
TEST_F(BattleNetStartTest, ARepeatedAnswerLeavesTheRunningBattleAlone)
{
    {
        const pb::PveMap given = section;
        net()->startStoryMode(&given);
    }
    reply(31);
    handOver();
    BattleWar* running = net()->getBattleRoot();
    ASSERT_NE(running, nullptr);
    reply(32);
    reply(33, false);
    handOver();
    EXPECT_EQ(net()->getBattleRoot(), running);
    EXPECT_EQ(net()->getBattleId(), 31u);
    EXPECT_EQ(heldSection(), nameOf(section));
    EXPECT_EQ(boxes.shown, 0);
}

TEST_F(BattleNetStartTest, AnAnswerThatDoesNotParseIsLoggedByItsNameAndChangesNothing)
{
    net()->startStoryMode(&section);
    const std::string garbage = "\xff\xff";
    testing::internal::CaptureStdout();
    deliverReply(pb::START_BATTLE, &garbage);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("parse msg_StartBattleRes failed!"), std::string::npos) << log;
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(net()->getBattleMode(), pb::STORY);
    // The start is still under way: its answer builds the battle.
    reply(7);
    handOver();
    EXPECT_NE(net()->getBattleRoot(), nullptr);
}

TEST_F(BattleNetStartTest, AFailedStartForgetsTheModeAndTheSectionAndAlerts)
{
    pb::PveMap lost = section;
    lost.set_star1conddesc("battle/map/none.xml");
    const struct {
        const char* name;
        std::function<void()> start;
        bool accepted;
    } cases[] = {
        {"refused", [&] { net()->startStoryMode(&section); }, false},
        {"unbuildable section", [&] { net()->startStoryMode(&lost); }, true},
        {"robot on an unbuildable section", [&] { net()->startRobotMode(&lost); }, true},
        {"no arena constants",
         [&] {
             registry()->setBattleDef(nullptr);
             net()->startRankSportsMode(robot);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown = 0;
        c.start();
        reply(5, c.accepted);
        handOver();
        EXPECT_EQ(net()->getBattleRoot(), nullptr);
        EXPECT_EQ(net()->getBattleMode(), 0);
        EXPECT_EQ(net()->getCurPveMap(), nullptr);
        EXPECT_EQ(boxes.shown, 1);
        // The next start is not taken for a restart.
        net()->startStoryMode(&section);
        EXPECT_EQ(heldSection(), nameOf(section));
        reply(6, false);
        registry()->setBattleDef(&constants);
    }
}

// The newbie battle released as the answer to a lost connection starts
// over from the interlude's opening; released otherwise (its result, a
// leave) it changes no scene here. Another story battle's release asks for
// no scene either way.
TEST_F(BattleNetStartTest, TheNewbieBattleLostWithTheConnectionStartsOverFromTheInterludesOpening)
{
    const struct {
        int chapter;
        int section;
        vela::VLObject* returnTo;
        std::vector<std::string> scenes;
    } cases[] = {
        {100, 100, vela::VLBool::create(true), {"interludeOpening"}},
        {100, 100, vela::VLBool::create(false), {}},
        {100, 100, nullptr, {}},
        {1, 2, vela::VLBool::create(true), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chapter << "-" << c.section << " " << c.returnTo);
        section.set_chapter(c.chapter);
        section.set_section(c.section);
        net()->startStoryMode(&section);
        reply(6);
        handOver();
        ASSERT_NE(net()->getBattleRoot(), nullptr);
        views.scenes.clear();
        net()->releaseBattle(c.returnTo);
        EXPECT_EQ(views.scenes, c.scenes);
        EXPECT_EQ(net()->getCurPveMap(), nullptr);  // a new start is taken
        registry()->setBattleDef(&constants);
    }
}

TEST_F(BattleNetStartTest, AFailedNewbieBuildTakesTheBlockingViewDown)
{
    pb::PveMap newbie = section;
    newbie.set_chapter(100);
    newbie.set_section(100);
    newbie.set_star1conddesc("battle/map/none.xml");
    std::vector<bool> blocking;
    const VLNotificationSubscription shown =
        ManagerNotices::kShowAsynchronousBlockView.observe([&blocking](bool show) { blocking.push_back(show); });
    net()->startStoryMode(&newbie);
    reply(5);
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(blocking, (std::vector<bool>{true, false}));
    EXPECT_EQ(boxes.shown, 1);
}

TEST_F(BattleNetStartTest, TheRootLayersQuestionsAreAnsweredFromTheSectionAndTheModel)
{
    const struct {
        int chapter;
        int section;
        bool newbie;
        bool corpse;
        bool mystery;
    } cases[] = {
        {100, 100, true, false, false}, {100, 1, false, false, false}, {201, 4, false, true, false},
        {102, 1, false, false, true},   {1, 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter * 1000 + c.section);
        section.set_chapter(c.chapter);
        section.set_section(c.section);
        net()->startStoryMode(&section);
        EXPECT_EQ(net()->isNewbie(), c.newbie);
        EXPECT_EQ(net()->isCorpseMode(), c.corpse);
        EXPECT_EQ(net()->isMysteryMode(), c.mystery);
        CBattleNet::purgeSharedBattleNet();
    }
    EXPECT_FALSE(net()->isNewbie());

    bossRushAtMapOne(12);
    EXPECT_EQ(net()->bossRushBossSoldiers(), 12);
    pb::CharacterGeneralDef2 owned;
    owned.set_generalid("gen-7");
    owned.set_templateid(2002);
    ASSERT_TRUE(GeneralData2::getInstance()->addCharacterGeneral(owned));
    EXPECT_EQ(net()->ownedGeneralId(2002), "gen-7");
    EXPECT_EQ(net()->ownedGeneralId(2004), "");
    EXPECT_EQ(net()->playerRank("nobody"), 0);
}

// A story battle reports its funnel point when asked for, created and
// released, and the platform hears its start and its end: its result, or
// a loss when the player leaves it. A robot battle of a section is heard
// only at its end.
TEST_F(BattleNetStartTest, APveBattleIsReportedToThePlatformFromItsStartToItsRelease)
{
    RecordedReports reports;
    BattleReports::install(&reports);
    startSection(1, 2);
    EXPECT_TRUE(deliverResult(resultOf(true)));
    net()->releaseBattle(nullptr);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"reached 1-2 +0", "started 1-2", "reached 1-2 +1", "won 1-2",
                                                       "reached 1-2 +2"}));

    reports.lines.clear();
    startSection(1, 3);
    net()->leaveGame();
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"reached 1-3 +0", "started 1-3", "reached 1-3 +1", "lost 1-3",
                                                       "reached 1-3 +2"}));

    reports.lines.clear();
    net()->startRobotMode(&section);
    reply(32);
    handOver();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    net()->leaveGame();
    EXPECT_EQ(reports.lines, std::vector<std::string>{"lost 1-3"});
    BattleReports::install(nullptr);
}

TEST_F(BattleNetStartTest, AStorySectionsResultPassesItOrTellsTheGuideOfTheLoss)
{
    std::vector<std::string> events;
    const VLNotificationSubscription passed =
        BattleNetNotices::kPvePlayNewPassAni.observe([&] { events.push_back("passed"); });
    const VLNotificationSubscription guide =
        ModelNotices::kCheckGuideConditionWithKeyword.observe([&](const char* keyword) { events.push_back(keyword); });

    // The tower keeps the section passed last and the highest one.
    self().set_towermodemaxpasssection(5);
    startSection(501, 7);
    EXPECT_TRUE(deliverResult(resultOf(true)));
    EXPECT_EQ(self().towermodecurpasssection(), 7);
    EXPECT_EQ(self().towermodemaxpasssection(), 7);
    // A second result of the same battle counts for nothing.
    EXPECT_FALSE(deliverResult(resultOf(true)));
    net()->releaseBattle(nullptr);
    startSection(501, 3);
    EXPECT_TRUE(deliverResult(resultOf(true)));
    EXPECT_EQ(self().towermodecurpasssection(), 3);
    EXPECT_EQ(self().towermodemaxpasssection(), 7);
    net()->releaseBattle(nullptr);

    startSection(1, 2);
    EXPECT_TRUE(deliverResult(resultOf(false)));
    EXPECT_EQ(events, (std::vector<std::string>{"passed", "passed", "BATTLE_FAILED_RESULT"}));
    net()->releaseBattle(nullptr);

    // A won corpse level spends one of the day's entries.
    self().set_remaincorpsebattletimes(2);
    startSection(201, 1);
    EXPECT_TRUE(deliverResult(resultOf(true)));
    EXPECT_EQ(self().remaincorpsebattletimes(), 1);
    EXPECT_EQ(self().lastcorpsebattletime(), kNow);
    net()->releaseBattle(nullptr);

    // A mystery section's start is stamped for its award.
    startSection(102, 1);
    EXPECT_EQ(self().entermysteryawardbattletime(), kNow);
    net()->releaseBattle(nullptr);

    // The first tutorial battle's report brings the HUD back and ends the
    // newbie state; its result ends the battle without a settlement.
    section.set_chapter(100);
    section.set_section(100);
    net()->startStoryMode(&section);
    views.scenes.clear();
    reply(31);
    net()->loadingComplete();  // no loading scene: the loader's end starts it
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    CBattleDataManager* data = registry();
    EXPECT_TRUE(data->m_bNewbieBattle);
    data->m_bShowBattleUI = false;
    net()->sendBattleResult(NetTestWorld::current()->report(31, 20));
    EXPECT_FALSE(data->m_bNewbieBattle);
    EXPECT_TRUE(data->m_bShowBattleUI);
    EXPECT_FALSE(deliverResult(resultOf(true)));
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    // The interlude's second part follows.
    EXPECT_EQ(views.scenes, std::vector<std::string>{"interlude"});
}

TEST_F(BattleNetStartTest, EachModesResultKeepsItsCountsInTheCharacter)
{
    self().set_trainingmodetimes(5);
    self().set_dailylivemodetimes(3);
    self().set_remainranksportstimes(4);
    self().set_honourvalue(10);
    const struct {
        const char* name;
        pb::BattleMode mode;
        bool won;
        std::function<void()> expect;
    } cases[] = {
        {"lost training", pb::ROBOT_SPORTS, false, [] { EXPECT_EQ(self().trainingmodetimes(), 5); }},
        {"won training", pb::ROBOT_SPORTS, true,
         [] {
             EXPECT_EQ(self().trainingmodetimes(), 4);
             EXPECT_EQ(self().lasttrainingtime(), kNow);
         }},
        {"lost arena", pb::RANK_SPORTS, false,
         [] {
             EXPECT_EQ(self().remainranksportstimes(), 3);
             EXPECT_EQ(self().lastranksportsbattletime(), kNow);
         }},
        {"won live", pb::LIVE, true,
         [] {
             EXPECT_EQ(self().dailylivemodetimes(), 2);
             EXPECT_EQ(self().lastlivemodetime(), kNow);
         }},
        {"lost live", pb::LIVE, false, [] { EXPECT_EQ(self().dailylivemodetimes(), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGiven(c.mode);
        EXPECT_TRUE(deliverResult(resultOf(c.won)));
        c.expect();
        net()->releaseBattle(nullptr);
    }

    // An elite match adds up every award entry of the own result, in order.
    startGiven(pb::ELITE_MATCH);
    pb::msg_BattleResultBro elite = resultOf(true);
    for (int credit : {5, 7}) {
        pb::PD_GameAwardInfo* award = elite.mutable_playerresults(0)->add_awardinfo();
        award->set_elitecredit(credit);
        award->set_elitescore(credit * 10);
    }
    EXPECT_TRUE(deliverResult(elite));
    EXPECT_EQ(self().honourvalue(), 22);
    EXPECT_EQ(self().elitematchscore(), 120);
    net()->releaseBattle(nullptr);

    // A player match keeps no books here.
    const std::string before = self().SerializePartialAsString();
    startGiven(pb::MATCH_SPORTS);
    EXPECT_TRUE(deliverResult(resultOf(true)));
    EXPECT_EQ(self().SerializePartialAsString(), before);
}

TEST_F(BattleNetStartTest, ALostBossRushKeepsTheBossCitysSoldiers)
{
    bossRushAtMapOne();
    net()->startBossRushMode(&robot);
    reply(8);
    handOver();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    net()->setBossRushBossCitySoldier(6);
    EXPECT_TRUE(deliverResult(resultOf(false)));
    EXPECT_EQ(CBattleModeProxy::getInstance()->getCurWarMapBossSoldiers(), 6);
}

// The start asks the local game server for the battle's id, and the
// report, completed with the section and sent after the battle's record,
// is answered with the result: the server's replay of that record, in
// which the player gave no order, is a loss, as the report says. The
// player has passed section 1-1, which opens the fixture's 1-2.
TEST_F(BattleNetStartTest, AStoryBattleAgainstTheLocalGameServer)
{
    LocalGameServer server({"--new-character-passes", "1"});
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ASSERT_GT(port, 0);
    ASSERT_TRUE(logInNewPlayer(port, "builder", "Lan"));
    self().set_charid("c1");  // the server's id of its first character

    net()->startStoryMode(&section);
    ASSERT_TRUE(pumpUntil([this] { return !views.scenes.empty(); }));
    handOver();
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_GT(net()->getBattleId(), 0u);

    pb::msg_PlayerReportBattleResultReq report =
        NetTestWorld::current()->report(static_cast<int>(net()->getBattleId()), 30);
    report.mutable_playerresults(0)->set_result(pb::LOST);
    // The idle battle lasts the section's count-down of 300 s: a loss reported sooner is refused.
    server.letTimePass(310);
    bool settled = false;
    const VLNotificationSubscription watch =
        BattleNetNotices::kBattleResult.observe([&](const pb::msg_BattleResultBro*) { settled = true; });
    net()->sendBattleResult(report);
    EXPECT_TRUE(pumpUntil([&] { return settled; }));
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
