/*
 * Walks a unit along its army's path to a map prop and back to its city. A walking step begins
 * with startStep, which handles death and the enemy search, then moves the unit, advances the
 * target in passPoint and lets fightFound hand over to the battle state last. The path index stays
 * on the unit, so entering a state again reads the target from there.
 */
#include "battle/soldier/SoldierPropStates.h"

#include "battle/base/sync_processor/SyncManager.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierUtils.h"

namespace {

constexpr unsigned int kSearchEvery = 8;

bool isNone(const CVector2D& point)
{
    return point.x == 0 && point.y == 0;
}

}  // namespace

// ---- the walk ----

void CPropWalkState::onEnter(CFiniteStateMachine*)
{
    unit->playWalkAnim();
    if (unit->getWalkPathIdx() == 0) {
        unit->setWalkPathIdx(1);
    }
    CArmy* army = unit->getArmy();
    target = army != nullptr ? army->getWalkPathByIdx(unit->getWalkPathIdx()) : CVector2D();
    // Starting full makes the first step search; the counter then goes from 0 back to 8 over steps
    // 2 to 9, and step 10 searches again.
    searchCounter = kSearchEvery;
    enemies.clear();
}

void CPropWalkState::onMessage(CFiniteStateMachine* machine, CBaseMessage* message)
{
    answerChallenge(unit, machine, message);
}

bool CPropWalkState::startStep(CFiniteStateMachine* machine)
{
    if (unit->isDeath()) {
        machine->enterState(CDeathState::kName);
        return false;
    }
    if (unit->isStealth()) {
        return true;
    }
    if (searchCounter < kSearchEvery) {
        ++searchCounter;
    } else {
        searchCounter = 0;
        enemies.search(unit, false, false);
    }
    return true;
}

void CPropWalkState::passPoint()
{
    if (CSoldierUtils::isArriveTarget(unit, target.x, target.y)) {
        unit->setXPos(target.x);
        unit->setYPos(target.y);
        target = CSoldierUtils::switchPath(unit);
    }
}

// The list is emptied even when every enemy in it has died meanwhile; the walk then goes on.
void CPropWalkState::fightFound(CFiniteStateMachine* machine)
{
    if (!enemies.empty()) {
        enemies.fight(machine);
    }
}

// ---- out to the prop ----

void CFindPropState::onExecute(CFiniteStateMachine* machine)
{
    if (!startStep(machine) || isNone(target)) {
        return;  // at the path's end the unit stands
    }
    unit->walk(target.x, target.y);
    passPoint();
    fightFound(machine);
}

void CFindPropState::onExit(CFiniteStateMachine*)
{
    enemies.clear();
}

// ---- back to the city ----

void CReturnCityState::onExecute(CFiniteStateMachine* machine)
{
    if (!startStep(machine)) {
        return;
    }
    if (isNone(target)) {
        // Only picks a point; the walk towards it starts on a later step.
        target = CSoldierUtils::findPathArrayPoint(unit);
        return;
    }
    unit->walk(target.x, target.y);
    CArmy* army = unit->getArmy();
    CCity* home = army != nullptr ? army->getFromCity() : nullptr;
    // Tested before passPoint: once the state has changed, the step must end without switching the
    // path point or starting a fight.
    if (home != nullptr && CSoldierUtils::isArriveCity(unit, home)) {
        machine->enterState(CArriveCityState::kName);
        return;
    }
    passPoint();
    fightFound(machine);
}

// ---- the wait ----

void CNotFindPropState::onEnter(CFiniteStateMachine* machine)
{
    if (unit->isDeath()) {
        machine->enterState(CDeathState::kName);
        return;
    }
    timer = 0;
}

void CNotFindPropState::onExecute(CFiniteStateMachine* machine)
{
    // Checked before adding: with steps of 0.5 s, four bring the timer to 2.0 and the fifth turns
    // back.
    if (timer >= kWait) {
        machine->enterState(CReturnCityState::kName);
        return;
    }
    timer += CSyncManager::sharedSyncManager()->getLogicElapsed();
}

void CNotFindPropState::onExit(CFiniteStateMachine*)
{
    unit->stopAnim();
}

void addPropStates(CFiniteStateMachine* machine, CSoldier* unit)
{
    machine->addState(new CFindPropState(unit));
    machine->addState(new CReturnCityState(unit));
    machine->addState(new CNotFindPropState(unit));
}
