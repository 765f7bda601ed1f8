/*
 * Carries a soldier unit from creation to removal: its view and state machine, its walking, its
 * combat values and its count. init() has to succeed before soldierAction() puts the unit into the
 * world and enters its first state. From then on each syncUpdate() steps the state machine, then
 * the view, the skills and the lifetime. Position, velocity and count are logic fields that the
 * view is merely told about. clear() can be reached from several ends of a unit's life, so later
 * calls have to cope with a null view, machine and army.
 */
#include "battle/soldier/Soldier.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleScriptHooks.h"
#include "battle/base/FiniteStateMachine.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/SoldierStateMachine.h"
#include "battle/soldier/SoldierView.h"
#include "battle/utils/BattleMath.h"
#include "platform/VLCommon.h"

#include <cmath>
#include <cstring>

namespace {

// The soldier messages the unit's states answer.
constexpr int kSoldierMessages[] = {kLogicMsgSoldierState2, kLogicMsgSoldierState1};

}  // namespace

CSoldier::CSoldier(unsigned int serialId, CArmy* army, CMapLayer* map) : CSkillStateOwner(map), serialId(serialId)
{
    markSoldierBody();
    // The owner is taken from the army once, here; a later setArmy() leaves it as it is.
    setOwner(army != nullptr ? army->getOwner() : nullptr);
    setArmy(army);
    countCreated(BattleDebugTest::kSoldiers);
}

CSoldier::~CSoldier()
{
    vela::VLLog("soldier(%d) destory!", static_cast<int>(uniqueId));
    clear();
    countRemoved(BattleDebugTest::kSoldiers);
}

SoldierLook CSoldier::lookOf(double soldiers, const char* resource, bool anger) const
{
    // Without an army or a source city the type is 0, which matches none of the dynamic kinds, and
    // the army's own figure is used.
    const CCity* from = luaGetFromCity();
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    const int type = from != nullptr ? from->getType() : 0;
    if (def != nullptr && type == battle::kCityDynamicWalkSpeed) {
        return {battle::Soldier_Special_speed, def->Conf_City22_walkcount,
                static_cast<unsigned int>(def->Conf_City22_attackcount), def->Conf_City22_deathcount != 0};
    }
    if (def != nullptr && type == battle::kCityDynamicAttack) {
        return {battle::Soldier_Special_attack, def->Conf_City23_walkcount,
                static_cast<unsigned int>(def->Conf_City23_attackcount), def->Conf_City23_deathcount != 0};
    }
    if (def != nullptr && type == battle::kCityDynamicConscribe) {
        return {battle::Soldier_Special_constribe, def->Conf_City24_walkcount,
                static_cast<unsigned int>(def->Conf_City24_attackcount), def->Conf_City24_deathcount != 0};
    }
    // The dynamic kinds above put their configured walk and attack counts in the places of the
    // team and the soldier count given here. The count loses its fraction: 10.7 soldiers give 10.
    return {resource != nullptr ? resource : "", getTeam(), static_cast<unsigned int>(soldiers), anger};
}

bool CSoldier::init(double soldiers, double collisionRadius, double eyeRadius, const char* resource, bool anger)
{
    // isDeath() holds below 1, so 0.5 is refused and 1.0 accepted. Nothing has been created yet at
    // this point, so a refused unit has neither view nor machine.
    if (soldiers < 1.0) {
        return false;
    }
    countCreated(BattleDebugTest::kSoldierInits);
    setCollisionRadius(collisionRadius);
    setEyeRadius(eyeRadius);
    view = SoldierViews::current().createSoldierView(*this, lookOf(soldiers, resource, anger));
    // A plain view takes the place of a missing one, which lets initView() use the view without a
    // test.
    if (!view) {
        view = std::make_unique<SoldierView>();
    }
    machine = CFiniteStateMachine::create();
    // The unit's own reference, given back by the autorelease() in clear().
    machine->retain();
    addSoldierStates(machine, this);
    setNumColor();
    setCurSoldier(soldiers);
    setMaxSoldiers(soldiers);
    initView();
    return true;
}

void CSoldier::setNumColor()
{
    if (view && getOwner() != nullptr) {
        // Colour 0 means the local side whatever its team number; units of other owners pass their
        // team.
        view->setNumColor(getOwner()->isSelf() ? 0 : getOwner()->getTeam());
    }
}

void CSoldier::initView()
{
    // Enemy numbers are hidden in battles against other players; a story
    // script decides for every unit. A shown count is the view's default, so
    // a display switch the view applied itself stays.
    const int mode = getMapLayer()->getBattleMode();
    if (mode == battle::kModeStory) {
        // With the panel switched off the local side's counts are hidden too; with it on, just
        // those of enemies while the script hides them.
        if (!getMapLayer()->getSwitches().visibleSoldierPanel || isEnemyCountHidden()) {
            view->hideSoldierNum();
        }
    } else if (mode != battle::kModeRobotSports && getOwner() != nullptr && !getOwner()->isSelf()) {
        view->hideSoldierNum();
    }
}

bool CSoldier::isEnemyCountHidden() const
{
    return getMapLayer()->getSwitches().hideEnemySoldierNum && CBattlePlayer::isEnemyOfSelf(getOwner());
}

void CSoldier::showOwnersCount()
{
    const BattleScriptSwitches& rules = getMapLayer()->getSwitches();
    if (!view || !rules.hideEnemySoldierNum) {
        return;
    }
    if (isEnemyCountHidden()) {
        view->hideSoldierNum();
    } else if (rules.visibleSoldierPanel) {
        view->showSoldierNum();
    }
}

void CSoldier::soldierAction()
{
    // The unit is placed and marked active before a state is entered, so the state's entry finds
    // it at its start.
    addToWorld();
    active = true;
    if (machine != nullptr) {
        // An army sent to a map prop has a nonzero prop id and starts with the search for it; a
        // unit without an army marches.
        machine->enterState(army != nullptr && army->getTargetMapPropId() != 0 ? FindPropStateName : MarchStateName);
    }
    if (battle::BattleDebugFlag::getInstance()->m_bLogMove) {
        battle::BattleDebugFlag::SyncLog("String - soldier-action : frame : %u",
                                         CSyncManager::sharedSyncManager()->getFrameCount());
    }
}

void CSoldier::addToWorld()
{
    CCollisionManager* manager = CCollisionManager::current();
    // A unit already in the collision world is left alone: a second pass would add it to the map
    // again and could put it back at the start of its path.
    if (manager != nullptr && manager->isHasEntity(this)) {
        return;
    }
    CBaseGameUnit::addToWorld();
    countCreated(BattleDebugTest::kSoldiersAddedToWorld);
    // Where the unit sets out, as the trace line has it.
    CVector2D start(getXPos() + 1.0, getYPos() - 1.0);
    // Applies to a unit at the start of its army's path: a first point of (100, 50) places it at
    // (101, 49). A unit whose path index was set beforehand keeps the position its maker gave it.
    if (walkPathIdx == 0 && army != nullptr) {
        start = army->getWalkPathByIdx(0);
        setXPos(start.x + 1.0);
        setYPos(start.y - 1.0);
        checksDenseFog = true;
    }
    getMapLayer()->addSoldier(this);
    if (view) {
        view->setVisible(true);
    }
    updateDirection();
    if (view && getOwner() != nullptr && getOwner()->isSelfTeam()) {
        view->carryTorch();
    }
    checkDenseFog();
    if (battle::BattleDebugFlag::getInstance()->m_bLogMove) {
        traceAddToWorld(start);
    }
}

void CSoldier::checkDenseFog()
{
    if (checksDenseFog && view) {
        view->checkDenseFog();
    }
}

void CSoldier::removedFromWorld()
{
    // The army and the map may drop their references below; this one keeps the unit alive until
    // the last line.
    retain();
    // Called while the unit still has its army, view and states, so the script can read them.
    BattleScriptHooks::current().luaSoldierDestroy(this);
    if (army != nullptr) {
        // Has to come before setArmy(nullptr), which forgets the army.
        army->removeSoldier(this);
    }
    setArmy(nullptr);
    getMapLayer()->delSoldier(this);
    clear();
    CBaseGameUnit::removedFromWorld();
    release();
}

void CSoldier::onAdded()
{
    CBaseGameUnit::onAdded();
    for (int id : kSoldierMessages) {
        addListenMessage(id);
    }
}

void CSoldier::onRemoved()
{
    // If clear() ran earlier the machine is null and no exit is run, so a state is not left twice
    // on this path.
    if (machine != nullptr && machine->getCurState() != nullptr) {
        machine->getCurState()->onExit(machine);
    }
    CBaseGameUnit::onRemoved();
    clear();
}

void CSoldier::clear()
{
    // The skills go first, while the view, the machine and the army are still there for whatever
    // their removal reaches.
    removeAllSkill();
    view.reset();
    if (machine != nullptr) {
        // A state may be removing its own unit: the machine and its states
        // live on until the pool drains.
        machine->autorelease();
        machine = nullptr;
    }
    setArmy(nullptr);
}

void CSoldier::handleMessage(CBaseMessage* message)
{
    if (machine != nullptr) {
        machine->onMessage(message);
    }
}

void CSoldier::syncUpdate(double step)
{
    // Any one of the three pauses holds the whole step, so the lifetime of a timed copy stands
    // still as well.
    if (getMapLayer()->getSwitches().pauseSoldier || BattleControl::getInstance()->isPauseSoldierLogic() ||
        CBattleDataManager::sharedBattleDataManager()->isPause()) {
        return;
    }
    if (machine != nullptr) {
        machine->syncUpdate();
    }
    // Follows the state machine so that the view gets the position and heading of this step's
    // walk.
    updateDirection();
    // The unit's skills and states age with its step: a timed state runs out.
    syncSkillUpdate(step);
    if (lifetime > 0) {
        // Counts milliseconds while the step is in seconds: 500 left and a step of 0.25 leave 250,
        // the next step 0, and the unit dies in that step. The cast drops fractions, so less than
        // a millisecond left counts as run out.
        lifetime = static_cast<int>(lifetime - step * 1000);
        if (lifetime < 0) {
            lifetime = 0;
        }
        if (lifetime == 0) {
            // death() zeroes the field alone; this call also brings the view's number to 0.
            setCurSoldier(0);
            death();
            // 0 would mean an unlimited lifetime; -1 marks it as run out and keeps this block from
            // running again.
            lifetime = -1;
        }
    }
    checkDenseFog();
    updateMoraleEffect(step);
    if (battle::BattleDebugFlag::getInstance()->m_bLogBattle) {
        traceUpdate();
    }
}

void CSoldier::updateMoraleEffect(double step)
{
    if (!view) {
        return;
    }
    CBattlePlayer* owner = getOwner();
    const bool found = owner != nullptr && !owner->getSynthesizeRows().empty();
    // The view is asked to show or hide the effect on a change alone, while its animation advances
    // at every step.
    if (found != moraleShown) {
        moraleShown = found;
        view->showMoraleEffect(found);
    }
    view->updateMoraleEffect(step);
}

void CSoldier::playShiQiIncAnim()
{
    if (view) {
        view->playMoraleRise();
    }
}

// The getters below share this formula; the member pointers choose the skill sum, the owner's
// value and the bonus column that belong to one combat value.
double CSoldier::combatValue(double (CSkillOwner::*skill)() const, double (CBattlePlayer::*value)(),
                             int SynthesizeGeneralCityDef::*bonus) const
{
    const double skills = (this->*skill)();
    CBattlePlayer* owner = getOwner();
    if (owner == nullptr) {
        return skills;
    }
    // Each further synthesize city of the owner counts half as much as the
    // one before; for units the weights stay fractions (in single precision).
    float total = 0;
    float weight = 1.0f;
    // The order of the rows counts, since the first has full weight: bonuses of 20 then 10 give
    // 25, but 10 then 20 give 20.
    for (const SynthesizeGeneralCityDef* def : owner->getSynthesizeRows()) {
        total += static_cast<float>(def->*bonus) * weight;
        weight *= 0.5f;
    }
    // The bonus is a percentage on skills and owner's value together: skills 10, owner 90 and a
    // total of 25 give 100 * 1.25 = 125.
    return (skills + (owner->*value)()) * (1 + total / 100.0);
}

double CSoldier::getAttack()
{
    return combatValue(&CSkillOwner::getSkillAttack, &CBattlePlayer::getAttack, &SynthesizeGeneralCityDef::Attack);
}
double CSoldier::getDefence()
{
    return combatValue(&CSkillOwner::getSkillDefence, &CBattlePlayer::getDefence, &SynthesizeGeneralCityDef::Defence);
}
double CSoldier::getConscribe()
{
    return combatValue(&CSkillOwner::getSkillConscribe, &CBattlePlayer::getConscribe,
                       &SynthesizeGeneralCityDef::Conscribe);
}
double CSoldier::getWalkSpeed()
{
    return combatValue(&CSkillOwner::getSkillWalkSpeed, &CBattlePlayer::getWalkSpeed,
                       &SynthesizeGeneralCityDef::WalkSpeed);
}
double CSoldier::getCrit()
{
    return combatValue(&CSkillOwner::getSkillCrit, &CBattlePlayer::getCrit, &SynthesizeGeneralCityDef::Crit);
}
double CSoldier::getAntiCrit()
{
    return combatValue(&CSkillOwner::getSkillAntiCrit, &CBattlePlayer::getAntiCrit,
                       &SynthesizeGeneralCityDef::AntiCrit);
}
double CSoldier::getHit()
{
    return combatValue(&CSkillOwner::getSkillHit, &CBattlePlayer::getHit, &SynthesizeGeneralCityDef::Hit);
}
double CSoldier::getEvade()
{
    return combatValue(&CSkillOwner::getSkillEvade, &CBattlePlayer::getEvade, &SynthesizeGeneralCityDef::Evade);
}

double CSoldier::getWalkSpeedByFrame()
{
    return stepLengthAt(getWalkSpeed());
}

double CSoldier::stepLengthAt(double walkSpeed)
{
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogMove;
    // The conversion is repeated when the walk speed differs from the last one seen. The cached
    // speed starts at 0, so the first speed above 0 is worked out.
    if (walkSpeed != cachedWalkSpeed) {
        cachedWalkSpeed = walkSpeed;
        stepSpeed = HarmNumeral::calcWalkSpeed(getOwnerLevel(), walkSpeed);
        // Tells walk() that the stored velocity no longer has the right length.
        speedChanged = true;
        if (trace) {
            traceStepSpeed(true, walkSpeed);
        }
    }
    if (trace) {
        traceStepSpeed(false, walkSpeed);
    }
    // The skills' flat value is added outside the cache and so counts at every reading: a step
    // speed of 60, a flat 20 and 0.05 seconds give a length of 4.
    return (stepSpeed + getSkillWalkSpeedValue()) * CSyncManager::sharedSyncManager()->getLogicElapsed();
}

std::optional<double> CSoldier::walk(double x, double y)
{
    if (!isCanWalk()) {
        return std::nullopt;
    }
    // Nothing below changes the combat values, so one reading of the walk
    // speed (a walk over the owner's cities) serves the whole step.
    const double walkSpeed = getWalkSpeed();
    // Returns before heading or position change, so a unit slowed to nothing keeps both.
    if (walkSpeed <= 0) {
        return std::nullopt;
    }
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogMove;
    if (trace) {
        traceWalkTowards(x, y);
    }
    // A unit at rest gets a unit heading first, so that its very first step
    // heads for the target too. The step length stays between walks and is
    // set again only when the walk speed changed.
    if (velocity.x == 0 && velocity.y == 0) {
        velocity = CVector2D(1, 0);
        speedChanged = true;
    }
    // Turns the heading before the overshoot test, so a unit within one step of the point still
    // comes to face it.
    velocity.setRotation(battle::math::atan2(y - getYPos(), x - getXPos()));
    if (trace) {
        traceHeading();
    }
    if (speedChanged) {
        velocity.setLength(stepLengthAt(walkSpeed));
        speedChanged = false;
    }
    // May find a new speed and set speedChanged again; the velocity then gets its new length in
    // the next walk().
    const double length = stepLengthAt(walkSpeed);
    const double distance = CollisionUtils::distance(getXPos(), getYPos(), x, y);
    // With a length of 4 and a distance of 3 the unit stays where it is, and the caller learns
    // from the returned length that the point is within reach. At a distance of exactly 4 it still
    // moves.
    if (length > distance) {
        return length;
    }
    setXPos(getXPos() + velocity.x);
    setYPos(getYPos() + velocity.y);
    if (view) {
        view->moveTorch();
    }
    if (trace) {
        traceWalkEnd(walkSpeed, length, distance);
    }
    return length;
}

void CSoldier::playWalkAnim()
{
    if (view) {
        view->playRunAnim();
    }
    updateDirection();
}

void CSoldier::playDeathAnim()
{
    if (view) {
        view->playDeathAnim();
    }
    updateDirection();
}

void CSoldier::playAttackAnim()
{
    if (view) {
        view->playAttackAnim(static_cast<float>(getAttackInterval()));
    }
    updateDirection();
}

void CSoldier::stopAnim()
{
    if (view) {
        view->stopAnim();
    }
}

void CSoldier::updateDirection()
{
    // A unit at rest, or one heading straight up or down, has x = 0 and faces as one going right.
    facing = velocity.x < 0 ? 1.0f : -1.0f;
    if (view) {
        view->setPosition(static_cast<float>(getXPos()), static_cast<float>(getYPos()));
        view->setFacing(facing);
    }
}

void CSoldier::setCurSoldier(double soldiers)
{
    // Negative counts become 0, while the log line below reports the value as it was passed in.
    curSoldiers = soldiers >= 0 ? soldiers : 0;
    if (view) {
        // The number shown is cut to a whole: 1.9 shows 1, and 0.9 shows 0, which agrees with
        // isDeath().
        view->setSoldiers(static_cast<unsigned int>(curSoldiers), 1.0f);
    }
    if (battle::BattleDebugFlag::getInstance()->m_bLogSoldierState) {
        battle::BattleDebugFlag::SyncLog("String - soldier-set-soldiers : soldier(%u) set count(%.10f)", serialId,
                                         soldiers);
    }
}

void CSoldier::death()
{
    curSoldiers = 0;
    // A timed copy killed in a fight is dying when its lifetime runs out:
    // entering again would restart the sequence and tell the death twice.
    const CState* current = machine != nullptr ? machine->getCurState() : nullptr;
    // States are told apart by name. A unit that has entered no state yet may still go straight
    // into the death state.
    if (machine != nullptr && (current == nullptr || std::strcmp(current->getName(), DeathStateName) != 0)) {
        machine->enterState(DeathStateName);
    }
}

void CSoldier::addSkill(CSkill* skill)
{
    // A timed copy keeps the skills it was made with.
    if (lifetime > 0) {
        return;
    }
    CSkillStateOwner::addSkill(skill);
}

void CSoldier::setArmy(CArmy* next)
{
    // Retaining before releasing matters when both are the same army: the other order could free
    // it in between.
    if (next != nullptr) {
        next->retain();
    }
    if (army != nullptr) {
        army->release();
    }
    army = next;
}

int CSoldier::getTeam() const
{
    // A unit without an owner reports team 0, and level 0 below.
    return getOwner() != nullptr ? getOwner()->getTeam() : 0;
}

int CSoldier::getOwnerLevel() const
{
    return getOwner() != nullptr ? getOwner()->getLevel() : 0;
}

CCity* CSoldier::luaGetFromCity() const
{
    return army != nullptr ? army->getFromCity() : nullptr;
}

CCity* CSoldier::getLatelyEnemyCity() const
{
    const CBattlePlayer* owner = getOwner();
    for (CCity* city : getMapLayer()->getCitys()) {
        const CBattlePlayer* holder = city->getOwner();
        // Cities without a holder are passed over, and so are those of the owner and its team; a
        // unit without an owner takes the first city that anyone holds.
        if (holder != nullptr && holder != owner && (owner == nullptr || holder->getTeam() != owner->getTeam())) {
            return city;
        }
    }
    return nullptr;
}

CCity* CSoldier::luaGetToCity() const
{
    return army != nullptr ? army->getToCity() : nullptr;
}

// The walk speed cache and the display flag moraleShown are not written.
void CSoldier::writeState(CStateWriter& writer) const
{
    CBaseGameUnit::writeState(writer);
    writer.field("serial", serialId);
    writer.field("soldiers", curSoldiers);
    writer.field("active", active);
    writer.field("vx", velocity.x);
    writer.field("vy", velocity.y);
    writer.field("facing", facing);
    writeSkillState(writer);
    writer.field("pathIdx", walkPathIdx);
    writer.field("lifetime", lifetime);
    // The last target and the run of hits belong to the state because they decide later harm: in a
    // fight of three bouts the first hit takes a third of the weaker side's strength, the second
    // half and the third all of what is left then.
    writer.field("lastCity", lastAttackedCity);
    writer.field("lastSoldier", lastAttackedSoldier);
    writer.field("hits", hitsOnTarget);
}
