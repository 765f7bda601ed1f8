// The acts that move things between units: rate attachments, taking and
// copying states, maximum soldiers, captured units, reinforcements, clones.
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/city/ReinforceNumerla.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/SkillActExecute.h"
#include "battle/player/SkillActTable.h"
#include "battle/player/SkillRecords.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"

namespace {

// The frame count is added so that a line can be placed in the course of the battle. Nothing is
// written while the skill act log is off.
void traceFrame(const char* tag, CSkill* skill)
{
    if (battle::BattleDebugFlag::getInstance()->m_bLogSkillAct) {
        battle::BattleDebugFlag::SyncLog("String - %s : skill : %d frame : %d", tag, skill->getSkillId(),
                                         CSyncManager::sharedSyncManager()->getFrameCount());
    }
}

// The targets "steal_state" and "copy_state" take from: state owners, with
// exactly two parameters.
CSkillStateOwner* stateSource(SkillAct* act, vela::VLObject* target)
{
    // Null stands for both a wrong parameter count and a target that cannot hold states, so the
    // callers need a single check.
    return act->paramCount() == 2 ? dynamic_cast<CSkillStateOwner*>(target) : nullptr;
}

}  // namespace

// Adds to what the state already holds, unlike `attachShareOf`, which overwrites it. Running the
// act twice with a value of 5 raises the rate by 10. Skills that are not states or have no owner
// are left alone.
void CSkillActExecute::addRate(CSkill* skill, double value, StateGetter get, StateSetter set, const char* tag)
{
    auto* state = dynamic_cast<CSkillState*>(skill);
    if (state == nullptr || skill->getOwner() == nullptr) {
        return;
    }
    (state->*set)((state->*get)() + value);
    if (tag != nullptr && battle::BattleDebugFlag::getInstance()->m_bLogSkillAct) {
        battle::BattleDebugFlag::SyncLog("String - %s : %.10f", tag, value);
    }
}

void CSkillActExecute::attach_Crit_Rate(CSkill* skill, double value)
{
    addRate(skill, value, &CSkillState::getAttach_Crit_Rate, &CSkillState::setAttach_Crit_Rate, "attach_crit_rate");
}

void CSkillActExecute::attach_Anti_Crit_Rate(CSkill* skill, double value)
{
    addRate(skill, value, &CSkillState::getAttach_Anti_Crit_Rate, &CSkillState::setAttach_Anti_Crit_Rate,
            "attach_anti_crit_rate");
}

void CSkillActExecute::attach_Hit_Rate(CSkill* skill, double value)
{
    addRate(skill, value, &CSkillState::getAttach_Hit_Rate, &CSkillState::setAttach_Hit_Rate, "attach_hit_rate");
}

void CSkillActExecute::attach_Evade_Rate(CSkill* skill, double value)
{
    addRate(skill, value, &CSkillState::getAttach_Evade_Rate, &CSkillState::setAttach_Evade_Rate, "attach_evade_rate");
}

void CSkillActExecute::attach_Crit_Multiples(CSkill* skill, double value)
{
    // The null tag means that this attachment writes no trace line.
    addRate(skill, value, &CSkillState::getAttach_Crit_Multiples, &CSkillState::setAttach_Crit_Multiples, nullptr);
}

void CSkillActExecute::execStealState(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    // The skill's owner must be able to hold states itself, or nothing is taken from the targets.
    // The cast also gives null for a skill without an owner.
    if (dynamic_cast<CSkillStateOwner*>(skill->getOwner()) == nullptr) {
        return;
    }
    for (unsigned int i = 0, count = targets->count(); i < count; ++i) {
        if (CSkillStateOwner* source = stateSource(act, targets->objectAtIndex(i))) {
            // The states are taken from the source and what the call returns is handed to the
            // skill at once, source by source.
            skill->setData(source->stealSkillStatesByType(static_cast<unsigned int>(act->intParam(0)),
                                                          static_cast<unsigned int>(act->intParam(1))));
            traceFrame("skill-act-steal_state", skill);
        }
    }
}

// Unlike stealing, this asks the sources for state ids and calls `setData` once, after the loop.
// With several sources the skill receives the result of the last one, and with no usable source it
// receives null.
void CSkillActExecute::execCopyState(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    vela::VLArray* result = nullptr;
    for (unsigned int i = 0, count = targets->count(); i < count; ++i) {
        if (CSkillStateOwner* source = stateSource(act, targets->objectAtIndex(i))) {
            result = source->copySkillStateIdsByType(static_cast<unsigned int>(act->intParam(0)),
                                                     static_cast<unsigned int>(act->intParam(1)));
            traceFrame("skill-act-copy_state", skill);
        }
    }
    skill->setData(result);
}

void CSkillActExecute::execResetDuration(CSkill* skill)
{
    if (auto* state = dynamic_cast<CSkillState*>(skill)) {
        state->resetDurationTime();
    }
}

// Sets the same absolute maximum on every city and soldier unit among the targets. The present
// number of soldiers is not touched here.
void CSkillActExecute::execChangeMaxSoldiers(SkillAct* act, vela::VLArray* targets)
{
    if (act->paramCount() < 1) {
        return;
    }
    const double maximum = act->realParam(0);
    for (vela::VLObject* target : *targets) {
        if (auto* city = dynamic_cast<CCity*>(target)) {
            city->setMaxSoldiers(maximum);
        } else if (auto* soldier = dynamic_cast<CSoldier*>(target)) {
            soldier->setMaxSoldiers(maximum);
        }
    }
}

// Sends the captured units to the last target, which has to be a city. With no targets the units
// stay where they are but the captured list is still emptied; if the last target is not a city,
// the list is kept as it is.
void CSkillActExecute::execControlSoldierGoto(CSkill* skill, vela::VLArray* targets, vela::VLArray* captured)
{
    traceFrame("skill-act-control_soldier_goto=>1", skill);
    // Holds the list until the method returns, since it is still read and cleared after transfers
    // have run.
    vela::VLKeepAlive alive(captured);
    auto* destination = targets->count() > 0 ? dynamic_cast<CCity*>(targets->lastObject()) : nullptr;
    if (targets->count() > 0 && destination == nullptr) {
        return;
    }
    if (destination != nullptr) {
        for (unsigned int i = 0, count = captured->count(); i < count; ++i) {
            auto* soldier = dynamic_cast<CSoldier*>(captured->objectAtIndex(i));
            // Units that have been removed or have no army cannot be transferred and are skipped,
            // but they leave the list with the others below.
            if (soldier != nullptr && soldier->getArmy() != nullptr && !soldier->isRemove()) {
                soldier->getArmy()->transferArmy(destination, soldier);
            }
        }
    }
    captured->removeAllObjects();
}

// Works on the reinforcement its owner has in progress and does nothing without one. Parameter 0
// is a fixed number and parameter 1 a percentage of the base: a base of 200 with 50 and 10 gives
// 20 + 50 = 70 extra soldiers.
void CSkillActExecute::execExtra_Reinforce(SkillAct* act, CSkill* skill)
{
    ReinforceNumerla* reinforce = skill->getOwner() != nullptr ? skill->getOwner()->getTempReinforceNumerla() : nullptr;
    if (reinforce == nullptr || act->paramCount() < 2) {
        return;
    }
    const double extra = act->realParam(1) / 100 * reinforce->baseSoldiers + act->realParam(0);
    if (extra > 0) {
        // Added to the extra soldiers already there, so several such acts pile up. A result of 0
        // or less is dropped and never lowers them.
        reinforce->extraSoldiers += extra;
    }
}

// The holder has to be a soldier unit that belongs to a player. Each clone is made by the target's
// own army, so targets without an army are skipped.
void CSkillActExecute::execCreateClone(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    auto* holder = dynamic_cast<CSoldier*>(skill->getOwner());
    if (holder == nullptr || holder->getOwner() == nullptr || act->paramCount() < 2) {
        return;
    }
    for (vela::VLObject* target : *targets) {
        auto* soldier = dynamic_cast<CSoldier*>(target);
        if (soldier == nullptr || soldier->getArmy() == nullptr) {
            continue;
        }
        CSoldier* clone =
            soldier->getArmy()->createCloneSoldier(holder, soldier, static_cast<unsigned int>(act->intParam(0)));
        // The army may return no clone; otherwise parameter 1 sets how long the clone lasts.
        if (clone != nullptr) {
            clone->setDurationTime(act->intParam(1));
        }
    }
}

// Any kind of holder will do here as long as it has a player, who becomes the owner of the clones.
// The act needs at least one parameter, although its value is not read.
void CSkillActExecute::execCloneSoldier(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    CSkillOwner* holder = skill->getOwner();
    if (act->paramCount() == 0 || holder == nullptr || holder->getOwner() == nullptr) {
        return;
    }
    CBattlePlayer* player = holder->getOwner();
    for (vela::VLObject* target : *targets) {
        auto* soldier = dynamic_cast<CSoldier*>(target);
        if (soldier == nullptr) {
            continue;
        }
        // One new army is created for each soldier unit among the targets. The target is checked
        // first, so that no army is created for something that cannot be cloned.
        if (CArmy* army = CArmyManager::sharedArmyManager()->createArmy(player)) {
            army->cloneSoldier(player, soldier);
        }
    }
}
