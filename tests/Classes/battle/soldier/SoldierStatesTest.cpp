#include "../city/CityFixture.h"

#include "battle/BattlePresentation.h"
#include "battle/base/FiniteStateMachine.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierPropStates.h"
#include "battle/soldier/SoldierStateMachine.h"
#include "battle/soldier/SoldierView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// What the logic told the screen and the units' figures, as lines.
struct Told : BattlePresentation, SoldierViews {
    class Figure : public SoldierView {
    public:
        explicit Figure(std::vector<std::string>& lines) : lines(lines) {}
        void playDeathGhost() override { lines.push_back("ghost"); }

    private:
        std::vector<std::string>& lines;
    };

    std::unique_ptr<SoldierView> createSoldierView(CSoldier&, const SoldierLook&) override
    {
        return std::make_unique<Figure>(lines);
    }
    void showValue(const CBaseGameUnit&, double value, int kind) override
    {
        lines.push_back("value " + std::to_string(static_cast<int>(value * 100)) + " kind " + std::to_string(kind));
    }
    void soldierDeath(float, float) override { lines.push_back("death"); }
    void dropCoins(float, float) override { lines.push_back("coins"); }

    std::vector<std::string> lines;
};

class SoldierStatesTest : public CityFixture {
protected:
    void SetUp() override
    {
        BattlePresentation::install(&told);
        SoldierViews::install(&told);
        start(2, kOpen);
        def.Conf_MoraleMaxValue = 2;
    }
    void TearDown() override
    {
        finish();
        SoldierViews::install(nullptr);
        BattlePresentation::install(nullptr);
    }
    // The first unit of a wave of `who`'s from one city to another, on its way.
    CSoldier* sent(CBattlePlayer* who, unsigned int from, unsigned int to)
    {
        city(from)->playerEnter(who, 0);
        CArmy* army = CArmyManager::sharedArmyManager()->createArmy(who);
        EXPECT_TRUE(army->sendtroops(city(from), city(to), 10, false));
        CLinkedListIterator* it = army->getSoldierList()->beginIter();
        EXPECT_TRUE(it->nextIter());
        auto* unit = static_cast<CSoldier*>(it->getContent());
        steps(3);
        EXPECT_TRUE(unit->isSoldierActive());
        return unit;
    }
    static std::string stateOf(CSoldier* unit)
    {
        CState* state = unit->getStateMachine() != nullptr ? unit->getStateMachine()->getCurState() : nullptr;
        return state != nullptr ? state->getName() : "";
    }

    Told told;
};

// The ghost rises at the sixth death step, the unit leaves at the 25th and
// every other side, allies included, gains one morale up to the maximum.
// Only other players' deaths reach the screen, with coins in a robot battle.
TEST_F(SoldierStatesTest, TheDeadShowTheirGhostGiveMoraleAndLeave)
{
    pb::BattlePlayerDef ally;
    ally.set_charid("green");
    ally.set_team(1);
    CBattlePlayer* green = registry()->addBattlePlayer(ally);
    for (int death = 0; death < 3; ++death) {
        CSoldier* mine = sent(red, 1, 2);
        mine->retain();
        told.lines.clear();
        mine->death();
        ASSERT_EQ(stateOf(mine), CDeathState::kName);
        steps(5);
        EXPECT_TRUE(told.lines.empty()) << "the local player's dead are not told";
        steps(1);
        EXPECT_EQ(told.lines, std::vector<std::string>{"ghost"});
        steps(18);
        EXPECT_NE(mine->getStateMachine(), nullptr) << "still there after 24 steps";
        steps(1);
        EXPECT_EQ(mine->getStateMachine(), nullptr);
        mine->release();
    }
    EXPECT_EQ(blue->getMoraleValue(), 2) << "capped at the maximum";
    EXPECT_EQ(green->getMoraleValue(), 2);
    EXPECT_EQ(red->getMoraleValue(), 0);

    told.lines.clear();
    CSoldier* theirs = sent(blue, 3, 2);
    theirs->death();
    EXPECT_EQ(told.lines, std::vector<std::string>{"death"});
}

// A timed copy killed in a fight goes on dying when its lifetime runs out
// meanwhile: the screen hears of one death and the unit leaves on schedule.
TEST_F(SoldierStatesTest, ATimedCopyKilledInAFightDiesOnce)
{
    CSoldier* target = sent(blue, 3, 2);
    CSoldier* copy = target->getArmy()->createCloneSoldier(nullptr, target, 4);
    ASSERT_NE(copy, nullptr);
    copy->setDurationTime(300);
    copy->soldierAction();
    copy->retain();
    steps(1);
    told.lines.clear();
    HarmNumeral* blow = HarmNumeral::create();
    blow->setCommonHarm(10);
    copy->onBeAttack(target, blow);
    steps(1);
    ASSERT_EQ(stateOf(copy), CDeathState::kName);
    steps(24);
    EXPECT_EQ(copy->getDurationTime(), -1) << "the lifetime ran out while dying";
    EXPECT_NE(copy->getStateMachine(), nullptr) << "still there after 24 steps";
    steps(1);
    EXPECT_EQ(copy->getStateMachine(), nullptr) << "left at the 25th death step";
    EXPECT_EQ(told.lines, (std::vector<std::string>{"value 400 kind 0", "death", "ghost"}));
    copy->release();
}

TEST_F(SoldierStatesTest, RobotBattlesDropCoinsForOtherPlayersDead)
{
    finish();
    start(3, kOpen);
    CSoldier* theirs = sent(blue, 3, 2);
    told.lines.clear();
    theirs->death();
    EXPECT_EQ(told.lines, (std::vector<std::string>{"death", "coins"}));
}

// A unit after its prop walks its army's path to the end and stands there;
// the way back enters the city it set out from; the wait turns back on its
// 49th step (48 additions of 1/24 s first reach 2 s).
TEST_F(SoldierStatesTest, PropStatesWalkOutWaitAndReturn)
{
    CSoldier* unit = sent(red, 1, 3);
    CArmy* army = unit->getArmy();
    unit->getStateMachine()->enterState(CFindPropState::kName);
    const CVector2D end = army->getWalkPathByIdx(army->getWalkPathSize() - 1);
    steps(700);
    EXPECT_EQ(stateOf(unit), CFindPropState::kName) << "no city is entered on the way";
    EXPECT_EQ(unit->getXPos(), end.x);
    EXPECT_EQ(unit->getYPos(), end.y);

    unit->getStateMachine()->enterState(CNotFindPropState::kName);
    steps(48);
    EXPECT_EQ(stateOf(unit), CNotFindPropState::kName);
    steps(1);
    EXPECT_EQ(stateOf(unit), CReturnCityState::kName);

    unit->setPosition(city(1)->getPosition());
    unit->getStateMachine()->enterState(CReturnCityState::kName);
    steps(1);
    EXPECT_EQ(stateOf(unit), CArriveCityState::kName) << "home touched";
}

// Prop-seeking units look for enemies even where a story script forbids
// fights, and start one with the first they see.
TEST_F(SoldierStatesTest, PropSeekersFightWhatTheyMeet)
{
    map->getSwitches().disableSoldierAttackSoldier = true;
    CSoldier* seeker = sent(red, 1, 3);
    CSoldier* enemy = sent(blue, 3, 1);
    seeker->getStateMachine()->enterState(CFindPropState::kName);
    for (int i = 0; i < 400 && stateOf(seeker) == CFindPropState::kName; ++i) {
        steps(1);
    }
    EXPECT_EQ(stateOf(seeker), CBattleState::kName);
    EXPECT_EQ(static_cast<CBattleState*>(seeker->getStateMachine()->getCurState())->getEnemy(), enemy);
}

// On a corpse level of a story battle the local player's units start no
// fight on the march, while the enemy's still start them.
TEST_F(SoldierStatesTest, OnACorpseLevelTheLocalPlayersUnitsStartNoFights)
{
    for (const bool corpse : {false, true}) {
        finish();
        start(1, kOpen);
        map->setCorpseLevel(corpse);
        CSoldier* mine = sent(red, 1, 3);
        CSoldier* theirs = sent(blue, 3, 1);
        bool mineFought = false;
        bool theirsFought = false;
        for (int i = 0; i < 400; ++i) {
            steps(1);
            mineFought = mineFought || stateOf(mine) == CBattleState::kName;
            theirsFought = theirsFought || stateOf(theirs) == CBattleState::kName;
        }
        EXPECT_EQ(mineFought, !corpse) << corpse;
        EXPECT_TRUE(theirsFought) << corpse;
    }
}

// A hit on a unit of 10 shows each kind of harm from 1 up; one that kills
// shows the soldiers it killed and counts a field kill for the striking
// side (by its units or its cities) and a loss for the unit's. A hit of
// exactly 10 leaves 0 without counting a kill; with harm switched off by the
// script nothing is shown or taken, and kills are still counted.
TEST_F(SoldierStatesTest, HitsShowTheirNumbersAndCountFieldKills)
{
    CCity* tower = city(3);
    tower->playerEnter(blue, 0);
    const struct {
        double common;
        double crit;
        bool byCity;
        bool harmless;
        std::vector<std::string> shown;
        double left;
        int unitKills, cityKills, losses;
    } rows[] = {
        {4, 0, false, false, {"value 400 kind 0"}, 6, 0, 0, 0},
        {0.5, 0, false, false, {}, 9.5, 0, 0, 0},
        {0, 3, false, false, {"value 300 kind 1"}, 7, 0, 0, 0},
        {12, 0, false, false, {"value 1000 kind 0"}, 0, 1, 0, 1},
        {0, 12, true, false, {"value 1000 kind 1"}, 0, 0, 1, 0},
        {10, 0, false, false, {"value 1000 kind 0"}, 0, 0, 0, 0},
        {12, 0, false, true, {}, 10, 1, 0, 1},
    };
    unsigned int serial = 50;
    for (const auto& row : rows) {
        auto* hit = new CSoldier(serial++, nullptr, map);
        hit->autorelease();
        hit->setOwner(red);
        ASSERT_TRUE(hit->init(10, 23, 69, "", false));
        auto* striker = new CSoldier(serial++, nullptr, map);
        striker->autorelease();
        striker->setOwner(blue);
        map->getSwitches().disableSoldierHarm = row.harmless;
        const int unitKills = blue->getOutSideSoldierKill();
        const int cityKills = blue->getCityKillEnemy();
        const int losses = red->getOutSideSoldierDeath();
        HarmNumeral* harm = HarmNumeral::create();
        harm->setCommonHarm(row.common);
        harm->setCritHarm(row.crit);
        harm->isCrit = row.crit > 0;
        told.lines.clear();
        hit->onBeAttack(row.byCity ? static_cast<CBaseGameUnit*>(tower) : striker, harm);
        EXPECT_EQ(told.lines, row.shown) << row.common << " " << row.crit;
        EXPECT_EQ(hit->getCurSoldiers(), row.left) << row.common << " " << row.crit;
        EXPECT_EQ(blue->getOutSideSoldierKill() - unitKills, row.unitKills) << row.common;
        EXPECT_EQ(blue->getCityKillEnemy() - cityKills, row.cityKills) << row.common;
        EXPECT_EQ(red->getOutSideSoldierDeath() - losses, row.losses) << row.common;
    }
}

}  // namespace
