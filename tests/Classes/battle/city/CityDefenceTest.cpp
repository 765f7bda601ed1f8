#include "CityFixture.h"

#include "battle/BattleStarConditions.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"

#include "cocoa/VLKeepAlive.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class CityDefenceTest : public CityFixture {
protected:
    void SetUp() override
    {
        attack = 100;
        start(2, kOpen);
    }
};

struct Row {
    int frame;
    double soldiers;
    int ownerTeam;
    unsigned int attackers;
    unsigned int units;
};

// Red sends half of its 60 soldiers to the neutral city 2: three units of
// 10 leave 14 steps apart, walk the 400 points and hit the city every 25
// steps from the step each arrives. A neutral city loses 4 a hit (while it
// still regrows 3 every 2 s) and deals 10 % of a unit's size. Emptied at
// step 329, it is taken by the first unit whose interval runs out, and the
// other two reinforce it as theirs run out.
TEST_F(CityDefenceTest, ASendWaveTakesTheNeutralCityAtTheExpectedFrame)
{
    city(1)->playerEnter(red, 0);
    steps(30);
    order("red", 1, 2);
    const Row table[] = {{252, 32, -1, 0, 3}, {253, 32, -1, 1, 3}, {254, 28, -1, 1, 3},
                         {283, 20, -1, 3, 3}, {329, 0, -1, 3, 3},  {333, 0, -1, 3, 3},
                         {334, 8, 1, 2, 2},   {343, 15, 1, 1, 1},  {354, 21, 1, 0, 0}};
    for (const Row& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        EXPECT_EQ(city(2)->getCurSoldiers(), row.soldiers) << row.frame;
        EXPECT_EQ(city(2)->getOwner() != nullptr ? city(2)->getOwner()->getTeam() : -1, row.ownerTeam) << row.frame;
        EXPECT_EQ(city(2)->getAttackers().size(), row.attackers) << row.frame;
        EXPECT_EQ(soldiersOnMap(), row.units) << row.frame;
    }
    // Taken cities are repaired first; the taker holds both.
    EXPECT_TRUE(city(2)->isFixed());
    EXPECT_EQ(red->getOccupyCitys().size(), 2u);
}

// Blue's full city of 60 (attack 200 against the units' 100) wipes out each
// unit of 10 with its first counter-hit while losing 5, and recruits again;
// the dead leave the map 25 steps after their fall.
TEST_F(CityDefenceTest, AFullCityHoldsAgainstTheWave)
{
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    steps(30);
    order("red", 1, 2);
    const Row table[] = {{253, 60, 2, 1, 3}, {254, 55, 2, 1, 3}, {255, 55, 2, 0, 3}, {268, 50, 2, 1, 3},
                         {284, 51, 2, 1, 2}, {285, 51, 2, 0, 2}, {303, 57, 2, 0, 1}, {327, 63, 2, 0, 0}};
    for (const Row& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        EXPECT_EQ(city(2)->getCurSoldiers(), row.soldiers) << row.frame;
        EXPECT_EQ(city(2)->getOwner() != nullptr ? city(2)->getOwner()->getTeam() : -1, row.ownerTeam) << row.frame;
        EXPECT_EQ(city(2)->getAttackers().size(), row.attackers) << row.frame;
        EXPECT_EQ(soldiersOnMap(), row.units) << row.frame;
    }
    EXPECT_EQ(blue->getKillArmyCount(), 3u);
    EXPECT_EQ(blue->getDefenseDeathSoldierCount(), 15u);
}

// Red and blue send at each other along one road: the front units see each
// other, close in and trade hits every 25 steps, each exchange taking the
// same from both sides, until both fall; the rest fight on.
TEST_F(CityDefenceTest, TroopsThatMeetFightUntilOneSideFalls)
{
    city(1)->playerEnter(red, 0);
    city(3)->playerEnter(blue, 0);
    steps(30);
    order("red", 1, 3);
    order("blue", 3, 1);
    const struct {
        int frame;
        double front;
        unsigned int units;
    } table[] = {{350, 10, 6}, {351, 10 - 50 / 9.0, 6}, {376, 0.5 + 1 / 18.0, 6}};
    for (const auto& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        CSoldier* front = static_cast<CSoldier*>(
            map->getSoldiers()->beginIter()->nextIter() ? map->getSoldiers()->beginIter()->getContent() : nullptr);
        ASSERT_NE(front, nullptr);
        EXPECT_NEAR(front->getCurSoldiers(), row.front, 1e-9) << row.frame;
        EXPECT_EQ(soldiersOnMap(), row.units) << row.frame;
    }
    // Both fronts die at 377 and leave the map 25 steps later.
    steps(25);
    EXPECT_EQ(soldiersOnMap(), 6u);
    steps(1);
    EXPECT_EQ(soldiersOnMap(), 4u);
}

// Each further synthesize city counts half: 15 + 7.5 for units, where the
// cities' own values truncate to 15 + 7.
TEST_F(CityDefenceTest, SynthesizeCitiesRaiseTheUnitsValuesByFractions)
{
    SynthesizeGeneralCityDef mill;
    mill.Attack = 15;
    for (unsigned int id = 1; id <= 3; ++id) {
        city(id)->playerEnter(red, 0);
    }
    city(2)->setSynthesizeGeneralCityInfo(&mill);
    city(3)->setSynthesizeGeneralCityInfo(&mill);
    auto* unit = new CSoldier(5, nullptr, map);
    unit->autorelease();
    unit->setOwner(red);
    EXPECT_DOUBLE_EQ(unit->getAttack(), 100 * (1 + 22.5 / 100));
    EXPECT_DOUBLE_EQ(city(1)->getAttack(), 200 * (1 + 22 / 100.0));
}

// Past 30 halvings a synthesize city adds nothing: 15 + 7 + 3 + 1 from the
// first four of 34, the rest 0.
TEST_F(CityDefenceTest, SynthesizeCitiesPastThirtyHalvingsAddNothing)
{
    SynthesizeGeneralCityDef mill;
    mill.Attack = 15;
    for (unsigned int id = 4; id <= 37; ++id) {
        CCity* made = CCity::create(map, id, kCityTemplate);
        made->init(30.0 * id, 600);
        map->addCity(made);
        made->addToWorld();
        made->playerEnter(red, 0);
        made->setSynthesizeGeneralCityInfo(&mill);
    }
    EXPECT_DOUBLE_EQ(city(37)->getAttack(), 200 * (1 + 26 / 100.0));
}

// Two sides of one team holding a city in turn leave different states.
TEST_F(CityDefenceTest, TheStateTellsApartTwoSidesOfOneTeam)
{
    pb::BattlePlayerDef info;
    info.set_charid("pink");
    info.set_team(red->getTeam());
    info.set_level(1);
    CBattlePlayer* pink = registry()->addBattlePlayer(info);
    auto hash = [this] {
        CStateWriter writer;
        city(2)->writeState(writer);
        return writer.hash();
    };
    city(2)->setCurCityOwner(red);
    const uint64_t ofRed = hash();
    city(2)->setCurCityOwner(pink);
    EXPECT_NE(hash(), ofRed);
}

// Units whose side deals no harm per soldier trade hits of 0, never NaN.
TEST_F(CityDefenceTest, AnExchangeWithoutHarmCostsNothing)
{
    pb::BattlePlayerDef info;
    info.set_charid("grey");
    info.set_team(3);
    info.set_level(1);
    CBattlePlayer* grey = registry()->addBattlePlayer(info);
    auto unit = [this](CBattlePlayer* owner, unsigned int serial) {
        auto* made = new CSoldier(serial, nullptr, map);
        made->setOwner(owner);
        made->init(10, 23, 69, "", false);
        made->autorelease();
        return made;
    };
    CSoldier* weak = unit(grey, 40);
    CSoldier* strong = unit(red, 41);
    weak->attackSoldier(strong);
    EXPECT_EQ(weak->getCurSoldiers(), 10);
    EXPECT_EQ(strong->getCurSoldiers(), 10);
    HarmNumeral* none = HarmNumeral::create();
    strong->onBeAttack(weak, none);
    EXPECT_FALSE(std::isnan(strong->getCurSoldiers()));
}

// A city a script emptied keeps its holder, and the local player's unit that
// takes it counts as a capture of the battle's stars like any other.
TEST_F(CityDefenceTest, TakingACityAScriptEmptiedCountsAsACapture)
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    stars->clear();
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(blue, 0);
    city(2)->luaSetCityCurSoldiers(0);
    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(red);
    ASSERT_TRUE(army->sendtroops(city(1), city(2), 5, false));
    CSoldier* unit = nullptr;
    forEachContent<CSoldier>(army->getSoldierList(), [&unit](CSoldier* made) { unit = unit ? unit : made; });
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(city(2)->isCanEnter(unit));
    city(2)->soldierEnter(unit);
    EXPECT_EQ(city(2)->getOwner(), red);
    EXPECT_EQ(stars->getCaptures(), 1);
    stars->clear();
}

}  // namespace

namespace {

// A script hides the wave's target on its way: the units turn to the first
// enemy city in map order in new armies, and take it instead (no city
// recruits here).
TEST_F(CityDefenceTest, UnitsBoundForAHiddenCityTurnToAnEnemyCity)
{
    city(1)->playerEnter(red, 0);
    city(3)->playerEnter(blue, 0);
    city(3)->setCurSoldiers(1, false);
    map->getSwitches().closeSoldierConscribe = true;
    steps(30);
    order("red", 1, 2);
    steps(60);
    city(2)->luaHideCity(false);
    steps(1);
    forEachContent<CSoldier>(map->getSoldiers(), [this](CSoldier* unit) { EXPECT_EQ(unit->luaGetToCity(), city(3)); });
    EXPECT_EQ(armies(), 3u);
    steps(600);
    EXPECT_EQ(city(3)->getOwner(), red);
    EXPECT_EQ(city(2)->getOwner(), nullptr);
    EXPECT_TRUE(city(2)->getAttackers().empty());
}

// A unit that stops attacking a city, turned away from it or dead, leaves that
// city's attackers (which retain it), and no other city takes it in their place.
TEST_F(CityDefenceTest, AUnitThatLeavesTheCityItAttackedIsNoLongerHeldByIt)
{
    pb::CityDef lair;
    lair.set_cityid(kCityTemplate + 1);
    lair.set_citytype(pb::CityDef::boss);
    lair.set_maxsoldiers(50);
    registry()->addCityDefInfo(lair);
    CCity* boss = CCity::create(map, 4, kCityTemplate + 1);
    boss->init(500, 500);
    map->addCity(boss);
    boss->addToWorld();
    map->getSwitches().closeSoldierConscribe = true;
    city(1)->playerEnter(red, 0);
    // Blue's city 3 holds against every unit sent to it.
    city(3)->playerEnter(blue, 0);
    city(3)->setCurSoldiers(100, false);
    const struct {
        const char* name;
        std::function<CCity*()> target;
        std::function<void(CCity*)> leave;
        bool dies;
    } cases[] = {
        {"its city hides", [this] { return city(2); }, [](CCity* at) { at->luaHideCity(false); }, false},
        {"its own boss city is empty",
         [&] {
             boss->playerEnter(red, 0);
             return boss;
         },
         [](CCity*) {}, false},
        {"it dies at a full city",
         [this] {
             city(2)->playerEnter(blue, 0);
             city(2)->setCurSoldiers(60, false);
             return city(2);
         },
         [](CCity*) {}, true},
    };
    for (const auto& each : cases) {
        CCity* at = each.target();
        order("red", 1, at->getMapCityId());
        steps(1);
        for (int i = 0; i < 600 && soldiersOnMap() == 0; ++i) {
            steps(1);
        }
        ASSERT_NE(soldiersOnMap(), 0u) << each.name;
        auto* unit = static_cast<CSoldier*>(map->getSoldiers()->beginIter()->getContent());
        vela::VLKeepAlive held(unit);
        for (int i = 0; i < 600 && at->getAttackers().empty(); ++i) {
            steps(1);
        }
        ASSERT_FALSE(at->getAttackers().empty()) << each.name;
        each.leave(at);
        steps(each.dies ? 60 : 1);
        for (unsigned int id = 1; id <= 4; ++id) {
            const auto& attackers = map->getCity(id)->getAttackers();
            EXPECT_EQ(std::count(attackers.begin(), attackers.end(), unit), 0) << each.name << " city " << id;
        }
        if (!each.dies) {
            EXPECT_NE(unit->luaGetToCity(), at) << each.name;
        }
        steps(600);
        at->luaShowCity();
    }
}

}  // namespace
