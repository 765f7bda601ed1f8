#pragma once

#include "battle/base/FiniteStateMachine.h"
#include "battle/utils/Vector2D.h"

#include <vector>

class CCity;
class CSoldier;

// The states of a soldier unit's machine. Each drives the unit it was made
// for (not retained: the unit owns the machine) and runs inside the unit's
// logic step. Enemies and messages are soldier units of other teams.
//
//     machine->addState(new CMarchState(unit));
//     machine->enterState(CMarchState::kName);

// Looks for enemies in the unit's eye list and starts a fight with the first
// live one it found. The found units are retained until the result is used.
class CEnemySearch {
public:
    ~CEnemySearch();
    // Appends every enemy unit that the unit sees; `findable` also asks
    // whether each may be found, `allowed` whether the unit and the script
    // allow looking at all.
    void search(CSoldier* unit, bool findable, bool allowed);
    bool empty() const { return enemies.empty(); }
    // The first live enemy found, handed to the battle state; the list is
    // emptied either way.
    void fight(CFiniteStateMachine* machine);
    void clear();

private:
    std::vector<CSoldier*> enemies;
};

// Walks the army's path leg by leg, searches every ninth step, scatters its
// final point once near the target city and hands over on arrival.
class CMarchState : public CState {
public:
    static constexpr const char* kName = "CMarchState";
    explicit CMarchState(CSoldier* unit) : unit(unit) {}

    void onEnter(CFiniteStateMachine* machine) override;
    void onExecute(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }

private:
    // The last leg: the scatter, then the arrival. True when the step ends.
    bool lastLeg(CFiniteStateMachine* machine);

    CSoldier* unit;
    CVector2D target;
    bool scattered = false;
    unsigned int searchCounter = 0;
    CEnemySearch enemies;
};

// Chases one enemy and exchanges hits with it at the attack interval until
// one of them dies or the enemy gets away. The enemy is retained while held,
// so that a unit which left the world in this step still reads as dead.
class CBattleState : public CState {
public:
    static constexpr const char* kName = "CBattleState";
    explicit CBattleState(CSoldier* unit) : unit(unit) {}
    ~CBattleState() override;

    void setEnemy(CSoldier* enemy);
    CSoldier* getEnemy() const { return enemy; }
    void onEnter(CFiniteStateMachine* machine) override;
    void onExecute(CFiniteStateMachine* machine) override;
    void onExit(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }

private:
    // False while the interval runs.
    bool cooled(double step);
    void hit();

    CSoldier* unit;
    CSoldier* enemy = nullptr;
    bool cooling = false;
    bool walking = false;
    double elapsed = 0;
};

// A clone at its target city: searches every step and fights whoever
// challenges it.
class CStandState : public CState {
public:
    static constexpr const char* kName = "CStandState";
    explicit CStandState(CSoldier* unit) : unit(unit) {}

    void onEnter(CFiniteStateMachine* machine) override;
    void onExecute(CFiniteStateMachine* machine) override;
    void onMessage(CFiniteStateMachine* machine, CBaseMessage* message) override;
    const char* getName() const override { return kName; }

private:
    CSoldier* unit;
    CEnemySearch enemies;
};

// At the target city: hits it at the attack interval until it may be
// entered, then enters it (reinforcing or capturing) and leaves the world.
class CArriveCityState : public CState {
public:
    static constexpr const char* kName = "CArriveCityState";
    explicit CArriveCityState(CSoldier* unit) : unit(unit) {}

    void onEnter(CFiniteStateMachine* machine) override;
    void onExecute(CFiniteStateMachine* machine) override;
    void onExit(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }

private:
    CSoldier* unit;
    // The city this state started attacking (cities live as long as the map).
    CCity* attacked = nullptr;
    bool cooling = false;
    double elapsed = 0;
};

// The death sequence: 24 steps of the death animation (the ghost rises on
// the sixth), then morale for every other side and out of the world.
class CDeathState : public CState {
public:
    static constexpr const char* kName = "CDeathState";
    explicit CDeathState(CSoldier* unit) : unit(unit) {}

    void onEnter(CFiniteStateMachine* machine) override;
    void onExecute(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }

private:
    CSoldier* unit;
    double steps = 0;
};

// A soldier message naming this unit as its target starts a fight with the
// sender; any other message is ignored.
void answerChallenge(CSoldier* unit, CFiniteStateMachine* machine, CBaseMessage* message);

// Adds the unit's eight states to its machine (at its init), the prop
// states included.
void addSoldierStates(CFiniteStateMachine* machine, CSoldier* unit);
