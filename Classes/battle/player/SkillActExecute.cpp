/*
 * Runs one act of a skill by matching its numeric code against three small tables and two
 * switches. An act is offered first to the handlers that change the executing state or its holder,
 * then to the harm handlers, then to those that work on the target list; the first that recognises
 * the code ends the search, even when the act then has no effect. Acts that need more than one
 * step pass objects through the skill's data slot, so the act that fills it must run before the
 * one that reads it. Target kinds are found by dynamic cast, and a target of the wrong kind is
 * skipped.
 */
#include "battle/player/SkillActExecute.h"

#include "battle/BattleDataManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/SkillActTable.h"
#include "battle/player/SkillRecords.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

#include <cstdio>

namespace {

unsigned int frame()
{
    return CSyncManager::sharedSyncManager()->getFrameCount();
}

bool tracesActs()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogSkillAct;
}

// Drops the units that have left the battle's world: whoever still holds
// one, the battle no longer plays it.
void prune(vela::VLArray* list)
{
    // Either list of an execution may be missing, so null is accepted here and again when the
    // lists are merged.
    if (list == nullptr) {
        return;
    }
    // The departed units are gathered first and removed after the loop, because taking entries out
    // of the list while iterating over it would upset the iteration. The caller's own list is
    // changed, not a copy.
    vela::VLArray* gone = vela::VLArray::create();
    for (vela::VLObject* entry : *list) {
        // An entry that is not a sync processor has no removal flag to ask and stays in the list.
        auto* unit = dynamic_cast<CSyncProcessor*>(entry);
        if (unit != nullptr && unit->isRemove()) {
            gone->addObject(entry);
        }
    }
    list->removeObjectsInArray(gone);
}

// The unit a target stands for in a trace line, then the state id after
// `stateLabel` when there is one.
void traceTarget(const char* tag, CSkill* skill, vela::VLObject* target, const char* stateLabel = nullptr,
                 int stateId = 0)
{
    if (!tracesActs()) {
        return;
    }
    // Stays empty without a label, so the same format strings serve both kinds of line. The label
    // brings its own spacing, and text beyond 63 characters is cut.
    char state[64] = "";
    if (stateLabel != nullptr) {
        std::snprintf(state, sizeof state, "%s%d", stateLabel, stateId);
    }
    if (auto* city = dynamic_cast<CCity*>(target)) {
        battle::BattleDebugFlag::SyncLog("String - %s : skill : %d frame : %d city : %d%s", tag, skill->getSkillId(),
                                         frame(), city->getMapCityId(), state);
    } else if (auto* soldier = dynamic_cast<CSoldier*>(target)) {
        battle::BattleDebugFlag::SyncLog("String - %s : skill : %d frame : %d soldier : %d%s", tag, skill->getSkillId(),
                                         frame(), soldier->getSoldierSerialId(), state);
    }
}

// A state handed out by "attach_control_state", as "copy" or "steal".
void traceHandedState(const char* how, CSkill* skill, unsigned int stateId)
{
    if (tracesActs()) {
        battle::BattleDebugFlag::SyncLog(
            "String - skill-act-attach_control_state=>%s : skill : %d stateId : %d frame : %d", how,
            skill->getSkillId(), stateId, frame());
    }
}

using StateFlagSetter = void (CSkillState::*)(bool);

// One act that sets a fixed boolean on the executing state: the code to match, the setter to call
// and the value to pass. The act's parameters are not read.
struct StateFlagAct {
    int code;
    StateFlagSetter setter;
    bool value;
};

// The value differs by row and can't be told from the act's name: the attack, reinforce, send,
// walk, conscribe and fire rows pass false, while the two enemy-finding rows pass true. Check the
// setter's own sense before adding a row.
constexpr StateFlagAct kStateFlagActs[] = {
    {kActIgnoreDecreaseSoldier, &CSkillState::setIgnoreDecreaseSoldier, true},
    {kActIgnoreIncreaseSoldier, &CSkillState::setIgnoreIncreaseSoldier, true},
    {kActUnableToAttack, &CSkillState::setUnable_toattack, false},
    {kActUnableBeAttack, &CSkillState::setUnable_Beattack, false},
    {kActUnableToReinforce, &CSkillState::setUnable_Toreinforce, false},
    {kActUnableBeReinforce, &CSkillState::setUnable_Bereinforce, false},
    {kActUnableSendtroops, &CSkillState::setUnable_Sendtroops, false},
    {kActUnableWalk, &CSkillState::setUnable_Walk, false},
    {kActUnableConscribe, &CSkillState::setUnable_Constribe, false},
    {kActUnableFire, &CSkillState::setUnable_Fire, false},
    {kActUnableFindEnemy, &CSkillState::setUnable_FindEnemy, true},
    {kActUnableBeEnemyFind, &CSkillState::setUnable_BeEnemyFind, true},
};

// The attribute attachments: a value and a percent each.
struct AttachmentAct {
    int code;
    void (*attach)(CSkill*, double, double);
};

constexpr AttachmentAct kAttachmentActs[] = {
    {kActAttachAttackInterval, &CSkillActExecute::attachAttackInteval},
    {kActAttachWalkspeed, &CSkillActExecute::attachWalkspeed},
    {kActAttachWalkspeedValue, &CSkillActExecute::attachWalkspeedValue},
    {kActAttachAttack, &CSkillActExecute::attachAttack},
    {kActAttachDefence, &CSkillActExecute::attachDefence},
    {kActAttachConscribe, &CSkillActExecute::attachConscribe},
    {kActAttachConscribeSpeed, &CSkillActExecute::attachConscribeSpeed},
    {kActAttachCrit, &CSkillActExecute::attachCrit},
    {kActAttachAnticrit, &CSkillActExecute::attachAnticrit},
    {kActAttachEvade, &CSkillActExecute::attachEvade},
    {kActAttachHit, &CSkillActExecute::attachHit},
};

// The rate attachments, with what their parameter is divided by (the rates
// are written in percent, the crit multiple as it stands).
struct RateAct {
    int code;
    void (*attach)(CSkill*, double);
    double divisor;
};

// A parameter of 25 for a rate reaches its function as 0.25, while a crit multiple of 1.5 arrives
// as 1.5.
constexpr RateAct kRateActs[] = {
    {kActAttachCritRate, &CSkillActExecute::attach_Crit_Rate, 100},
    {kActAttachAntiCritRate, &CSkillActExecute::attach_Anti_Crit_Rate, 100},
    {kActAttachHitRate, &CSkillActExecute::attach_Hit_Rate, 100},
    {kActAttachEvadeRate, &CSkillActExecute::attach_Evade_Rate, 100},
    {kActAttachCritMultiples, &CSkillActExecute::attach_Crit_Multiples, 1},
};

}  // namespace

// Rejected acts return before pruning, so they leave both lists untouched. After that the order is
// fixed: prune, merge, then dispatch, so no handler receives a unit already marked as removed.
void CSkillActExecute::execute(SkillAct* act, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                               double duration)
{
    if (act == nullptr || skill == nullptr || act->code < 0) {
        return;
    }
    prune(primary);
    prune(secondary);
    // Built even when both lists are null, so handlers taking the merged list can loop over it
    // without a null test. The harm handlers also get the two separate lists, which may still be
    // null.
    vela::VLArray* merged = vela::VLArray::create();
    if (primary != nullptr) {
        merged->addObjectsFromArray(primary);
    }
    if (secondary != nullptr) {
        merged->addObjectsFromArray(secondary);
    }
    // An act can take the executing state off its holder, for example by removing states by id.
    // This hold keeps the skill valid until the handlers have finished with it.
    vela::VLKeepAlive alive(skill);
    if (runStateAct(act, skill) || runHarmAct(act, skill, primary, secondary, merged)) {
        return;
    }
    runTransferAct(act, skill, merged, duration);
}

// Returns true when the code belongs here, whether or not anything was set. A plain skill or a
// wrong parameter count therefore still ends the dispatch instead of passing the act on to the
// harm and transfer handlers.
bool CSkillActExecute::runStateAct(SkillAct* act, CSkill* skill)
{
    // Null for a plain skill. The flag rows and several cases below then do nothing, but the
    // silence case still works because it needs only an owner.
    auto* state = dynamic_cast<CSkillState*>(skill);
    for (const StateFlagAct& flag : kStateFlagActs) {
        if (flag.code == act->code) {
            if (state != nullptr) {
                (state->*flag.setter)(flag.value);
            }
            return true;
        }
    }
    for (const AttachmentAct& row : kAttachmentActs) {
        if (row.code == act->code) {
            // Parameters beyond the second are ignored here; with fewer than two nothing is
            // attached.
            if (act->paramCount() >= 2) {
                row.attach(skill, act->realParam(0), act->realParam(1));
            }
            return true;
        }
    }
    for (const RateAct& row : kRateActs) {
        if (row.code == act->code) {
            if (act->paramCount() >= 1) {
                row.attach(skill, act->realParam(0) / row.divisor);
            }
            return true;
        }
    }
    switch (act->code) {
    case kActIncBulletHarm:
    case kActIncCityMaxSoldiers:
        // Unlike the table rows above, these two acts demand exactly two parameters: the flat
        // amount first, then the rate, both read as integers and passed on undivided.
        if (state != nullptr && act->paramCount() == 2) {
            const bool bullet = act->code == kActIncBulletHarm;
            (state->*(bullet ? &CSkillState::setAttachBulletHarm : &CSkillState::setExtraMaxSoldiers))(
                act->intParam(0));
            (state->*(bullet ? &CSkillState::setAttachBulletHarmRate : &CSkillState::setExtraMaxSoldiersRate))(
                act->intParam(1));
        }
        return true;
    case kActSilence:
        // Acts on the unit carrying the skill, not on the selected targets.
        if (skill->getOwner() != nullptr) {
            skill->getOwner()->setSilence(true);
        }
        return true;
    case kActImmunityState:
        if (auto* holder = dynamic_cast<CSkillStateOwner*>(skill->getOwner());
            holder != nullptr && state != nullptr && act->paramCount() >= 1) {
            // Only 0 and 1 have a meaning; another type sets neither flag, yet the act still
            // counts as handled.
            const int type = act->intParam(0);
            if (type == 0) {
                holder->setIsUnableAddGState(true);
            } else if (type == 1) {
                holder->setIsUnableAddDState(true);
            }
        }
        return true;
    case kActResetStateDuration:
        execResetDuration(skill);
        return true;
    default:
        return false;
    }
}

// The acts that work on the merged targets or move things between units. Each case only forwards;
// parameter counts are checked in the handlers that need them.
bool CSkillActExecute::runTransferAct(SkillAct* act, CSkill* skill, vela::VLArray* merged, double duration)
{
    switch (act->code) {
    case kActAddState:
        execAddState(act, skill, merged, duration);
        return true;
    case kActRemoveStateType:
        execDelStateType(act, skill, merged);
        return true;
    case kActRemoveStateId:
        execDelStateID(act, skill, merged);
        return true;
    case kActDecreaseSoldier:
    case kActIncreaseSoldier:
        increaseOrDecreaseSoldiers(act, skill, merged);
        return true;
    case kActAttachControlState:
        attachControlState(skill, merged);
        return true;
    case kActStealState:
        execStealState(act, skill, merged);
        return true;
    case kActCopyState:
        execCopyState(act, skill, merged);
        return true;
    case kActChangeMaxSoldiers:
        execChangeMaxSoldiers(act, merged);
        return true;
    case kActControlSoldier:
        controlSoldier(act, skill, merged);
        return true;
    case kActControlSoldierGoto:
        // Needs the array of captured soldiers that the control act stored in the data slot. If
        // that act captured nobody, the slot may hold no array and nothing is sent.
        if (auto* captured = dynamic_cast<vela::VLArray*>(skill->getData())) {
            execControlSoldierGoto(skill, merged, captured);
        }
        return true;
    case kActExtraReinforceSoldier:
        execExtra_Reinforce(act, skill);
        return true;
    case kActReplaceCityOwner:
        replaceCityOwner(act, skill, merged);
        return true;
    case kActChangeControlSoldierOwner:
        changeControlSoldierOwner(act, skill, merged);
        return true;
    case kActCreateCloneSoldier:
        execCreateClone(act, skill, merged);
        return true;
    case kActCloneSoldier:
        execCloneSoldier(act, skill, merged);
        return true;
    default:
        return false;
    }
}

// Gives one state to each target able to hold states. Parameters are the state id and a time in
// milliseconds; any other count does nothing.
void CSkillActExecute::execAddState(SkillAct* act, CSkill* skill, vela::VLArray* targets, double duration)
{
    if (act->paramCount() != 2) {
        return;
    }
    const auto id = static_cast<unsigned int>(act->intParam(0));
    const int time = act->intParam(1);
    // A time of -2 stands for the caller's duration: with a duration of 3000, a parameter of -2
    // gives 3000 while 5000 stays 5000. Other negative values are passed on unchanged.
    const double given = time == -2 ? duration : static_cast<double>(time);
    for (unsigned int i = 0, count = targets->count(); i < count; ++i) {
        vela::VLObject* target = targets->objectAtIndex(i);
        if (auto* owner = dynamic_cast<CSkillStateOwner*>(target)) {
            owner->addSkillState(id, given, skill);
            traceTarget("skill-act-add_state", skill, target, " stateId : ", static_cast<int>(id));
        }
    }
}

// Removes states matching a pair of type numbers from each target. The trace line is written for
// every state owner visited, so it doesn't prove that a state was removed.
void CSkillActExecute::execDelStateType(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    if (act->paramCount() != 2) {
        return;
    }
    for (unsigned int i = 0, count = targets->count(); i < count; ++i) {
        vela::VLObject* target = targets->objectAtIndex(i);
        if (auto* owner = dynamic_cast<CSkillStateOwner*>(target)) {
            owner->removeSkillStateByType(static_cast<unsigned int>(act->intParam(0)),
                                          static_cast<unsigned int>(act->intParam(1)));
            traceTarget("skill-act-del_state", skill, target);
        }
    }
}

void CSkillActExecute::execDelStateID(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    if (act->paramCount() != 1) {
        return;
    }
    const auto id = static_cast<unsigned int>(act->intParam(0));
    for (unsigned int i = 0, count = targets->count(); i < count; ++i) {
        vela::VLObject* target = targets->objectAtIndex(i);
        auto* owner = dynamic_cast<CSkillStateOwner*>(target);
        // Asking first means the trace line appears only for targets that really held the state.
        if (owner != nullptr && owner->isHasSkillState(id)) {
            owner->removeSkillStateById(id, false);
            traceTarget("skill-act-del_specify_state", skill, target, " del state : ", static_cast<int>(id));
        }
    }
}

// Makes one random draw per soldier and collects the winners in the skill's data slot, where the
// goto act later finds them. Ownership is not changed here.
void CSkillActExecute::controlSoldier(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    for (vela::VLObject* target : *targets) {
        auto* soldier = dynamic_cast<CSoldier*>(target);
        if (soldier == nullptr) {
            continue;
        }
        // Checked only once a soldier is met, so a list without soldiers returns silently, and a
        // wrong count is logged once and consumes no random draw.
        if (act->paramCount() != 1) {
            vela::VLLog("control_soldier --- ??? NULL or  over value count 1s");
            return;
        }
        const double chance = act->realParam(0) / 100;
        // The parameter is a percentage: 25 gives a chance of 0.25, so a draw of 0.25 captures and
        // 0.3 skips. Other target kinds take no draw; changing that would shift every later draw
        // of the battle.
        if (CBattleDataManager::sharedBattleDataManager()->randomNumber(3) > chance) {
            continue;
        }
        auto* captured = dynamic_cast<vela::VLArray*>(skill->getData());
        // The array is created at the first capture and reused afterwards, so captures from an
        // earlier act of the same skill accumulate. An object of another type in the slot is
        // replaced.
        if (captured == nullptr) {
            captured = vela::VLArray::create();
            skill->setData(captured);
        }
        captured->addObject(soldier);
        if (tracesActs()) {
            battle::BattleDebugFlag::SyncLog("String - skill-act-control_soldier : skill : %d frame : %d soldier : %d",
                                             skill->getSkillId(), frame(), soldier->getSoldierSerialId());
        }
    }
}

// Hands the contents of the data slot to every target. An integer is a state id to be added
// afresh; a state object is duplicated for each target. Items of other kinds are passed over.
void CSkillActExecute::attachControlState(CSkill* skill, vela::VLArray* targets)
{
    auto* items = dynamic_cast<vela::VLArray*>(skill->getData());
    if (items == nullptr) {
        return;
    }
    // Adding states or skills can run code that replaces the slot, and the slot is cleared at the
    // end, so the array is held until this function returns.
    vela::VLKeepAlive alive(items);
    for (vela::VLObject* target : *targets) {
        for (vela::VLObject* item : *items) {
            if (auto* id = dynamic_cast<vela::VLInteger*>(item)) {
                if (auto* owner = dynamic_cast<CSkillStateOwner*>(target)) {
                    // A fresh state is added with time 0 and no source skill, so it isn't tied to
                    // the skill handing it out.
                    owner->addSkillState(static_cast<unsigned int>(id->getValue()), 0, nullptr);
                    traceHandedState("copy", skill, static_cast<unsigned int>(id->getValue()));
                }
            } else if (auto* state = dynamic_cast<CSkillState*>(item)) {
                // Each target needs its own copy, since a skill has a single owner. With two
                // targets and three stored states, six copies are made.
                auto* copy = static_cast<CSkillState*>(state->copy());
                if (auto* owner = dynamic_cast<CSkillOwner*>(target)) {
                    owner->addSkill(copy);
                    traceHandedState("steal", skill, copy->getSkillId());
                    // When the owner's list contains the copy, the owner has taken over the
                    // reference and it must not be released here. If the target can't own skills
                    // or didn't keep the copy, control falls through to the release, which
                    // prevents a leak.
                    if (owner->getSkills()->has(copy)) {
                        continue;
                    }
                }
                copy->release();
            }
        }
    }
    // Emptied only after all targets are served, so each gets the full set; a later act then finds
    // the slot clear and can't hand out the same items twice.
    items->removeAllObjects();
    skill->setData(nullptr);
}

// Gives each targeted city to the holder's player when the first parameter is 0, and leaves it
// without an owner when it is anything else.
void CSkillActExecute::replaceCityOwner(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    if (act->paramCount() < 1) {
        return;
    }
    CSkillOwner* holder = skill->getOwner();
    // Null also results when the skill has no holder, so parameter 0 then clears the owner too.
    CBattlePlayer* receiver = act->intParam(0) != 0 || holder == nullptr ? nullptr : holder->getOwner();
    for (vela::VLObject* target : *targets) {
        if (auto* city = dynamic_cast<CCity*>(target)) {
            // The owner is set before the change is announced, so that the handler finds the new
            // one in place.
            city->luaSetOwner(receiver);
            city->onOwnerPlayerChange();
        }
    }
}

// Applies the same receiver rule as for cities to the soldiers in the target list. It doesn't read
// the captured array in the data slot.
void CSkillActExecute::changeControlSoldierOwner(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    if (act->paramCount() < 1) {
        return;
    }
    CSkillOwner* holder = skill->getOwner();
    CBattlePlayer* receiver = act->intParam(0) != 0 || holder == nullptr ? nullptr : holder->getOwner();
    for (vela::VLObject* target : *targets) {
        if (auto* soldier = dynamic_cast<CSoldier*>(target)) {
            soldier->setOwner(receiver);
            // A soldier may have no army. When it has one, the army follows its soldier, so the
            // two don't name different players; several targets from one army just repeat the same
            // assignment.
            if (soldier->getArmy() != nullptr) {
                soldier->getArmy()->setArmyOwner(receiver);
            }
            soldier->setNumColor();
            soldier->showOwnersCount();
            // Passes the soldier its own current count, so the call is made for the setter's other
            // effects. It comes after the owner change, like the two display calls before it.
            soldier->setCurSoldier(soldier->getCurSoldiers());
        }
    }
}
