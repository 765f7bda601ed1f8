#include "battle/soldier/SoldierStateMachine.h"

#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierMessage.h"
#include "battle/soldier/SoldierPropStates.h"
#include "battle/soldier/SoldierUtils.h"
#include "battle/soldier/SoldierView.h"

namespace {

constexpr unsigned int kSearchEvery = 8;
constexpr double kDeathSteps = 24.0;
constexpr double kGhostStep = 6.0;
constexpr unsigned int kScatterDraw = 13;

double logicStep()
{
    return CSyncManager::sharedSyncManager()->getLogicElapsed();
}

unsigned int frame()
{
    return CSyncManager::sharedSyncManager()->getFrameCount();
}

// A unit's change of state ("march_state_enter" and the like).
void traceState(const char* tag, const CSoldier* unit)
{
    if (battle::BattleDebugFlag::getInstance()->m_bLogSoldierState) {
        battle::BattleDebugFlag::SyncLog("String - %s : soldier(%u) frame(%u)", tag, unit->getSoldierSerialId(),
                                         frame());
    }
}

void post(unsigned int id, CSoldier* sender, CCity* city, CSoldier* target)
{
    CSyncManager::sharedSyncManager()->dispatchMessage(new CSoldierMessage(id, sender, city, target));
}

bool isRobotSports(CSoldier* unit)
{
    return unit->getMapLayer()->getBattleMode() == battle::kModeRobotSports;
}

bool isLocalPlayers(CSoldier* unit)
{
    return unit->getOwner() != nullptr && unit->getOwner()->isSelf();
}

// On a corpse level of a story battle the local player's units start no
// fights on the march; others still fight them.
bool marchesPeacefully(CSoldier* unit)
{
    const CMapLayer* map = unit->getMapLayer();
    return map->getBattleMode() == battle::kModeStory && map->isCorpseLevel() && isLocalPlayers(unit);
}

// A story script hid the unit's target: it turns to the first enemy city in
// map order, if there is one, in a new army. True when the unit must wait or
// restarted; either way its step ends.
bool rerouteFromHiddenCity(CSoldier* unit, CFiniteStateMachine* machine, CCity* city)
{
    if (isRobotSports(unit) || city == nullptr || !city->luaIsHideCity()) {
        return false;
    }
    if (CCity* other = unit->getLatelyEnemyCity()) {
        unit->getArmy()->transferArmy(other, unit);
        machine->enterState(CMarchState::kName);
    }
    return true;
}

}  // namespace

void answerChallenge(CSoldier* unit, CFiniteStateMachine* machine, CBaseMessage* message)
{
    const unsigned int id = message->getMessageId();
    if (id != kLogicMsgSoldierState1 && id != kLogicMsgSoldierState2) {
        return;
    }
    auto* challenge = dynamic_cast<CSoldierMessage*>(message);
    if (challenge == nullptr || challenge->sender == nullptr || challenge->target == nullptr ||
        challenge->target->getSoldierSerialId() != unit->getSoldierSerialId()) {
        return;
    }
    if (auto* battle = dynamic_cast<CBattleState*>(machine->getState(CBattleState::kName))) {
        battle->setEnemy(challenge->sender);
        machine->enterState(CBattleState::kName);
    }
}

// ---- enemy search ----

CEnemySearch::~CEnemySearch()
{
    clear();
}

void CEnemySearch::clear()
{
    for (CSoldier* enemy : enemies) {
        enemy->release();
    }
    enemies.clear();
}

void CEnemySearch::search(CSoldier* unit, bool findable, bool allowed)
{
    CLinkedList* eyeList = unit->getEyeEntitys();
    if (eyeList == nullptr ||
        (allowed && (unit->getMapLayer()->getSwitches().disableSoldierAttackSoldier || !unit->isCanFindEnemy()))) {
        return;
    }
    // The searcher's own values hold for the whole walk, which changes
    // nothing (no list, no unit's life): the plain walk suffices, and a
    // unit of the searcher's own owner is on its team without asking. The
    // tests only read, so the owner's, which turns most units in sight
    // away and sits beside the soldier tag, comes first.
    const CBattlePlayer* owner = unit->getOwner();
    const int team = unit->getTeam();
    eyeList->forEachUnchanged([&](vela::VLObject* object) {
        CSoldier* other = CSoldier::ofBody(static_cast<CCollisionEntity*>(object));
        // The unit itself is told by its address, which one object alone has.
        if (other == nullptr || other->getOwner() == owner || other == unit || other->isStealth() ||
            other->getTeam() == team || !CSoldierUtils::inSight(unit, other) ||
            (findable && !other->isCanBeEnemyFind())) {
            return;
        }
        other->retain();
        enemies.push_back(other);
    });
}

void CEnemySearch::fight(CFiniteStateMachine* machine)
{
    CSoldier* found = nullptr;
    for (CSoldier* enemy : enemies) {
        if (!enemy->isDeath()) {
            found = enemy;
            break;
        }
    }
    if (found != nullptr) {
        found->retain();
    }
    clear();
    if (found == nullptr) {
        return;
    }
    if (auto* battle = dynamic_cast<CBattleState*>(machine->getState(CBattleState::kName))) {
        battle->setEnemy(found);
        machine->enterState(CBattleState::kName);
    }
    found->release();
}

// ---- march ----

void CMarchState::onEnter(CFiniteStateMachine*)
{
    traceState("march_state_enter", unit);
    scattered = false;
    unit->playWalkAnim();
    if (unit->getWalkPathIdx() == 0) {
        unit->setWalkPathIdx(1);
    }
    target = unit->getArmy() != nullptr ? unit->getArmy()->getWalkPathByIdx(unit->getWalkPathIdx()) : CVector2D();
    searchCounter = kSearchEvery;
    enemies.clear();
}

void CMarchState::onExecute(CFiniteStateMachine* machine)
{
    if (unit->isDeath()) {
        machine->enterState(CDeathState::kName);
        return;
    }
    if (!unit->isStealth() && !marchesPeacefully(unit)) {
        if (searchCounter < kSearchEvery) {
            ++searchCounter;
        } else {
            searchCounter = 0;
            enemies.search(unit, true, true);
        }
    }
    if (target.x == 0 && target.y == 0) {
        target = CSoldierUtils::findPathArrayPoint(unit);
        return;
    }
    if (rerouteFromHiddenCity(unit, machine, unit->luaGetToCity())) {
        return;
    }
    // The last leg's tests change nothing when they let the step go on: the
    // walk's step length still holds for the arrival.
    const std::optional<double> stepLength = unit->walk(target.x, target.y);
    CArmy* army = unit->getArmy();
    if (army != nullptr && unit->getWalkPathIdx() + 1 >= army->getWalkPathSize() && lastLeg(machine)) {
        return;
    }
    if (CSoldierUtils::isArriveTarget(unit, target.x, target.y, stepLength)) {
        unit->setXPos(target.x);
        unit->setYPos(target.y);
        target = CSoldierUtils::switchPath(unit);
    }
    if (!enemies.empty()) {
        enemies.fight(machine);
    }
}

bool CMarchState::lastLeg(CFiniteStateMachine* machine)
{
    CCity* city = unit->luaGetToCity();
    if (!scattered && CSoldierUtils::isArriveCity2(unit, city)) {
        // Each unit aims at its own spot near the city: both draws are
        // taken, in this order, on every client.
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        const double d = (city->getCollisionRadius() * registry->randomNumber(kScatterDraw)) * 0.8;
        const double sign = registry->randomBoolean(kScatterDraw) ? 1.0 : -1.0;
        target.x += sign * d;
        target.y += sign * d;
        scattered = true;
        return true;
    }
    if (CSoldierUtils::isArriveCity(unit, city)) {
        machine->enterState(unit->getDurationTime() > 0 ? CStandState::kName : CArriveCityState::kName);
        return true;
    }
    return false;
}

// ---- battle ----

CBattleState::~CBattleState()
{
    setEnemy(nullptr);
}

void CBattleState::setEnemy(CSoldier* next)
{
    if (next != nullptr) {
        next->retain();
    }
    if (enemy != nullptr) {
        enemy->release();
    }
    enemy = next;
}

void CBattleState::onEnter(CFiniteStateMachine* machine)
{
    traceState("battle_state_enter", unit);
    if (enemy == nullptr) {
        machine->revertToPreState();
        return;
    }
    elapsed = -1.0;
    cooling = false;
    walking = false;
    post(kLogicMsgSoldierState2, unit, nullptr, enemy);
}

void CBattleState::onExecute(CFiniteStateMachine* machine)
{
    if (enemy == nullptr) {
        machine->revertToPreState();
        return;
    }
    if (unit->isDeath()) {
        machine->enterState(CDeathState::kName);
        return;
    }
    if (enemy->isDeath()) {
        machine->enterState(CMarchState::kName);
        return;
    }
    if (!cooled(logicStep())) {
        return;
    }
    if (!CSoldierUtils::isSoldierAttackScope(unit, enemy)) {
        if (!walking) {
            unit->playWalkAnim();
            walking = true;
        }
        const double eye = unit->getEyeRadius();
        if ((eye * eye) * 2.0 <
            CollisionUtils::distanceSQ(unit->getXPos(), unit->getYPos(), enemy->getXPos(), enemy->getYPos())) {
            machine->revertToPreState();
            return;
        }
        unit->walk(enemy->getXPos(), enemy->getYPos());
        return;
    }
    if (elapsed >= 0 && elapsed <= logicStep()) {
        elapsed += logicStep();
        return;
    }
    hit();
}

bool CBattleState::cooled(double step)
{
    if (!cooling) {
        return true;
    }
    elapsed += step;
    if (elapsed <= unit->getAttackInterval()) {
        return false;
    }
    cooling = false;
    return true;
}

void CBattleState::hit()
{
    walking = false;
    post(kLogicMsgSoldierState1, unit, nullptr, enemy);
    unit->playAttackAnim();
    unit->attackSoldier(enemy);
    elapsed = 0;
    cooling = true;
}

void CBattleState::onExit(CFiniteStateMachine*)
{
    traceState("battle_state_exit", unit);
    setEnemy(nullptr);
    elapsed = 0;
    cooling = false;
}

// ---- stand ----

void CStandState::onEnter(CFiniteStateMachine*)
{
    traceState("stand_state_enter", unit);
    unit->stopAnim();
    if (unit->getWalkPathIdx() == 0) {
        unit->setWalkPathIdx(1);
    }
}

void CStandState::onExecute(CFiniteStateMachine* machine)
{
    if (unit->isDeath()) {
        machine->enterState(CDeathState::kName);
        return;
    }
    if (!unit->isStealth()) {
        enemies.search(unit, true, true);
    }
    if (CSoldierUtils::isArriveCity(unit, unit->luaGetToCity())) {
        machine->enterState(CArriveCityState::kName);
        return;
    }
    if (!enemies.empty()) {
        enemies.fight(machine);
    }
}

void CStandState::onMessage(CFiniteStateMachine* machine, CBaseMessage* message)
{
    answerChallenge(unit, machine, message);
}

// ---- arrival ----

namespace {
// Where a unit goes that lost touch with its target city: back on the march,
// or, for a prop army, on to the prop or home with a prop it picked up.
const char* awayFromCity(CSoldier* unit)
{
    CArmy* army = unit->getArmy();
    if (army == nullptr || army->getTargetMapPropId() == 0) {
        return CMarchState::kName;
    }
    return unit->getPickupPropSkillId() == 0 ? CFindPropState::kName : CReturnCityState::kName;
}
}  // namespace

void CArriveCityState::onEnter(CFiniteStateMachine*)
{
    traceState("arrive_state_enter", unit);
    attacked = unit->luaGetToCity();
    if (CCity* city = attacked) {
        if (battle::BattleDebugFlag::getInstance()->m_bLogArrive) {
            battle::BattleDebugFlag::SyncLog("String - soldier-arrive : soldier : %u city : %u frame : %u",
                                             unit->getSoldierSerialId(), city->getMapCityId(), frame());
        }
        elapsed = 100.0;
        cooling = false;
        city->startAttack(unit);
        unit->onSkillArriveCity(city);
    }
}

void CArriveCityState::onExecute(CFiniteStateMachine* machine)
{
    if (unit->isDeath()) {
        machine->enterState(CDeathState::kName);
        return;
    }
    CCity* city = unit->luaGetToCity();
    if (rerouteFromHiddenCity(unit, machine, city) || city == nullptr) {
        return;
    }
    if (cooling) {
        elapsed += logicStep();
        if (elapsed <= unit->getAttackInterval()) {
            return;
        }
        cooling = false;
    }
    if (!city->isCanEnter(unit)) {
        if (!CSoldierUtils::isCityAttackScope(unit, city)) {
            machine->enterState(awayFromCity(unit));
        } else if (elapsed <= unit->getAttackInterval()) {
            elapsed += logicStep();
        } else {
            if (battle::BattleDebugFlag::getInstance()->m_bLogAttack) {
                battle::BattleDebugFlag::SyncLog(
                    "String - arrive_state_exec=>1 : soldier(%u) attack city(%u) frame(%u)", unit->getSoldierSerialId(),
                    city->getMapCityId(), frame());
            }
            post(kLogicMsgSoldierArrived, unit, city, nullptr);
            unit->playAttackAnim();
            unit->attackCity(city);
            cooling = true;
            elapsed = 0;
        }
        return;
    }
    if (!isRobotSports(unit) && battle::isBossCity(city->getType()) && city->getCurSoldiers() <= 1.0) {
        if (CCity* other = unit->getLatelyEnemyCity()) {
            unit->getArmy()->transferArmy(other, unit);
            machine->enterState(CMarchState::kName);
        }
        return;
    }
    // The unit leaves the attacker list before its soldiers join the city, so
    // the city never counts a unit that is already inside.
    city->stopAttack(unit);
    city->soldierEnter(unit);
    unit->removedFromWorld();
}

void CArriveCityState::onExit(CFiniteStateMachine*)
{
    traceState("arrive_state_exit", unit);
    // A reroute moves the unit to its new army before the machine leaves this
    // state, so the city it attacked is the one kept on entry.
    if (attacked != nullptr) {
        attacked->stopAttack(unit);
        attacked = nullptr;
    }
    elapsed = 0;
}

// ---- death ----

void CDeathState::onEnter(CFiniteStateMachine*)
{
    traceState("death_state_enter", unit);
    unit->playDeathAnim();
    steps = 0;
    // Every way into death passes here: the point is raised once.
    unit->onSkillDeathBefore();
    unit->removeAllSkill();
    if (isLocalPlayers(unit)) {
        return;
    }
    BattlePresentation& presentation = BattlePresentation::current();
    const auto x = static_cast<float>(unit->getXPos());
    const auto y = static_cast<float>(unit->getYPos());
    presentation.soldierDeath(x, y);
    if (isRobotSports(unit) && unit->getOwner() != nullptr) {
        presentation.dropCoins(x, y);
    }
}

void CDeathState::onExecute(CFiniteStateMachine*)
{
    if (steps < kDeathSteps) {
        steps += 1.0;
        if (steps == kGhostStep && unit->getView() != nullptr) {
            unit->getView()->playDeathGhost();
        }
        return;
    }
    if (const CBattlePlayer* owner = unit->getOwner()) {
        for (CBattlePlayer* player : CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer()) {
            if (player->getCharId() != owner->getCharId()) {
                player->soldierDeathIncMoraleValue();
            }
        }
    }
    traceState("death_state_exec=>1", unit);
    unit->removedFromWorld();
}

void addSoldierStates(CFiniteStateMachine* machine, CSoldier* unit)
{
    machine->addState(new CMarchState(unit));
    machine->addState(new CArriveCityState(unit));
    machine->addState(new CDeathState(unit));
    machine->addState(new CBattleState(unit));
    addPropStates(machine, unit);
    machine->addState(new CStandState(unit));
}
