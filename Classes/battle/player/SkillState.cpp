/*
 * Builds a skill state from its table record, runs it step by step until its time or its harm
 * absorption is used up, and manages the states a unit carries. A state does nothing in its first
 * update but mark itself started; from the second on, the base skill runs and then the end
 * conditions are tested. The owner's methods find states by walking the unit's skill list and
 * casting, so plain skills in that list are passed over. Time comes from the shared sync manager
 * and the resist draw from the shared battle data manager.
 */
#include "battle/player/SkillState.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/SkillPresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/BattlePlayer.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "pb/skill.pb.h"

bool CSkillState::initBySkillState(const pb::SkillStateDef* record, double time)
{
    if (record == nullptr) {
        return false;
    }
    setSkillId(static_cast<unsigned int>(record->skillstateid()));
    // Milliseconds in both cases. A time of exactly 0 selects the record's value, so a caller
    // cannot ask for a zero duration here; a negative time is kept and means no end by time.
    duration = time != 0.0 ? time : static_cast<double>(record->duration());
    canOverlap = record->iscanoverlap();
    canRemove = record->iscanremove();
    canSteal = record->iscansteal();
    stateType = record->statetype();
    setSounds(record->castsound(), record->triggersound(), record->durationsound());
    changeOwnerRemove = record->ischangeownerremove();
    setNoTargetExec(record->isnotargetexec());
    setSecondType(record->secondtype());
    // A non-empty trigger point decides which half of the record is used: trigger point,
    // conditions and acts, or cast point, conditions and acts. The two are never mixed, and the
    // cast time is read in the cast case alone.
    const bool triggered = !record->triggerpoint().empty();
    if (triggered) {
        setPoint(record->triggerpoint());
    } else {
        setCastMode(static_cast<double>(record->casttime()));
        setPoint(record->castpoint());
    }
    parseTexts(record->target(), record->targetanims(), record->castanim(), record->triggeranim(),
               record->durationanim(), triggered ? record->triggercond() : record->castcond(),
               triggered ? record->triggeract() : record->castact());
    return true;
}

bool CSkillState::isSkillEnable()
{
    // These two points count as enabled from the moment the state exists; any other point waits
    // until the first syncSkillUpdate has set started.
    return getPoint() == "immediately" || getPoint() == "soldier_death" || started;
}

void CSkillState::onAdded(CSkillOwner* unit)
{
    // The base handler runs first because the test below compares the unit with the owner. If the
    // unit did not become the owner, no animation is shown and durationAnimShown stays false.
    CSkill::onAdded(unit);
    if (getDurationAnim().empty() || unit == nullptr || getOwner() != unit) {
        return;
    }
    SkillPresentation::current().showStateAnim(unit, getSkillId(), getDurationAnim(), isDurationAnimUnder(),
                                               getDurationSound());
    durationAnimShown = true;
}

void CSkillState::onRemoved(CSkillOwner* unit)
{
    // Hides the animation if this state showed it on this very unit. The owner is compared before
    // the base handler runs, while it is still the one the animation was shown for.
    if (durationAnimShown && unit == getOwner()) {
        SkillPresentation::current().hideStateAnim(unit, getSkillId());
        durationAnimShown = false;
    }
    CSkill::onRemoved(unit);
}

void CSkillState::syncSkillUpdate(double dt)
{
    // The first update returns before the base update and before checkOver, so that step's time is
    // not counted towards the duration.
    if (!started) {
        started = true;
        return;
    }
    // The base update may fire acts that take this state off its unit. The guard keeps the object
    // alive until the end of the method, since the owner is still read below; with no owner left,
    // the end test is skipped.
    vela::VLKeepAlive alive(this);
    CSkill::syncSkillUpdate(dt);
    if (getOwner() != nullptr) {
        checkOver();
    }
}

void CSkillState::checkOver()
{
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogSkill;
    const unsigned int frame = CSyncManager::sharedSyncManager()->getFrameCount();
    // Elapsed is in seconds and duration in milliseconds, hence the factor 1000. The test is
    // strict: with a duration of 3000, an elapsed 3.0 gives 3000 > 3000 and the state lasts one
    // more step. The clock's step length is added here, not the dt passed to syncSkillUpdate.
    elapsed += CSyncManager::sharedSyncManager()->getLogicElapsed();
    if (duration >= 0 && elapsed * 1000 > duration) {
        if (trace) {
            battle::BattleDebugFlag::SyncLog(
                "String - skill_over=>1 : skill : %d frame : %d elapsed : %.10f duration : %.10f", getSkillId(), frame,
                elapsed, duration);
        }
        remove();
        // Leaves at once so that a state that is both out of time and used up is not removed
        // twice.
        return;
    }
    // Type 0 means the state absorbs nothing. With a type set and the maximum left at 0, 0 >= 0
    // holds and the state ends at its first check.
    if (absorbHarmType != 0 && absorbedHarm >= maxAbsorbHarm) {
        if (trace) {
            battle::BattleDebugFlag::SyncLog("String - skill_over=>2 : skill : %d frame : %d", getSkillId(), frame);
        }
        remove();
    }
}

void CSkillState::onOwnerPlayerChange()
{
    if (changeOwnerRemove) {
        remove();
    }
}

vela::VLObject* CSkillState::copyWithZone(vela::VLZone*)
{
    auto* copy = new CSkillState();
    // Elapsed is copied along with duration, so the copy runs for the remaining time: 2 s into
    // 5000 ms leaves 3 s. The copy is filled field by field, so a field not named here keeps its
    // default; durationAnimShown stays false, as the copy has shown no animation.
    copy->elapsed = elapsed;
    copy->duration = duration;
    copy->canOverlap = canOverlap;
    copy->canRemove = canRemove;
    copy->canSteal = canSteal;
    copy->stateType = stateType;
    copy->absorbHarmType = absorbHarmType;
    copy->maxAbsorbHarm = maxAbsorbHarm;
    copy->attack = attack;
    copy->defence = defence;
    copy->conscribe = conscribe;
    copy->attackInterval = attackInterval;
    copy->walkSpeed = walkSpeed;
    copy->crit = crit;
    copy->antiCrit = antiCrit;
    copy->evade = evade;
    copy->hit = hit;
    copy->evadeRate = evadeRate;
    copy->critRate = critRate;
    copy->critMultiples = critMultiples;
    copy->antiCritRate = antiCritRate;
    copy->hitRate = hitRate;
    copy->canAttack = canAttack;
    copy->canBeAttacked = canBeAttacked;
    copy->canReinforce = canReinforce;
    copy->canBeReinforced = canBeReinforced;
    copy->canSendtroops = canSendtroops;
    copy->canWalk = canWalk;
    copy->started = started;
    copySkillInto(*copy);
    return copy;
}

bool CSkillStateOwner::isResisted(const CSkill* source)
{
    const CBattlePlayer* player = getOwner();
    if (player == nullptr) {
        return true;
    }
    // Every level the player has above the skill lowers the threshold by 0.05: level 30 against
    // skill level 20 gives 1.0 - 10 * 0.05 = 0.5, and a draw above 0.5 resists. A unit without a
    // player resists without a draw.
    const double threshold = 1.0 - (player->getLevel() - source->getSkillLevel()) * 0.05;
    return CBattleDataManager::sharedBattleDataManager()->randomNumber(14) > threshold;
}

void CSkillStateOwner::addSkillState(unsigned int id, double duration, CSkill* source)
{
    if (id == 0) {
        return;
    }
    const pb::SkillStateDef* record = BattleTemplates::current().getSkillState(static_cast<int>(id));
    if (record == nullptr || (immuneToType0 && record->statetype() == 0) ||
        (immuneToType1 && record->statetype() == 1)) {
        return;
    }
    // The operands' order matters: the random draw is made only when there is a source and the
    // record asks for the check. Drawing in other cases would shift the shared random sequence.
    if (source != nullptr && record->isaddcheck() && isResisted(source)) {
        if (getOwner() != nullptr) {
            SkillPresentation::current().showResist(this);
        }
        return;
    }
    bool present = false;
    // Looks at the first state with this id. If it may overlap, its elapsed time returns to 0 but
    // its old duration stays, as the new one is not applied.
    forEachContent<vela::VLObject>(getSkills(), [&](vela::VLObject* object) {
        auto* state = dynamic_cast<CSkillState*>(object);
        if (!present && state != nullptr && state->getSkillId() == id) {
            present = true;
            if (state->isCanOverlap()) {
                state->resetDurationTime();
            }
        }
    });
    if (present) {
        return;
    }
    auto* state = new CSkillState();
    // The result needs no test, since a null record is the one failure and was refused above.
    state->initBySkillState(record, duration);
    if (source != nullptr) {
        state->setFromPlayer(source->getOwnerPlayer());
    }
    addSkill(state);
    if (!getSkills()->has(state)) {
        state->release();  // refused: a timed copy takes none
    }
}

void CSkillStateOwner::removeSkillStateById(unsigned int id, bool force)
{
    CSkillState* found = nullptr;
    forEachContent<vela::VLObject>(getSkills(), [&](vela::VLObject* object) {
        auto* state = dynamic_cast<CSkillState*>(object);
        if (found == nullptr && state != nullptr && state->getSkillId() == id) {
            found = state;
        }
    });
    // Removal waits until the walk is over. Force overrides a state's canRemove flag; an absent id
    // does nothing.
    if (found != nullptr && (found->isCanRemove() || force)) {
        found->remove();
    }
}

void CSkillStateOwner::removeSkillStateByType(unsigned int type, unsigned int count)
{
    unsigned int removed = 0;
    // States that cannot be removed do not use up the count: with count 2 and three matching
    // states, the first locked, the second and third go.
    forEachContent<vela::VLObject>(getSkills(), [&](vela::VLObject* object) {
        auto* state = dynamic_cast<CSkillState*>(object);
        if ((count == 0 || removed < count) && state != nullptr && state->getStateType() == static_cast<int>(type) &&
            state->isCanRemove()) {
            state->remove();
            ++removed;
        }
    });
}

vela::VLArray* CSkillStateOwner::stealSkillStatesByType(unsigned int type, unsigned int count)
{
    vela::VLArray* stolen = vela::VLArray::create();
    forEachContent<vela::VLObject>(getSkills(), [&](vela::VLObject* object) {
        auto* state = dynamic_cast<CSkillState*>(object);
        // Tested before taking, so counts 0 and 1 both yield one state if there is a match.
        if (stolen->count() > 0 && stolen->count() >= count) {
            return;
        }
        if (state != nullptr && state->getStateType() == static_cast<int>(type)) {
            // Added to the array first, which retains the state, so it outlives its removal from
            // the unit.
            stolen->addObject(state);
            state->remove();
        }
    });
    return stolen;
}

vela::VLArray* CSkillStateOwner::copySkillStateIdsByType(unsigned int type, unsigned int count)
{
    vela::VLArray* ids = vela::VLArray::create();
    bool stopped = false;
    // Leaves the states on the unit and returns their ids as boxed integers. The walk cannot be
    // broken off, so stopped turns the remaining visits into no-ops once count ids are held.
    forEachContent<vela::VLObject>(getSkills(), [&](vela::VLObject* object) {
        if (stopped) {
            return;
        }
        auto* state = dynamic_cast<CSkillState*>(object);
        if (state != nullptr && state->getStateType() == static_cast<int>(type)) {
            ids->addObject(vela::VLInteger::create(static_cast<int>(state->getSkillId())));
        }
        stopped = ids->count() >= count;
    });
    return ids;
}

vela::VLArray* CSkillStateOwner::getSkillStateIds() const
{
    vela::VLArray* ids = vela::VLArray::create();
    forEachContent<vela::VLObject>(getSkills(), [&](vela::VLObject* object) {
        if (auto* state = dynamic_cast<CSkillState*>(object)) {
            ids->addObject(vela::VLInteger::create(static_cast<int>(state->getSkillId())));
        }
    });
    return ids;
}
