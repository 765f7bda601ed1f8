// A battle run again without a screen from its set-up, map and recorded
// orders: how it ends by the count-down, by an attack given after its
// frame, alike on every run, and what it refuses.
#include "battle/BattleReplay.h"

#include "OpenBattle.h"
#include "battle/BattleDataManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCityTemplate = 301;

class BattleReplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        open_battle::setSureHitConstants(constants);
        constants.Conf_City1_FixTime = 5000;
        CBattleDataManager::sharedBattleDataManager()->setBattleDef(&constants);
        pb::CityDef city;
        city.set_cityid(kCityTemplate);
        city.set_citytype(pb::CityDef::common_ultra_large);
        city.set_maxsoldiers(100);
        city.set_defsoldiers(5);
        city.set_iscanconscribe(true);
        city.mutable_battleproperty()->set_conscribe(10);
        city.mutable_battleproperty()->set_attack(100);
        CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(city);

        map.set_mapid(7);
        map.set_mapwidth(1200);
        map.set_mapheight(720);
        std::string blocks;
        for (int cell = 0; cell < 120 * 72; ++cell) {
            blocks += cell == 0 ? "0" : ",0";
        }
        map.set_mapblockdata(blocks);
        for (int id = 1; id <= 3; ++id) {
            pb::MapCityDef* spot = map.add_citys();
            spot->set_mapcityid(id);
            spot->set_cityid(kCityTemplate);
            spot->set_x(100 + 400 * (id - 1));
            spot->set_y(300);
        }
        setup.set_battleid(9);
        setup.set_battlemode(pb::RANK_SPORTS);
        setup.set_highrandomseed(17);
        setup.set_lowrandomseed(23);
        player("red", 1, 1, 5000);
        player("blue", 2, 3, 0);
    }
    void TearDown() override
    {
        vela::VLPoolManager::sharedPoolManager()->pop();
        CBattleDataManager::sharedBattleDataManager()->setBattleDef(nullptr);
    }

    void player(const char* id, int team, int startCity, int attack)
    {
        pb::BattlePlayerDef* def = setup.add_players();
        def->set_charid(id);
        def->set_team(team);
        def->set_level(1);
        def->mutable_property()->set_conscribe(50);
        def->mutable_property()->set_walkspeed(100);
        def->mutable_property()->set_attack(attack);
        def->add_initcitys()->set_cityid(startCity);
    }

    // Red sends from its city to blue's (or to `target`) after each of the frames.
    void attackAfter(std::initializer_list<unsigned int> frames, int target = 3)
    {
        for (unsigned int frame : frames) {
            pb::RecordedBattleOrder* recorded = orders.Add();
            recorded->set_frame(frame);
            pb::SoldierOpt* order = recorded->mutable_order()->mutable_soldieropt();
            order->set_charid("red");
            order->add_frommapcityids(1);
            order->set_tomapcityid(target);
        }
    }

    BattleReplay::Outcome replay(float fightSeconds, unsigned int maxFrames = 24 * 400)
    {
        BattleReplay battle;
        BattleReplay::Outcome outcome;
        EXPECT_TRUE(battle.start(setup, map, fightSeconds));
        EXPECT_TRUE(battle.run(orders, maxFrames, outcome));
        return outcome;
    }

    BattleDef constants;
    pb::MapDef map;
    pb::msg_BattleLoadingStartBro setup;
    google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder> orders;
};

// Nobody moves: the units stand through the opening, the count-down runs
// out and, after the time-over's steps, the defending team wins.
TEST_F(BattleReplayTest, WithoutOrdersTheDefenderWinsAtTheTimeOver)
{
    const BattleReplay::Outcome outcome = replay(2);
    EXPECT_TRUE(outcome.ended);
    EXPECT_TRUE(outcome.timeOver);
    EXPECT_EQ(outcome.winnerTeam, 2u);
    EXPECT_EQ(outcome.winnerCharId, "blue");
    EXPECT_EQ(outcome.stars, 0);
    const unsigned int atLeast = BattleReplay::kOpeningOverFrame + 2 * 24 + BattleCountdown::kTimeOverSteps;
    EXPECT_GE(outcome.frames, atLeast - 1);
    EXPECT_LE(outcome.frames, atLeast + 1);
}

// Red's attacks, given after their frames, take blue's only city: red wins
// long before the count-down ends, at the same frame on every run; the
// same attacks given later end the battle later.
TEST_F(BattleReplayTest, AttacksGivenAfterTheirFramesTakeTheEnemysCityAlikeOnEveryRun)
{
    attackAfter({80, 200, 320, 440, 560, 680, 800, 920});
    const BattleReplay::Outcome first = replay(300);
    ASSERT_TRUE(first.ended);
    EXPECT_FALSE(first.timeOver);
    EXPECT_EQ(first.winnerCharId, "red");
    EXPECT_LT(first.frames, 24u * 300);
    const BattleReplay::Outcome again = replay(300);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.winnerCharId, "red");

    orders.Clear();
    attackAfter({120, 240, 360, 480, 600, 720, 840, 960});
    const BattleReplay::Outcome later = replay(300);
    EXPECT_EQ(later.winnerCharId, "red");
    EXPECT_GT(later.frames, first.frames);
}

// The record's checkpoints against the replay's own hashes: the first that
// differs is named with both hashes, the replay's checkpoints are its own
// on every run, and a record that holds them names none.
TEST_F(BattleReplayTest, TheFirstCheckpointOtherThanTheReplaysIsNamedWithBothHashes)
{
    attackAfter({80, 200, 320});
    const auto replayWith = [this](std::vector<uint64_t> checkpoints) {
        BattleReplay battle;
        BattleReplay::Outcome outcome;
        battle.setCheckpoints(std::move(checkpoints));
        EXPECT_TRUE(battle.start(setup, map, 300));
        EXPECT_TRUE(battle.run(orders, 24 * 400, outcome));
        return outcome.firstDifference;
    };
    // The replay's hashes at the first three checkpoints, each found as the first that differs from a zero.
    std::vector<uint64_t> own;
    for (unsigned int i = 1; i <= 3; ++i) {
        std::vector<uint64_t> probe = own;
        probe.push_back(0);
        const BattleReplay::Difference found = replayWith(probe);
        ASSERT_EQ(found.frame, i * BattleReplay::kCheckpointFrames);
        EXPECT_EQ(found.recorded, 0u);
        own.push_back(found.replayed);
    }
    EXPECT_EQ(replayWith(own).frame, 0u) << "a record of the replay's own checkpoints parts from it nowhere";
    std::vector<uint64_t> drifted = own;
    drifted[1] ^= 1;
    const BattleReplay::Difference found = replayWith(drifted);
    EXPECT_EQ(found.frame, 2 * BattleReplay::kCheckpointFrames);
    EXPECT_EQ(found.recorded, own[1] ^ 1);
    EXPECT_EQ(found.replayed, own[1]);
}

// A mystery scene places its awards on the neutral award city at its
// battle goods' interval: red's attack on that city picks the award up,
// which the outcome lists; with no attack there the award stays, and the
// time-over is the local side's.
TEST_F(BattleReplayTest, AMysteryAwardTheLocalSideTakesIsInTheOutcome)
{
    constexpr int kAwardCity = 51204;
    constants.Conf_RandomModulBattleIntevalTime = 1;
    pb::CityDef award;
    award.set_cityid(kAwardCity);
    award.set_citytype(pb::CityDef::common_ultra_large);
    award.set_maxsoldiers(100);
    award.set_defsoldiers(1);
    CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(award);
    map.mutable_citys(1)->set_cityid(kAwardCity);
    setup.set_battlemode(pb::STORY);
    BattleReplay::Section vault;
    vault.mysteryScene = true;
    vault.awards.push_back({4, 200, 0, 0, 0});
    auto replayInVault = [&] {
        BattleReplay battle;
        battle.setSection(vault);
        BattleReplay::Outcome outcome;
        EXPECT_TRUE(battle.start(setup, map, 60));
        EXPECT_TRUE(battle.run(orders, 24 * 80, outcome));
        return outcome;
    };
    const BattleReplay::Outcome idle = replayInVault();
    EXPECT_TRUE(idle.timeOver);
    EXPECT_EQ(idle.winnerCharId, "red");
    EXPECT_TRUE(idle.mysteryAwards.empty());

    attackAfter({60, 120}, 2);
    EXPECT_EQ(replayInVault().mysteryAwards, std::vector<int>{4});
}

// A boss rush's boss city takes the soldiers the map's last battle left it
// when the opening ends (not before), and the outcome counts what red's
// attacks leave of them.
TEST_F(BattleReplayTest, ABossRushsCarriedSoldiersFillTheBossCityAndTheOutcomeCountsWhatIsLeft)
{
    constexpr int kBossTemplate = 302;
    constexpr int kCarried = 700;
    pb::CityDef boss;
    boss.set_cityid(kBossTemplate);
    boss.set_citytype(pb::CityDef::boss);
    boss.set_maxsoldiers(1000);
    boss.set_defsoldiers(5);
    boss.mutable_battleproperty()->set_attack(100);
    CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(boss);
    map.mutable_citys(2)->set_cityid(kBossTemplate);
    setup.set_battlemode(pb::BOSS_RUSH);
    auto replayCarrying = [&](int carried, unsigned int maxFrames) {
        BattleReplay battle;
        battle.setBossSoldiers(carried);
        BattleReplay::Outcome outcome;
        EXPECT_TRUE(battle.start(setup, map, 300));
        EXPECT_TRUE(battle.run(orders, maxFrames, outcome));
        return outcome;
    };
    const int own = replayCarrying(0, BattleReplay::kOpeningOverFrame + 2).bossSoldiers;
    EXPECT_LT(own, 100) << "the city's own soldiers";
    EXPECT_LT(replayCarrying(kCarried, BattleReplay::kOpeningOverFrame - 1).bossSoldiers, 100)
        << "not before the opening's end";
    const int filled = replayCarrying(kCarried, BattleReplay::kOpeningOverFrame + 2).bossSoldiers;
    EXPECT_GE(filled, kCarried);
    EXPECT_LT(filled, kCarried + 20);

    attackAfter({80, 200, 320});
    const BattleReplay::Outcome attacked = replayCarrying(kCarried, 24 * 30);
    EXPECT_FALSE(attacked.ended) << "the boss city holds";
    EXPECT_GT(attacked.bossSoldiers, 0);
    EXPECT_LT(attacked.bossSoldiers, filled - 50) << "red's attacks killed some";
}

// The player paused the battle for 100 frames midway: the replay holds the
// units meanwhile, and the same attacks end it later.
TEST_F(BattleReplayTest, APauseTheRecordHoldsTheBattleAsLong)
{
    attackAfter({80, 200, 320, 440, 560, 680, 800, 920});
    const BattleReplay::Outcome unpaused = replay(300);
    ASSERT_TRUE(unpaused.ended);
    ASSERT_GT(unpaused.frames, 360u) << "the pause falls within the battle";
    for (const auto& [frame, paused] : {std::pair{250u, true}, std::pair{350u, false}}) {
        pb::RecordedBattleOrder* entry = orders.Add();
        entry->set_frame(frame);
        entry->set_paused(paused);
        entry->set_unitpauses(paused ? 1 : 0);
    }
    std::stable_sort(
        orders.begin(), orders.end(),
        [](const pb::RecordedBattleOrder& a, const pb::RecordedBattleOrder& b) { return a.frame() < b.frame(); });
    const BattleReplay::Outcome paused = replay(300);
    EXPECT_EQ(paused.winnerCharId, unpaused.winnerCharId);
    EXPECT_GT(paused.frames, unpaused.frames);
}

// The bound of frames ends the run first: no end, no winner.
TEST_F(BattleReplayTest, TheBoundOfFramesStopsABattleThatGoesOn)
{
    const BattleReplay::Outcome outcome = replay(300, 200);
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.frames, 200u);
    EXPECT_TRUE(outcome.winnerCharId.empty());
}

TEST_F(BattleReplayTest, RefusesOrdersOutOfFrameOrderALocalSideNotInTheBattleAndAStartCityTheMapLacks)
{
    attackAfter({200, 80});
    {
        BattleReplay battle;
        BattleReplay::Outcome outcome;
        ASSERT_TRUE(battle.start(setup, map, 300));
        EXPECT_FALSE(battle.run(orders, 1000, outcome));
        EXPECT_EQ(outcome.frames, 0u);
    }

    {
        BattleReplay stranger;
        stranger.setLocalSide("green");
        EXPECT_FALSE(stranger.start(setup, map, 300));
        EXPECT_TRUE(CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer().empty()) << "nothing left";
    }

    setup.mutable_players(1)->mutable_initcitys(0)->set_cityid(8);
    BattleReplay lacking;
    EXPECT_FALSE(lacking.start(setup, map, 300));
    EXPECT_TRUE(CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer().empty()) << "nothing left";
}

}  // namespace
