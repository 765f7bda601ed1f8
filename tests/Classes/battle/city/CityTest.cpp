#include "CityFixture.h"

#include "battle/BattleScriptHooks.h"
#include "battle/base/sync_processor/OrderMessages.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "pb/battle.pb.h"
#include "pb/skill.pb.h"

#include <vector>

namespace {

using CityTest = CityFixture;

// Red's city raises 6 soldiers a second (60 conscription / 10) from 20
// towards its maximum of 60; the neutral city beside it regrows 3 every
// 2 s towards 30. Steps are 1/24 s, summed in doubles: the first second is
// full only at the 25th step, and each interval's remainder carries.
TEST_F(CityTest, ConscriptionAndNeutralGrowthOverTime)
{
    city(1)->playerEnter(red, 0);
    EXPECT_EQ(city(1)->getCurSoldiers(), 60);
    EXPECT_EQ(city(1)->getMaxSoldiers(), 60);
    city(1)->setCurSoldiers(20, false);
    const struct {
        int frame;
        double red;
        double neutral;
    } table[] = {{24, 20, 20}, {25, 26, 20}, {48, 26, 23}, {49, 32, 23},
                 {73, 38, 23}, {96, 38, 26}, {97, 44, 26}, {169, 62, 29}};
    for (const auto& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        EXPECT_EQ(city(1)->getCurSoldiers(), row.red) << row.frame;
        EXPECT_EQ(city(2)->getCurSoldiers(), row.neutral) << row.frame;
    }
    EXPECT_FLOAT_EQ(red->getReinforceSoldierCount(), 42);
    // The last gain may pass the maximum; then neither grows any further.
    steps(200);
    EXPECT_EQ(city(1)->getCurSoldiers(), 62);
    EXPECT_EQ(city(2)->getCurSoldiers(), 32);
}

// A state on the city that forbids recruiting holds its conscription,
// accumulator included; what the city's states add to the critical
// multiplier adds to the owner's.
TEST_F(CityTest, TheCitysStatesRuleItsRecruitingAndRaiseItsCritMultiplier)
{
    city(1)->playerEnter(red, 0);
    city(1)->setCurSoldiers(20, false);
    pb::SkillStateDef lasting;
    lasting.set_duration(-1);
    auto* hold = new CSkillState();
    hold->initBySkillState(&lasting, 0);
    hold->setUnable_Constribe(false);
    hold->setAttach_Crit_Multiples(0.5);
    city(1)->addSkill(hold);
    EXPECT_FALSE(city(1)->isCanConscribe());
    EXPECT_DOUBLE_EQ(city(1)->getCityCritMultiples(), 0.5);
    EXPECT_DOUBLE_EQ(city(1)->getCritMultiples(), red->getCritMultiples() + 0.5);
    steps(50);
    EXPECT_EQ(city(1)->getCurSoldiers(), 20);
    city(1)->removeSkill(0);
    steps(24);
    EXPECT_EQ(city(1)->getCurSoldiers(), 20);
    steps(1);
    EXPECT_EQ(city(1)->getCurSoldiers(), 26);
}

TEST_F(CityTest, ARepairedCityNeitherRecruitsNorSendsUntilLessThanASecondIsLeft)
{
    city(1)->playerEnter(red, 0);
    city(1)->setCurSoldiers(20, false);
    city(1)->fixCity();
    EXPECT_EQ(city(1)->isCanSendTroopsTo(city(2)), 11);
    steps(96);
    EXPECT_TRUE(city(1)->isFixed());
    EXPECT_EQ(city(1)->getCurSoldiers(), 20);
    steps(1);
    EXPECT_FALSE(city(1)->isFixed());
    steps(25);
    EXPECT_EQ(city(1)->getCurSoldiers(), 26);
}

// Each further synthesize city counts half, truncated: 15 + 7.
TEST_F(CityTest, SynthesizeCitiesRaiseTheOwnersValuesAndTurnTheirWindmills)
{
    SynthesizeGeneralCityDef mill;
    mill.Attack = 15;
    for (unsigned int id = 1; id <= 3; ++id) {
        city(id)->playerEnter(red, 0);
    }
    EXPECT_EQ(city(1)->getAttack(), 100);
    city(2)->setSynthesizeGeneralCityInfo(&mill);
    city(3)->setSynthesizeGeneralCityInfo(&mill);
    EXPECT_DOUBLE_EQ(city(1)->getAttack(), 100 * (1 + 22 / 100.0));
    EXPECT_EQ(city(1)->getCityAttack(), 100);
    // Frames 1 to 4 and round again, one per 0.1 s: every third step.
    const int frames[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int frame : frames) {
        EXPECT_EQ(city(2)->getWindmillFrame(), frame);
        steps(1);
    }
    steps(6);
    EXPECT_EQ(city(2)->getWindmillFrame(), 1);
    EXPECT_EQ(city(1)->getWindmillFrame(), 0);
    // A synthesize city the owner loses no longer counts.
    city(3)->playerEnter(blue, 0);
    EXPECT_DOUBLE_EQ(city(1)->getAttack(), 100 * (1 + 15 / 100.0));
}

TEST_F(CityTest, AHiddenCityStandsStillOutsideTheLiveMode)
{
    city(1)->playerEnter(red, 0);
    city(1)->setCurSoldiers(20, false);
    city(1)->luaHideCity(false);
    EXPECT_TRUE(city(1)->luaIsHideCity());
    steps(30);
    EXPECT_EQ(city(1)->getCurSoldiers(), 20);
    city(1)->luaShowCity();
    steps(25);
    EXPECT_EQ(city(1)->getCurSoldiers(), 26);
    // The base maximum is the script's; the enemy city is the first in map order.
    city(1)->luaSetCityMaxSoldiers(500);
    EXPECT_EQ(city(1)->getMaxSoldiers(), 500);
    auto* unit = new CSoldier(7, nullptr, map);
    unit->setOwner(red);
    EXPECT_EQ(unit->getLatelyEnemyCity(), nullptr);
    city(3)->playerEnter(blue, 0);
    city(2)->playerEnter(blue, 0);
    EXPECT_EQ(unit->getLatelyEnemyCity(), city(2));
    unit->release();
}

// The same orders give the same logic state, step by step, in a battle
// played again from the start; another order gives another.
TEST_F(CityTest, ABattlePlayedAgainPassesThroughTheSameStates)
{
    auto play = [this](unsigned int target) {
        std::vector<uint64_t> hashes;
        clock()->setStepListener([&hashes](unsigned int, uint64_t hash) { hashes.push_back(hash); });
        city(1)->playerEnter(red, 0);
        city(3)->playerEnter(blue, 0);
        steps(30);
        order("red", 1, target);
        order("blue", 3, 2);
        steps(90);
        clock()->setStepListener(nullptr);
        return hashes;
    };
    const std::vector<uint64_t> first = play(2);
    finish();
    start(2, kOpen);
    EXPECT_EQ(play(2), first);
    finish();
    start(2, kOpen);
    const std::vector<uint64_t> other = play(3);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_EQ(other[29], first[29]);
    EXPECT_NE(other.back(), first.back());
}

// Two clients of one battle, each with its own local player, replaying the
// same orders: the local player's send sound must not move what they hash.
TEST_F(CityTest, ClientsOfDifferentLocalPlayersHashAlike)
{
    auto play = [this](const char* self) {
        registry()->setSelfCharId(self);
        std::vector<uint64_t> hashes;
        clock()->setStepListener([&hashes](unsigned int, uint64_t hash) { hashes.push_back(hash); });
        city(1)->playerEnter(red, 0);
        city(3)->playerEnter(blue, 0);
        steps(30);
        order("red", 1, 2);
        order("blue", 3, 2);
        steps(60);
        order("red", 1, 3);
        steps(60);
        clock()->setStepListener(nullptr);
        return hashes;
    };
    const std::vector<uint64_t> clientA = play("red");
    finish();
    start(2, kOpen);
    EXPECT_EQ(play("blue"), clientA);
}

class LiveCityTest : public CityFixture {
protected:
    void SetUp() override { start(7, kOpen); }
};

TEST_F(LiveCityTest, HiddenCitiesStillRecruit)
{
    city(1)->playerEnter(red, 0);
    city(1)->setCurSoldiers(20, false);
    city(1)->luaHideCity(true);
    steps(25);
    EXPECT_EQ(city(1)->getCurSoldiers(), 26);
}

// Red sends half of 60 soldiers with a unit size of 10 (50 conscription /
// 5): three waves of one unit each, the first in the step the order
// arrives, then one every 14 steps (the 0.5 s interval counted in float
// steps); conscription refills the city from 25 steps after the first wave.
TEST_F(CityTest, AnOrderLeavesInPacedWavesOfArmies)
{
    city(1)->playerEnter(red, 0);
    steps(120);
    order("red", 1, 3);
    const struct {
        int frame;
        double soldiers;
        unsigned int armies;
        unsigned int units;
    } table[] = {{121, 50, 1, 1}, {134, 50, 1, 1}, {135, 40, 2, 2}, {146, 46, 2, 2}, {149, 36, 3, 3}, {200, 48, 3, 3}};
    for (const auto& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        EXPECT_EQ(city(1)->getCurSoldiers(), row.soldiers) << row.frame;
        EXPECT_EQ(armies(), row.armies) << row.frame;
        EXPECT_EQ(soldiersOnMap(), row.units) << row.frame;
    }
    EXPECT_EQ(city(1)->getSendTarget(), nullptr);
    EXPECT_EQ(red->getSendtroopsCount(), 3u);
    CArmy* first = CArmyManager::sharedArmyManager()->getArmy(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geteType(), kTropsAttack);
    EXPECT_GT(first->getWalkPathSize(), 1u);
}

// Orders as they come from a side (the relay's and the loopback's way into
// the logic): the army count, soldiers per wave and keeping the garrison,
// which only the story script sets, and a rate the battle screen does not
// offer change nothing: each sends what the honest order above sends.
struct InflatedOrder {
    const char* name;
    int rate;
    int waves;
    int soldiersPerWave;
    bool keepsGarrison;
};

class InflatedOrderTest : public CityFixture, public testing::WithParamInterface<InflatedOrder> {};

TEST_P(InflatedOrderTest, SendsWhatTheHonestOrderSends)
{
    const InflatedOrder& cheat = GetParam();
    clock()->registerProcessor(red);  // to hear its rate orders
    city(1)->playerEnter(red, 0);
    steps(119);
    pb::PlayerOpt rate;
    rate.set_charid("red");
    rate.set_sendtroopsrate(cheat.rate);
    clock()->dispatchMessage(makePlayerOptMsg(rate));
    steps(1);
    pb::SoldierOpt order;
    order.set_charid("red");
    order.add_frommapcityids(1);
    order.set_tomapcityid(3);
    if (cheat.waves > 0) {
        order.set_sendarmycount(cheat.waves);
        order.set_sendarmysoldiercount(cheat.soldiersPerWave);
    }
    if (cheat.keepsGarrison) {
        order.set_isdecformcitysoldier(false);
    }
    clock()->dispatchMessage(makeSoldierOptMsg(order, 1));
    steps(80);
    EXPECT_EQ(red->getCurrentSendtroopsRate(), 50);
    EXPECT_EQ(city(1)->getCurSoldiers(), 48);
    EXPECT_EQ(armies(), 3u);
    EXPECT_EQ(red->getSendtroopsCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cheats, InflatedOrderTest,
                         testing::Values(InflatedOrder{"RateOf1000", 1000, 0, 0, false},
                                         InflatedOrder{"FiveWavesOf500", 50, 5, 500, false},
                                         InflatedOrder{"KeepsTheGarrison", 50, 0, 0, true}),
                         [](const testing::TestParamInfo<InflatedOrder>& info) { return info.param.name; });

// An order of the story script that does not take its soldiers from the
// city leaves the garrison alone and so never runs down.
TEST_F(CityTest, AnOrderThatKeepsItsSoldiersLeavesTheGarrisonAndGoesOn)
{
    city(1)->playerEnter(red, 0);
    steps(120);
    const double garrison = city(1)->getCurSoldiers();
    auto* message = new CSoldierOptMsg();
    message->charId = "red";
    message->fromMapCityId = 1;
    message->toMapCityId = 3;
    message->isDecFormCitySoldier = false;
    clock()->dispatchMessage(message);
    steps(80);
    EXPECT_EQ(city(1)->getCurSoldiers(), garrison);
    EXPECT_GT(armies(), 3u);
    EXPECT_EQ(city(1)->getSendTarget(), city(3));
}

TEST_F(CityTest, OrdersTheCityRefusesAreDropped)
{
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    order("blue", 1, 3);  // not the owner
    order("red", 1, 1);   // to itself
    order("red", 2, 3);   // not from this city
    steps(1);
    EXPECT_EQ(armies(), 0u);
    EXPECT_EQ(city(1)->getSendTarget(), nullptr);

    city(1)->setCurSoldiers(1.5, false);
    EXPECT_EQ(city(1)->isCanSendTroopsTo(city(2)), 7);
    map->setIsCloseSendtroopsRateLimit(true);
    EXPECT_EQ(city(1)->isCanSendTroopsTo(city(2)), 1);
    city(3)->luaHideCity(false);
    EXPECT_FALSE(city(3)->luaIsCanOperate());
    EXPECT_EQ(city(1)->getCity(3), city(3));
    EXPECT_EQ(city(1)->getCity(4), nullptr);
}

// The script's veto on a target holds for the local player's orders, and in
// a relayed battle for every player's, so that all clients agree.
TEST_F(CityTest, TheScriptVetoHoldsForEveryOwnerInRelayedBattles)
{
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    map->getSwitches().closedSendtroopTargets.insert(3);
    EXPECT_EQ(city(1)->isCanSendTroopsTo(city(3)), 2);
    EXPECT_EQ(city(2)->isCanSendTroopsTo(city(3)), 1);
    map->setServerRun(true);
    EXPECT_EQ(city(2)->isCanSendTroopsTo(city(3)), 2);
    order("blue", 2, 3);
    steps(1);
    EXPECT_EQ(city(2)->getSendTarget(), nullptr);
}

// 25 soldiers in units of 10. More than 100 ms of logic time must pass
// between releases, counted from the battle's start: steps 3, 6 and 9.
TEST_F(CityTest, ArmiesSplitTheirSoldiersAndReleaseTheUnitsThreeStepsApart)
{
    struct Hooks : BattleScriptHooks {
        void luaCitySendtroops(CCity* from, CCity* to, CSoldier* unit) override
        {
            sent.push_back(from->getMapCityId() * 100 + to->getMapCityId() * 10 + unit->getSoldierSerialId());
        }
        std::vector<unsigned int> sent;
    } hooks;
    BattleScriptHooks::install(&hooks);
    city(1)->playerEnter(red, 0);
    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
    ASSERT_TRUE(army->sendtroops(city(1), city(2), 25, false));
    BattleScriptHooks::install(nullptr);
    EXPECT_EQ(hooks.sent, (std::vector<unsigned int>{120, 121, 122}));
    std::vector<CSoldier*> units;
    CLinkedListIterator* it = army->getSoldierList()->beginIter();
    while (it->nextIter()) {
        units.push_back(static_cast<CSoldier*>(it->getContent()));
    }
    ASSERT_EQ(units.size(), 3u);
    const double counts[] = {10, 10, 5};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(units[i]->getCurSoldiers(), counts[i]);
        EXPECT_EQ(units[i]->getSoldierSerialId(), i);
        EXPECT_FALSE(units[i]->isSoldierActive());
    }
    const struct {
        int steps;
        unsigned int active;
    } releases[] = {{2, 0}, {1, 1}, {2, 1}, {1, 2}, {3, 3}};
    unsigned int active = 0;
    for (const auto& release : releases) {
        steps(release.steps);
        active = 0;
        for (CSoldier* unit : units) {
            active += unit->isSoldierActive() ? 1 : 0;
        }
        EXPECT_EQ(active, release.active) << clock()->getFrameCount();
    }
    // A released unit starts on the path's first point (the last one was
    // released in this step, after the units' own steps).
    EXPECT_EQ(units[2]->getXPos(), army->getWalkPathByIdx(0).x + 1.0);
    EXPECT_EQ(army->getWalkPathByIdx(army->getWalkPathSize()).x, 0.0);
}

// In a robot battle another player's army is one unit of all it sends; the
// local player's is split as in any battle.
TEST_F(CityTest, ARobotsArmyIsOneUnit)
{
    finish();
    start(3, kOpen);
    city(1)->playerEnter(red, 0);
    city(3)->playerEnter(blue, 0);
    const struct {
        CCity* from;
        CBattlePlayer* owner;
        std::vector<double> counts;
    } sends[] = {{city(1), red, {10, 10, 5}}, {city(3), blue, {25}}};
    for (const auto& send : sends) {
        CArmy* army = CArmyManager::sharedArmyManager()->createArmy(send.owner);
        ASSERT_TRUE(army->sendtroops(send.from, city(2), 25, false));
        std::vector<double> counts;
        forEachContent<CSoldier>(army->getSoldierList(),
                                 [&](CSoldier* unit) { counts.push_back(unit->getCurSoldiers()); });
        EXPECT_EQ(counts, send.counts) << send.owner->getCharId();
    }
}

TEST_F(CityTest, AnArmyThatCannotBeMadeLeavesNothing)
{
    city(1)->playerEnter(red, 0);
    def.Conf_SendtroopsA = 100;  // a unit size of 0
    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
    EXPECT_FALSE(army->sendtroops(city(1), city(2), 25, false));
    EXPECT_EQ(armies(), 0u);
    // A unit that cannot be made (no soldiers) takes the whole army with it.
    def.Conf_SendtroopsA = 5;
    CArmy* story = CArmyManager::sharedArmyManager()->createArmy(red);
    EXPECT_FALSE(story->storySendtroops(city(1), city(2), 0));
    EXPECT_EQ(story->getSoldierList()->size(), 0);
    EXPECT_EQ(armies(), 0u);
    // Only the unit that failed took a serial id.
    EXPECT_EQ(CArmyManager::sharedArmyManager()->allocSoldierSerialId(), 1);
}

class WalledCityTest : public CityFixture {
protected:
    void SetUp() override { start(2, kSplit); }
};

TEST_F(WalledCityTest, NoPathNoArmyAndATransferWithoutAPathKeepsTheOldArmy)
{
    city(1)->playerEnter(red, 0);
    CArmy* blocked = CArmyManager::sharedArmyManager()->createArmy(red);
    EXPECT_FALSE(blocked->sendtroops(city(1), city(3), 10, false));
    EXPECT_EQ(armies(), 0u);

    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
    ASSERT_TRUE(army->sendtroops(city(1), city(2), 10, false));
    steps(1);
    CSoldier* unit = static_cast<CSoldier*>(
        army->getSoldierList()->beginIter()->nextIter() ? army->getSoldierList()->beginIter()->getContent() : nullptr);
    ASSERT_NE(unit, nullptr);
    army->transferArmy(city(3), unit);
    EXPECT_EQ(unit->getArmy(), army);
    EXPECT_EQ(army->getSoldierList()->size(), 1);
    EXPECT_EQ(armies(), 1u);
}

}  // namespace
