#pragma once

#include "battle/base/FiniteStateMachine.h"
#include "battle/soldier/SoldierStateMachine.h"
#include "battle/utils/Vector2D.h"

class CSoldier;

// The states of a unit whose army fetches a map prop rather than attacking
// a city: out along the army's path, back to the city it set out from, and
// a wait before the way back. Each drives the unit it was made for (not
// retained). Their search ignores the script's and the skills' bans on
// looking for enemies and whether the enemy may be found; a unit starts a
// fight with the first live enemy it saw, or with whoever challenges it.
// Registered on every unit's machine; in play no army has a prop target yet.

// What the two walking prop states share: the start along the army's path,
// the search, the walk past path points and the challenge rule.
class CPropWalkState : public CState {
public:
    explicit CPropWalkState(CSoldier* unit) : unit(unit) {}

    void onEnter(CFiniteStateMachine* machine) override;
    void onMessage(CFiniteStateMachine* machine, CBaseMessage* message) override;

protected:
    // Sends a dead unit to its death state (false); else searches at the
    // first step after entry and every ninth after, unless stealthy.
    bool startStep(CFiniteStateMachine* machine);
    // On the target point: put exactly on it and head for the next.
    void passPoint();
    // A fight with the first live enemy found, if any.
    void fightFound(CFiniteStateMachine* machine);

    CSoldier* unit;
    CVector2D target;  // (0, 0): none
    unsigned int searchCounter = 0;
    CEnemySearch enemies;
};

// Walks the army's path to its end and stands there.
class CFindPropState : public CPropWalkState {
public:
    static constexpr const char* kName = "CFindPropState";
    using CPropWalkState::CPropWalkState;

    void onExecute(CFiniteStateMachine* machine) override;
    void onExit(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }
};

// Walks the path and enters the army's from-city on touching it.
class CReturnCityState : public CPropWalkState {
public:
    static constexpr const char* kName = "CReturnCityState";
    using CPropWalkState::CPropWalkState;

    void onExecute(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }
};

// Waits 2 s of logic time, then turns back.
class CNotFindPropState : public CState {
public:
    static constexpr const char* kName = "CNotFindPropState";
    static constexpr double kWait = 2.0;
    explicit CNotFindPropState(CSoldier* unit) : unit(unit) {}

    void onEnter(CFiniteStateMachine* machine) override;
    void onExecute(CFiniteStateMachine* machine) override;
    void onExit(CFiniteStateMachine* machine) override;
    const char* getName() const override { return kName; }

private:
    CSoldier* unit;
    double timer = 0;
};

// Adds the three states to the unit's machine.
void addPropStates(CFiniteStateMachine* machine, CSoldier* unit);
