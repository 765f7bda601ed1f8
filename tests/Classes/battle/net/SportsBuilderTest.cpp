// The PVP-map builder on the small tables of BuilderFixture: the server's
// set-up completed, and the robot modes' start cities and robot scaling.
#include "battle/net/SportsBuilder.h"

#include "BuilderFixture.h"
#include "battle/config/BattleConfig.h"
#include "battle/include/BattleDebugFlag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Checks how the PVP builder completes a battle set-up along two paths: `build` takes a set-up
// already received and adds the map, while `buildRobot` puts together both players, their teams
// and their start cities. The fixture holds one robot and rewrites the shared map tables; each
// test then makes a new builder, builds, and reads the outcome from its message and map. Start
// cities are compared as plain id lists in message order. Tables, constants and singletons changed
// within a test stay changed for the later builds of that test, so the order of the steps matters.
std::vector<int> startsOf(const pb::BattlePlayerDef& player)
{
    std::vector<int> cities;
    for (const pb::BattlePlayerCityDef& city : player.initcitys()) {
        cities.push_back(city.cityid());
    }
    return cities;
}

// Keeps one robot that the tests adjust before building. Results are read from the builder's
// message, never from this robot.
class SportsBuilderTest : public BuilderFixture {
protected:
    void SetUp() override
    {
        BuilderFixture::SetUp();
        robot.set_charid("r9");
        robot.set_charname("Robo");
        // Differs from the team 2 expected after a build, so a builder that merely copied the
        // robot's team would be caught.
        robot.set_team(5);
        robot.set_fightingpower(10000);
        pb::BaseBattlePropertyDef* property = robot.mutable_property();
        // An attack of 1001 makes the rounding visible: 0.9 of it is 900.9 and 1.1 of it is
        // 1101.1, which must come out as 900 and 1101.
        property->set_attack(1001);
        property->set_defence(500);
        property->set_conscribe(50);
        property->set_walkspeed(100);
        property->set_crit(10);
        property->set_anticrit(10);
        property->set_hit(10);
        property->set_evade(10);
        pb::BattlePlayerGeneralDef* general = robot.add_wargenerals();
        general->set_generalid("g1");
        general->set_templateid(2002);
        general->set_generalname("Archer");
        general->set_resource("a.png");
        general->set_skillid(3);
        general->set_level(8);
        general->set_starlevel(2);
        // The innate ability and the suit level are filled in so that the rank sports test can
        // prove they are gone from the robot's general after the build.
        general->add_innateabilityids(11);
        general->set_suitlevel(4);
    }
    // Every robot map's start positions.
    void startPositions(const std::string& text)
    {
        // The same text goes to all three maps, so a test need not know which one a mode picks. It
        // replaces the earlier text and holds for every later build in the test.
        for (unsigned int mapId : {150u, 200001u, 212001u}) {
            registry()->getGamePvpMap(mapId)->StartPosInfo = text;
        }
    }
    // Cases state the robot's power relative to this value, so the gap stays the intended one
    // whatever the local player's power is.
    static int commonPower() { return AbilityData::getInstance()->getCommonFightPower(); }

    pb::BattlePlayerDef robot;
};

TEST_F(SportsBuilderTest, TheServersSetUpGetsItsMapAndTheMapsLook)
{
    registry()->getGamePvpMap(150)->HasCloud = true;
    // Given in descending order on purpose: the comparison below also fails if the builder sorts
    // the targets.
    registry()->getGamePvpMap(150)->OccupyTargetCitys = {3, 1};
    pb::msg_BattleLoadingStartBro received;
    received.set_battleid(4);
    received.set_mapid(150);
    received.add_players()->set_charid("p1");
    CSportsBuilder builder(false);
    ASSERT_TRUE(builder.build(received));
    EXPECT_EQ(builder.getBroMsg()->players(0).charid(), "p1");
    const pb::MapDef& map = *builder.getMapInfo();
    EXPECT_EQ(map.citys_size(), 3);
    EXPECT_EQ(map.bgresource(), "map/pvp.jpg");
    EXPECT_EQ(map.style(), 4);
    EXPECT_TRUE(map.hascloud());
    EXPECT_EQ(std::vector<int>(map.occupytargetcitys().begin(), map.occupytargetcitys().end()),
              (std::vector<int>{3, 1}));

    // No map is expected under this id, so the build must report failure rather than go on without
    // a map.
    received.set_mapid(77);
    CSportsBuilder unknown(false);
    EXPECT_FALSE(unknown.build(received));
    registry()->getGamePvpMap(150)->ConfigPath = "battle/map/none.xml";
    // Back to the known id, so that the failure below comes from the config path and not from the
    // id.
    received.set_mapid(150);
    CSportsBuilder unreadable(false);
    EXPECT_FALSE(unreadable.build(received));
}

TEST_F(SportsBuilderTest, RobotSportsTakesSetOneForTheLocalPlayerAndTwoForTheRobot)
{
    CSportsBuilder builder(false);
    ASSERT_TRUE(builder.buildRobot(6, robot, pb::ROBOT_SPORTS, 0, nullptr));
    const pb::msg_BattleLoadingStartBro& setup = *builder.getBroMsg();
    EXPECT_EQ(setup.battleid(), 6);
    EXPECT_EQ(setup.battlemode(), pb::ROBOT_SPORTS);
    EXPECT_EQ(setup.mapid(), 212001);
    ASSERT_EQ(setup.players_size(), 2);
    EXPECT_EQ(setup.players(0).charid(), "c1");
    EXPECT_EQ(setup.players(0).team(), 1);
    EXPECT_EQ(startsOf(setup.players(0)), std::vector<int>{1});
    EXPECT_EQ(setup.players(1).charid(), "r9");
    // The builder assigns the sides itself: the robot came in with team 5.
    EXPECT_EQ(setup.players(1).team(), 2);
    EXPECT_EQ(startsOf(setup.players(1)), std::vector<int>{3});
    // Only rank sports scales the robot.
    EXPECT_EQ(setup.players(1).property().attack(), 1001);
    EXPECT_EQ(builder.getMapInfo()->style(), 4);

    // "1" alone: the robot starts nowhere, yet the build stands.
    startPositions(R"({"1": [1, 2]})");
    CSportsBuilder lonely(false);
    ASSERT_TRUE(lonely.buildRobot(6, robot, pb::ROBOT_SPORTS, 0, nullptr));
    EXPECT_EQ(startsOf(lonely.getBroMsg()->players(0)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(startsOf(lonely.getBroMsg()->players(1)).empty());
}

TEST_F(SportsBuilderTest, TheDrawingModesGiveTheTwoSidesDifferentSets)
{
    registry()->setRandomSeed(3, 4);
    for (const pb::BattleMode mode : {pb::RANK_SPORTS, pb::STREET_RUSH}) {
        // The sets are drawn at random, so a single build could differ by luck; six per mode make
        // a clash likely to show.
        for (int draw = 0; draw < 6; ++draw) {
            SCOPED_TRACE(mode);
            CSportsBuilder builder(false);
            ASSERT_TRUE(builder.buildRobot(6, robot, mode, 0, nullptr));
            const std::vector<int> own = startsOf(builder.getBroMsg()->players(0));
            const std::vector<int> theirs = startsOf(builder.getBroMsg()->players(1));
            // The sizes are checked first because an empty list against a filled one would also
            // count as different.
            ASSERT_EQ(own.size(), 1u);
            ASSERT_EQ(theirs.size(), 1u);
            EXPECT_NE(own, theirs);
        }
    }
    // The draws leave the battle's seeded sequence where it was.
    registry()->setRandomSeed(3, 4);
    const unsigned int fresh = registry()->randomUint(1, 1000000);
    // Seeding again puts the sequence back to the point where `fresh` was taken. Had the build
    // drawn from it, the next value would no longer be expected to match.
    registry()->setRandomSeed(3, 4);
    CSportsBuilder builder(false);
    ASSERT_TRUE(builder.buildRobot(6, robot, pb::STREET_RUSH, 0, nullptr));
    EXPECT_EQ(registry()->randomUint(1, 1000000), fresh);
}

TEST_F(SportsBuilderTest, TheFixedRandomSwitchDrawsInsideTheRemainingSets)
{
    // With two sets the robot's fixed draw takes the second and the local
    // player's draw must land on the one left.
    startPositions(R"({"1": [1], "2": [3]})");
    battle::BattleDebugFlag::getInstance()->m_bFixRandom = true;
    CSportsBuilder builder(false);
    const bool built = builder.buildRobot(6, robot, pb::RANK_SPORTS, 0, nullptr);
    // Reset before the assertion, since a failing ASSERT leaves the test at once and the shared
    // flag would stay on for the tests that follow.
    battle::BattleDebugFlag::getInstance()->m_bFixRandom = false;
    ASSERT_TRUE(built);
    EXPECT_EQ(startsOf(builder.getBroMsg()->players(0)), (std::vector<int>{1}));
    EXPECT_EQ(startsOf(builder.getBroMsg()->players(1)), (std::vector<int>{3}));
}

TEST_F(SportsBuilderTest, StartPositionsThatCannotPlaceBothSidesFailTheBuild)
{
    // Robot sports needs set "1" and tolerates a missing "2", while the drawing modes need two
    // sets under whatever keys. So "1" alone builds in robot sports only, and "1" with "4" builds
    // in all three modes, although robot sports finds no "2" for the robot.
    const struct {
        const char* positions;
        bool robotSports;  // builds in robot sports
        bool drawn;        // builds in rank sports and street rush
    } cases[] = {
        {R"({"1": [1]})", true, false},
        {"", false, false},
        {"{not json", false, false},
        {R"({"1": [3, "x", 5.5, 7], "4": [2]})", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions);
        startPositions(c.positions);
        CSportsBuilder robotSports(false);
        EXPECT_EQ(robotSports.buildRobot(1, robot, pb::ROBOT_SPORTS, 0, nullptr), c.robotSports);
        for (const pb::BattleMode mode : {pb::RANK_SPORTS, pb::STREET_RUSH}) {
            CSportsBuilder drawn(false);
            EXPECT_EQ(drawn.buildRobot(1, robot, mode, 0, nullptr), c.drawn) << mode;
        }
    }
    // The integers of an array alone make its set.
    startPositions(R"({"1": [3, "x", 5.5, 7]})");
    // The string and the fraction are skipped without spoiling the set: [3, "x", 5.5, 7] becomes
    // {3, 7}.
    CSportsBuilder builder(false);
    ASSERT_TRUE(builder.buildRobot(1, robot, pb::ROBOT_SPORTS, 0, nullptr));
    EXPECT_EQ(startsOf(builder.getBroMsg()->players(0)), (std::vector<int>{3, 7}));
}

TEST_F(SportsBuilderTest, OnlyTheThreeRobotModesHaveAMapAndAFilledLineUp)
{
    // These modes must fail even though the tables and the robot are the ones that serve the robot
    // modes.
    for (const pb::BattleMode mode : {pb::STORY, pb::MATCH_SPORTS, pb::BOSS_RUSH}) {
        CSportsBuilder builder(false);
        EXPECT_FALSE(builder.buildRobot(1, robot, mode, 0, nullptr)) << mode;
    }
    // A street-rush map is a random one of 2 players without targets.
    registry()->getGamePvpMap(150)->MaxPlayers = 3;
    CSportsBuilder noStreet(false);
    EXPECT_FALSE(noStreet.buildRobot(1, robot, pb::STREET_RUSH, 0, nullptr));
    // Restored so that the street rush failure in the next loop is due to the missing formation
    // and not to the map.
    registry()->getGamePvpMap(150)->MaxPlayers = 2;

    // Without a formation the local player cannot be filled, in street rush too.
    CharacterData::destroyInstance();
    for (const pb::BattleMode mode : {pb::ROBOT_SPORTS, pb::RANK_SPORTS, pb::STREET_RUSH}) {
        CSportsBuilder builder(false);
        EXPECT_FALSE(builder.buildRobot(1, robot, mode, 0, nullptr)) << mode;
    }
    // ...unless the debug battle's own player stands in.
    CBattleConfig::sharedBattleConfigManager()->selfPlayer.set_charid("dbg");
    // The true argument makes the builder take the configured player, so the build succeeds
    // although the character data is still gone.
    CSportsBuilder debug(true);
    ASSERT_TRUE(debug.buildRobot(1, robot, pb::STREET_RUSH, 0, nullptr));
    EXPECT_EQ(debug.getBroMsg()->players(0).charid(), "dbg");
}

TEST_F(SportsBuilderTest, StreetRushFieldsTheGivenGeneralsAndSoldier)
{
    pb::SoldierTemplateDef other;
    other.set_templateid(901);
    // Registered under its own id, so that 901 names a template the street rush build can find.
    SoldierData::getInstance()->setSoldierTemplate(other);
    // An empty list, unlike a null pointer, is still a given line-up; the build must succeed with
    // no generals in it.
    const std::vector<std::string> generals;
    CSportsBuilder builder(false);
    ASSERT_TRUE(builder.buildRobot(1, robot, pb::STREET_RUSH, 901, &generals));
    EXPECT_EQ(builder.getBroMsg()->players(0).warsoldiertemplateid(), 901);
    CSportsBuilder arena(false);
    ASSERT_TRUE(arena.buildRobot(1, robot, pb::RANK_SPORTS, 901, &generals));
    // The same arguments in rank sports leave the local player with soldier 900, so the given
    // soldier counts in street rush alone.
    EXPECT_EQ(arena.getBroMsg()->players(0).warsoldiertemplateid(), 900);
}

// A = 4000, B = 1, C = 0.2: a gap of 2000 scales by 0.9 or 1.1.
TEST_F(SportsBuilderTest, RankSportsScalesTheRobotByTheGapOfFightingPower)
{
    // The names speak of the local player: "stronger by 2000" means a robot 2000 below, which is
    // weakened. The change is gap / A, at most 1, times C: 2000 / 4000 * 0.2 = 0.1. A gap of 9000
    // is capped at 0.2, so 1001 becomes 800.8 and is cut to 800.
    const struct {
        const char* name;
        int robotPower;
        int attack;
    } cases[] = {
        {"stronger by 2000", commonPower() - 2000, 900},
        {"weaker by 2000", commonPower() + 2000, 1101},
        {"stronger by A or more", commonPower() - 9000, 800},
        {"equal", commonPower(), 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The robot is reused from case to case with its attack still 1001, so the expected values
        // also require that a build leaves the robot passed in unscaled.
        robot.set_fightingpower(c.robotPower);
        CSportsBuilder builder(false);
        ASSERT_TRUE(builder.buildRobot(1, robot, pb::RANK_SPORTS, 0, nullptr));
        const pb::BattlePlayerDef& scaled = builder.getBroMsg()->players(1);
        EXPECT_EQ(scaled.property().attack(), c.attack);
        ASSERT_EQ(scaled.wargenerals_size(), 1);
        const pb::BattlePlayerGeneralDef& general = scaled.wargenerals(0);
        EXPECT_EQ(general.generalid(), "g1");
        EXPECT_EQ(general.level(), 8);
        EXPECT_EQ(general.starlevel(), 2);
        EXPECT_EQ(general.innateabilityids_size(), 0);
        EXPECT_FALSE(general.has_suitlevel());
    }
    // A scale of 0 counts any gap whole; no constants, no arena battle.
    constants.Conf_Ranksports_Value_A = 0;
    // The smallest gap already gives the full 0.2 once A is 0, hence 800 again; the division by A
    // must not be reached.
    robot.set_fightingpower(commonPower() - 1);
    CSportsBuilder unscaled(false);
    ASSERT_TRUE(unscaled.buildRobot(1, robot, pb::RANK_SPORTS, 0, nullptr));
    EXPECT_EQ(unscaled.getBroMsg()->players(1).property().attack(), 800);
    // A strengthened robot's value beyond the 32-bit range saturates.
    constants.Conf_Ranksports_Value_A = 4000;
    robot.set_fightingpower(commonPower() + 2000);
    // The weaker player's factor of 1.1 would carry this past the largest 32-bit value, so the
    // result has to stop there instead of wrapping round to a negative attack.
    robot.mutable_property()->set_attack(INT32_MAX);
    CSportsBuilder strongest(false);
    ASSERT_TRUE(strongest.buildRobot(1, robot, pb::RANK_SPORTS, 0, nullptr));
    EXPECT_EQ(strongest.getBroMsg()->players(1).property().attack(), INT32_MAX);
    // Comes last because the builds above need the constants.
    registry()->setBattleDef(nullptr);
    CSportsBuilder noConstants(false);
    EXPECT_FALSE(noConstants.buildRobot(1, robot, pb::RANK_SPORTS, 0, nullptr));
}

}  // namespace
}  // namespace vela::test
