// The story and boss-rush builder on the small tables of BuilderFixture,
// and a built story battle played headless on the battle's logic.
#include "battle/net/StoryBattleBuilder.h"

#include "BuilderFixture.h"
#include "ServerReplies.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/config/BattleConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/ArmyManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "common/ConfigManager.h"
#include "pb/battle_mode.pb.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Copies a protobuf repeated field into a vector, so that EXPECT_EQ can hold it against a braced
// list and print both lists when they differ.
std::vector<int> idsOf(const google::protobuf::RepeatedField<int32_t>& ids)
{
    return {ids.begin(), ids.end()};
}

// One start city of a player as the built message gives it. The equality is what lets whole lists
// of starts be compared in one EXPECT_EQ, order included.
struct Start {
    int cityId;
    int soldiers;
    bool operator==(const Start& other) const { return cityId == other.cityId && soldiers == other.soldiers; }
};

// Flattens a player's start cities in message order. An unset soldier count reads as the protobuf
// default 0, so {1, 0} alone cannot tell "unset" from "set to 0"; a test that cares asks
// has_initsoldiers as well.
std::vector<Start> storyStartsOf(const pb::BattlePlayerDef& player)
{
    std::vector<Start> starts;
    for (const pb::BattlePlayerCityDef& city : player.initcitys()) {
        starts.push_back({city.cityid(), city.initsoldiers()});
    }
    return starts;
}

// Adds the expected line-up to the fixture's tables. The tests edit the fixture's section, build
// from it and read the result back through getBroMsg and getMapInfo.
class StoryBattleBuilderTest : public BuilderFixture {
protected:
    // The local player's line-up as the model fills it at `ratio`.
    static pb::BaseBattlePropertyDef lineUp(float ratio)
    {
        pb::BattlePlayerDef player;
        // The expectation comes from the model itself, so it follows whatever formation the
        // fixture sets up. EXPECT is used because a fatal ASSERT cannot return from a function
        // that gives back a value.
        EXPECT_TRUE(PlayerInfoData::getInstance()->buildBattlePlayerInfo(&player, 1, 0, ratio, nullptr));
        return player.property();
    }
};

TEST_F(StoryBattleBuilderTest, ASectionGivesItsScriptMapLocalPlayerAndNpcs)
{
    CStoryBattleBuilder builder(false);
    ASSERT_TRUE(builder.build(9, &section));
    const pb::msg_BattleLoadingStartBro& setup = *builder.getBroMsg();
    EXPECT_EQ(setup.battleid(), 9);
    EXPECT_EQ(setup.storyscript(), "battle/story/ford.lua");
    EXPECT_EQ(setup.mapid(), 5001);
    EXPECT_FALSE(setup.has_battlemode());  // the caller's
    const pb::MapDef& map = *builder.getMapInfo();
    EXPECT_EQ(map.citys_size(), 3);
    EXPECT_EQ(map.bgresource(), "map/ford.jpg");
    EXPECT_EQ(map.style(), 3);
    EXPECT_TRUE(map.hascloud());

    ASSERT_EQ(setup.players_size(), 2);
    const pb::BattlePlayerDef& self = setup.players(0);
    EXPECT_EQ(self.charid(), "c1");
    EXPECT_EQ(self.team(), 1);
    EXPECT_EQ(storyStartsOf(self), (std::vector<Start>{{1, 0}}));
    // The start above reads as 0 soldiers because the builder leaves the count unset for the local
    // player, while the NPC's start below carries its own 40.
    EXPECT_FALSE(self.initcitys(0).has_initsoldiers());
    // Comparing the serialized bytes covers every field of the property at once, including which
    // fields are set.
    EXPECT_EQ(self.property().SerializeAsString(), lineUp(1.0f).SerializeAsString());

    // Level 25: the first two innate abilities; skills 24 levels above the templates'.
    const pb::BattlePlayerDef& npc = setup.players(1);
    EXPECT_EQ(npc.charid(), "101");
    EXPECT_EQ(npc.charname(), "Raider");
    EXPECT_EQ(npc.level(), 25);
    EXPECT_EQ(npc.sex(), 2);
    EXPECT_EQ(npc.team(), 2);
    EXPECT_TRUE(npc.isnpc());
    EXPECT_EQ(npc.npcgeneralid(), 2001);
    EXPECT_EQ(npc.npcheadresource(), "Raider Chief.png");
    EXPECT_EQ(npc.skillid(), 74);
    EXPECT_EQ(idsOf(npc.innateabilityids()), (std::vector<int>{11, 12}));
    EXPECT_EQ(storyStartsOf(npc), (std::vector<Start>{{3, 40}}));
    EXPECT_EQ(npc.warsoldiertemplateid(), 900);
    EXPECT_EQ(npc.property().attack(), 30);
    EXPECT_EQ(npc.property().conscribe(), 45);
    EXPECT_EQ(npc.property().walkspeed(), 110);
    // General 2 is 0 and general 3 has no template: generals 1 and 4.
    ASSERT_EQ(npc.wargenerals_size(), 2);
    const pb::BattlePlayerGeneralDef& archer = npc.wargenerals(0);
    EXPECT_EQ(archer.generalid(), "2002");
    EXPECT_EQ(archer.templateid(), 2002);
    EXPECT_EQ(archer.generalname(), "Archer");
    EXPECT_EQ(archer.resource(), "Archer.png");
    EXPECT_EQ(archer.skillid(), 84);
    EXPECT_EQ(idsOf(archer.innateabilityids()), (std::vector<int>{11, 12}));
    // The general's record carries no level of its own; only the side's record has the 25.
    EXPECT_FALSE(archer.has_level());
    EXPECT_EQ(npc.wargenerals(1).templateid(), 2004);
}

TEST_F(StoryBattleBuilderTest, TheNpcListIsReadByStrtokRules)
{
    // The part of an NPC's record that its list entry decides. An entry that cannot be resolved
    // shows up as an empty id, team 0 and no starts.
    struct Player {
        std::string charId;
        int team;
        std::vector<Start> starts;
        bool operator==(const Player& other) const
        {
            return charId == other.charId && team == other.team && starts == other.starts;
        }
    };
    // Entries are split at '|' and their fields at ','. Runs of separators count as one, so
    // "||101,,2,5,300,9|" is a single entry of 101, 2, 5 and 300, and the fifth field, 9, is
    // ignored. Fields left out read as 0: "101,2" still gets one start, city 0 with 0 soldiers. An
    // entry that cannot be resolved keeps its place in the player list.
    const struct {
        const char* list;
        std::vector<Player> npcs;
    } cases[] = {
        {"101,2,5,300|102,3,6,300", {{"101", 2, {{5, 300}}}, {"102", 3, {{6, 300}}}}},
        {"101,2", {{"101", 2, {{0, 0}}}}},
        {"||101,,2,5,300,9|", {{"101", 2, {{5, 300}}}}},
        // No soldier template: an empty player; no NPC record: the same.
        {"103,2,3,10|404,2,3,10", {{"", 0, {}}, {"", 0, {}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        section.set_npcinfo(c.list);
        CStoryBattleBuilder builder(false);
        // The build succeeds for every list here, the empty one and the one with unknown NPCs too.
        ASSERT_TRUE(builder.build(1, &section));
        std::vector<Player> npcs;
        // Player 0 is the local one, so the NPCs begin at index 1.
        for (int i = 1; i < builder.getBroMsg()->players_size(); ++i) {
            const pb::BattlePlayerDef& npc = builder.getBroMsg()->players(i);
            npcs.push_back({npc.charid(), npc.team(), storyStartsOf(npc)});
        }
        EXPECT_EQ(npcs, c.npcs);
    }
}

TEST_F(StoryBattleBuilderTest, ABuildFailsWithoutSectionMapFileOrLocalLineUp)
{
    CStoryBattleBuilder none(false);
    EXPECT_FALSE(none.build(1, nullptr));

    // A copy is spoilt rather than the fixture's section, so that the last build below fails for
    // its missing line-up alone.
    pb::PveMap lost = section;
    // The section carries the path of its map file in this field, and no file lies at the new
    // path.
    lost.set_star1conddesc("battle/map/none.xml");
    CStoryBattleBuilder noMap(false);
    EXPECT_FALSE(noMap.build(1, &lost));
    // A build that fails on its map has put no player into the message, not even the local one.
    EXPECT_EQ(noMap.getBroMsg()->players_size(), 0);

    // This goes last, because a build after it no longer finds a line-up for the local player.
    CharacterData::destroyInstance();  // no formation at all
    CStoryBattleBuilder noLineUp(false);
    EXPECT_FALSE(noLineUp.build(1, &section));
}

TEST_F(StoryBattleBuilderTest, ADebugBuilderTakesTheDebugBattlesOwnPlayer)
{
    // The debug builder reads this shared record in place of the model's line-up. Its team is set
    // to 4 to show below which fields the builder overrides.
    pb::BattlePlayerDef& debugSelf = CBattleConfig::sharedBattleConfigManager()->selfPlayer;
    debugSelf.set_charid("dbg-self");
    debugSelf.set_team(4);
    debugSelf.mutable_property()->set_attack(7);
    CStoryBattleBuilder builder(true);
    ASSERT_TRUE(builder.build(1, &section));
    const pb::BattlePlayerDef& self = builder.getBroMsg()->players(0);
    EXPECT_EQ(self.charid(), "dbg-self");
    // The id and the attack come through from the debug record, but the side's place in the battle
    // does not: team 4 becomes 1, and the start is city 1 as for an ordinary local player.
    EXPECT_EQ(self.team(), 1);
    EXPECT_EQ(self.property().attack(), 7);
    EXPECT_EQ(storyStartsOf(self), (std::vector<Start>{{1, 0}}));
}

// The boss rush's section 301-1 against the server's boss; the war
// soldier loses "bossRushDownRate" percent a battle it fought (5 here).
TEST_F(StoryBattleBuilderTest, ABossRushWeakensTheSoldierByItsBattlesAndRenamesTheBoss)
{
    // The key is loaded as its own text, which is why the boss's name is expected to equal the key
    // below.
    loadKeysAsTexts(files, {"BOSSRUSH_ENEMY_PLAYER_NAME"});
    section.set_chapter(CStoryBattleBuilder::kBossRushChapter);
    section.set_section(1);
    // buildBossRush is given a stage number and no section, so it can only find the row if it is
    // filed under the boss-rush chapter with that number.
    PVEData::getInstance()->setPVEMap(section);
    ConfigManager::getInstance()->bossRushDownRate = 5;
    pb::BattlePlayerDef enemy;
    enemy.set_charid("boss-7");
    enemy.set_charname("Ogre");
    // Id, name and team are chosen to differ from what the builder writes over them; the level is
    // left as the server sent it.
    enemy.set_team(9);
    enemy.set_level(40);

    // The ratio is 1 - fought x 5 / 100: three battles give 0.85, and 25 would give -0.25, which
    // ends as a line-up at ratio 0.
    const struct {
        int fought;
        float ratio;  // below 0 the model takes as 0
    } cases[] = {{0, 1.0f}, {3, 0.85f}, {25, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fought);
        CStoryBattleBuilder builder(true);  // never the debug player here
        ASSERT_TRUE(builder.buildBossRush(1, &enemy, c.fought));
        const pb::msg_BattleLoadingStartBro& setup = *builder.getBroMsg();
        EXPECT_EQ(setup.battlemode(), pb::BOSS_RUSH);
        EXPECT_EQ(setup.mapid(), 5001);
        // The same section sets the cloud in an ordinary story build; here the field stays unset.
        EXPECT_FALSE(builder.getMapInfo()->has_hascloud());
        // The order is fixed: the local player, the server's boss, then the NPCs of the section's
        // own list.
        ASSERT_EQ(setup.players_size(), 3);
        EXPECT_EQ(setup.players(0).charid(), "c1");
        EXPECT_EQ(setup.players(0).property().SerializeAsString(), lineUp(c.ratio).SerializeAsString());
        const pb::BattlePlayerDef& boss = setup.players(1);
        EXPECT_EQ(boss.charid(), "10000");
        EXPECT_EQ(boss.charname(), "BOSSRUSH_ENEMY_PLAYER_NAME");
        EXPECT_EQ(boss.team(), 2);
        EXPECT_EQ(boss.level(), 40);
        EXPECT_EQ(setup.players(2).charid(), "101");
    }
    CStoryBattleBuilder noBoss(false);
    EXPECT_FALSE(noBoss.buildBossRush(1, nullptr, 0));
    // Only stage 1 was filed above, so stage 2 has no section to build from.
    CStoryBattleBuilder noStage(false);
    EXPECT_FALSE(noStage.buildBossRush(2, &enemy, 0));
}

// The built battle on the logic alone: the map's cities, the players in
// their start cities, both sides sent against the middle city. Two runs
// of the same set-up and seed step through the same states.
class BuiltStoryBattleTest : public StoryBattleBuilderTest {
protected:
    // Sets up a whole battle on the shared registry, clock and army manager, steps it until
    // `steps` hashes are in, then takes it all down again. The teardown must be complete, because
    // the test calls this twice and compares the results. Returns one state hash per step and
    // leaves the wave counts in `waves`.
    std::vector<uint64_t> play(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& mapDef, unsigned int steps)
    {
        // Seeded anew on each call and before anything is set up, so that both runs draw the same
        // numbers.
        registry()->setRandomSeed(7, 11);
        for (const pb::BattlePlayerDef& info : setup.players()) {
            registry()->addBattlePlayer(info);
        }
        registry()->setSelfCharId("c1");
        CMapLayer* map = CMapLayer::create(pb::STORY, mapDef);
        // The loop below pops the autorelease pool on every pass; this reference keeps the map
        // alive until the release at the end.
        map->retain();
        clock()->init(map);
        CArmyManager::sharedArmyManager()->init();
        EXPECT_TRUE(map->initialize(mapDef));
        // A second pass over the players, since they can only enter cities once the map has been
        // initialized. Each is fetched from the registry by id, and the clock needs it registered
        // to step it.
        for (const pb::BattlePlayerDef& info : setup.players()) {
            CBattlePlayer* player = registry()->getBattlePlayer(info.charid().c_str());
            clock()->registerProcessor(player);
            for (const pb::BattlePlayerCityDef& start : info.initcitys()) {
                CCity* city = map->getCity(static_cast<unsigned int>(start.cityid()));
                EXPECT_NE(city, nullptr) << start.cityid();
                city->playerEnter(player, start.initsoldiers());
            }
        }
        std::vector<uint64_t> hashes;
        // The listener writes into a local vector, so it has to be taken off the clock before this
        // method returns.
        clock()->setStepListener([&hashes](unsigned int, uint64_t hash) { hashes.push_back(hash); });
        while (hashes.size() < steps) {
            // Orders are timed by finished steps and not by real time, so both runs get them at
            // the same point, once after 120 steps and once after 200.
            if (hashes.size() == 120 || hashes.size() == 200) {
                march("c1", 1);
                march("101", 3);
            }
            // The loop stands in for the server. When the next step would end past the server's
            // time, a tick moves that time on first: with both times at ten steps, eleven is more
            // than ten, so a tick comes before the frame.
            if (clock()->getLogicElapseTime() + clock()->getLogicElapsed() > clock()->getServerTime()) {
                clock()->onServerTick();
            }
            // The frame lasts exactly one logic period, so no measured time enters the run.
            clock()->onFrame(clock()->getLogicElapsed());
            // No application loop runs here, so each pass frees its own autoreleased objects.
            VLPoolManager::sharedPoolManager()->pop();
        }
        // Read before the teardown, which removes the players from the registry.
        waves = {registry()->getBattlePlayer("c1")->getSendtroopsCount(),
                 registry()->getBattlePlayer("101")->getSendtroopsCount()};
        clock()->setStepListener(nullptr);
        CArmyManager::sharedArmyManager()->clear();
        clock()->clear();
        map->finish();
        map->release();
        VLPoolManager::sharedPoolManager()->pop();
        registry()->clearBattlePlayer();
        return hashes;
    }
    // Orders all soldiers' targets to the middle city, 2. The order goes through the clock like
    // any other message instead of calling the city directly, and it is not deleted here once
    // dispatched.
    static void march(const char* who, unsigned int from)
    {
        auto* order = new CSoldierOptMsg();
        order->charId = who;
        order->fromMapCityId = from;
        order->toMapCityId = 2;
        clock()->dispatchMessage(order);
    }
    static CSyncManager* clock() { return CSyncManager::sharedSyncManager(); }

    // The waves each side sent, the local player's first.
    std::vector<unsigned int> waves;
};

TEST_F(BuiltStoryBattleTest, PlaysHeadlessWithTheSameStatesEveryRun)
{
    // The battle's formulas need these settings before the first run. No expectation below is
    // worked out from them: the test asks only that both runs agree and that both sides sent
    // waves.
    constants.Conf_ConscribeA = 10;
    constants.Conf_ConscribeB = 10;
    constants.Conf_ConscribeC = 10;
    constants.Conf_ConscribeD = 1;
    constants.Conf_NeutralCityDefaultSoldiers = 20;
    constants.Conf_NeutralCityMaxSoldiers = 30;
    constants.Conf_NeutralCityConscribeInterval = 2;
    constants.Conf_NeutralCityConscribeSoldiers = 3;
    constants.Conf_SendtroopsA = 5;
    constants.Conf_SendtroopsInterval = 0.5f;
    constants.Conf_WalkSpeedModulus = 5;
    constants.Conf_WalkSpeedA = 10;
    constants.Conf_CalcLevelFuncParam = 10;
    constants.Conf_CalcLevelFuncParam2 = 1;
    constants.Conf_AttackModulus = 1;
    constants.Conf_DefenseModulus = 1;
    constants.Conf_HitModulus = 1;
    constants.Conf_EvadeModulus = 1;
    constants.Conf_CritModulus = 1;
    constants.Conf_AntiCritModulus = 1;
    constants.Conf_HitA = 1;
    constants.Conf_NeutralCityBeAttackHarm = 4;
    constants.Conf_NeutralCityAttackHarmRate = 10;
    pb::CityDef city;
    city.set_cityid(kCityTemplate);
    city.set_citytype(pb::CityDef::common_ultra_large);
    city.set_maxsoldiers(100);
    city.set_defsoldiers(5);
    city.set_iscanconscribe(true);
    city.mutable_battleproperty()->set_conscribe(10);
    city.mutable_battleproperty()->set_attack(100);
    // Registered once and before either run, because each run creates the map's cities anew.
    registry()->addCityDefInfo(city);

    CStoryBattleBuilder builder(false);
    ASSERT_TRUE(builder.build(3, &section));
    const std::vector<uint64_t> first = play(*builder.getBroMsg(), *builder.getMapInfo(), 400);
    // The next run overwrites `waves`, so the first run's counts are copied out.
    const std::vector<unsigned int> firstWaves = waves;
    const std::vector<uint64_t> second = play(*builder.getBroMsg(), *builder.getMapInfo(), 400);
    // Without this, two empty lists would pass as equal.
    ASSERT_EQ(first.size(), 400u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(waves, firstWaves);
    // Both built sides marched from their start cities.
    EXPECT_GT(waves[0], 0u);
    // Equal hashes would prove little if nobody had moved, so the NPC side must have sent waves as
    // well.
    EXPECT_GT(waves[1], 0u);
}

}  // namespace
}  // namespace vela::test
