// The execution of a skill: every target group resolved and filtered
// before any act runs, then the acts group by group; and what shows it.
#include "battle/BattleDataManager.h"
#include "battle/SkillPresentation.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillActExecute.h"
#include "battle/player/SkillCondCheck.h"
#include "battle/player/SkillTargetSelect.h"
#include "battle/timer/GameTimer.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"

namespace {

constexpr const char* kCastSound = "sound/battle/sound/skill.mp3";

unsigned int frame()
{
    return CSyncManager::sharedSyncManager()->getFrameCount();
}

}  // namespace

void CSkill::execSkill()
{
    // Removal from the owner releases the skill, and an act may bring that about. This reference
    // keeps the object valid for the member writes after the acts.
    vela::VLKeepAlive alive(this);
    executing = true;
    std::vector<std::unique_ptr<_SkillActParams>> pending;
    bool complete = true;
    for (size_t i = 0; i < targets.size() && complete; ++i) {
        complete = collectGroup(i, pending);
    }
    // One incomplete group cancels the whole execution: with three targets and two act groups the
    // third returns false, and the two already collected are dropped unexecuted. Random draws made
    // while filtering them are not taken back.
    if (!complete) {
        pending.clear();
    }
    if (!pending.empty()) {
        execActs(pending);
    }
    executing = false;
    // Only this execution uses the unit that triggered it.
    releaseTriggerSource();
}

// The result tells whether the skill's groups match up, not whether anything was found: false only
// when no act group belongs to this index. A group that ends without targets still returns true,
// so the next ones are tried.
bool CSkill::collectGroup(size_t index, std::vector<std::unique_ptr<_SkillActParams>>& pending)
{
    if (index >= actGroups.size()) {
        return false;
    }
    SkillTarget* target = targets[index].get();
    SkillActs& acts = actGroups[index];
    // An empty act group holds its place in the numbering and is passed over.
    if (target == nullptr || acts.empty()) {
        return true;
    }
    auto params = std::make_unique<_SkillActParams>();
    params->target = target;
    CSkillTargetSelect::selectTarget(target, this, params->primaryTargets, params->secondaryTargets, triggerSource);
    battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    if (flags->m_bLogSkillTarget) {
        battle::BattleDebugFlag::SyncLog("String - trigger_skill=>target=>count : skill : %d frame : %d count : %d",
                                         skillId, frame(), params->primaryTargets->count());
    }
    // There may be fewer condition groups than targets; the targets beyond them stay unfiltered.
    if (index < condGroups.size()) {
        filterByConditions(condGroups[index], *params);
    }
    if (flags->m_bLogSkill) {
        battle::BattleDebugFlag::SyncLog("String - trigger_skill=>cond=>succeed : skill : %d frame : %d", skillId,
                                         frame());
    }
    // With `noTargetExec` the acts are queued even when both lists are empty.
    if (params->primaryTargets->count() + params->secondaryTargets->count() > 0 || noTargetExec) {
        for (const auto& act : acts) {
            // These are borrowed pointers: `actGroups` keeps owning the acts and must stay
            // unchanged until the pending groups have run.
            params->acts.push_back(act.get());
        }
        pending.push_back(std::move(params));
    } else {
        // If every group ends here, execActs is not reached and its letTimerGo does not happen, so
        // it is done here.
        letTimerGo();
    }
    return true;
}

// Each condition works on what the ones before it left. A "rate" condition draws once per
// remaining entry: three targets and two such conditions, the first removing one, take 3 + 2 = 5
// draws. The order of the loops, primary list before secondary, therefore decides which draw an
// entry gets.
void CSkill::filterByConditions(const SkillConds& conds, _SkillActParams& params)
{
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogSkillCast;
    for (const auto& cond : conds) {
        for (vela::VLArray* list : {params.primaryTargets, params.secondaryTargets}) {
            // Failing entries are gathered apart, because the list must not shrink while it is
            // being walked.
            vela::VLArray* failures = vela::VLArray::create();
            for (vela::VLObject* entry : *list) {
                // An entry that is no CSkillOwner arrives as null: it fails the conditions that
                // look at the unit but can still pass a chance.
                if (!CSkillCondCheck::checkSkillCond(cond.get(), this, dynamic_cast<CSkillOwner*>(entry))) {
                    failures->addObject(entry);
                    if (trace) {
                        battle::BattleDebugFlag::SyncLog(
                            "String - trigger_skill=>cond=>failed : skill : %d frame : %d cond : %s", skillId, frame(),
                            cond->name.c_str());
                    }
                }
            }
            list->removeObjectsInArray(failures);
        }
    }
}

void CSkill::execActs(std::vector<std::unique_ptr<_SkillActParams>>& pending)
{
    if (battle::BattleDebugFlag::getInstance()->m_bLogSkill) {
        battle::BattleDebugFlag::SyncLog("String - skill_exec_acts : skill : %d frame : %d", skillId, frame());
    }
    // Each group is finished before the next starts, and its animations are shown before its acts
    // can change or remove the targets.
    for (const auto& params : pending) {
        for (vela::VLArray* list : {params->primaryTargets, params->secondaryTargets}) {
            for (vela::VLObject* entry : *list) {
                addTargetAnim(dynamic_cast<CSkillOwner*>(entry), params->target->animName, params->target->isAnimUnder);
            }
        }
        for (SkillAct* act : params->acts) {
            CSkillActExecute::execute(act, this, params->primaryTargets, params->secondaryTargets, 0.0);
        }
    }
    // Destroying the groups gives back their target lists. The timer call and the sound then come
    // once per execution, not once per group.
    pending.clear();
    letTimerGo();
    CBattleDataManager::sharedBattleDataManager()->playSound(triggerSound.c_str());
}

void CSkill::triggerAnim()
{
    if (characterSkill) {
        addCharacterNameAnim(nameAnim);
    } else {
        addGeneralNameAnim(nameAnim);
    }
    // A cast and an ordinary trigger have their own animation and layer; either is shown on the
    // owner.
    if (castMode) {
        addSkillTriggerAnim(castAnimName, castAnimUnder);
    } else {
        addSkillTriggerAnim(triggerAnimName, triggerAnimUnder);
    }
}

// The character's form of the name shows no picture: only its sound.
void CSkill::addCharacterNameAnim(const std::string& name)
{
    if (!name.empty()) {
        CBattleDataManager::sharedBattleDataManager()->playSound(kCastSound);
    }
}

void CSkill::addSkillTriggerAnim(const std::string& name, bool under)
{
    addTargetAnim(owner, name, under);
}

void CSkill::addGeneralNameAnim(const std::string& name)
{
    if (name.empty()) {
        return;
    }
    // The part before the slash names the picture's folder: "a/b" gives
    // "Common/general/a/avatar.png", and so does plain "a".
    const std::string::size_type slash = name.find('/');
    const std::string folder = slash == std::string::npos ? name : name.substr(0, slash);
    // An owner's cast is heard only where the player sees the owner.
    if (owner != nullptr) {
        SkillPresentation::current().showGeneralNameAnim(owner, "Common/general/" + folder + "/avatar.png", kCastSound);
    } else {
        CBattleDataManager::sharedBattleDataManager()->playSound(kCastSound);
    }
}

void CSkill::addTargetAnim(CSkillOwner* unit, const std::string& name, bool under)
{
    // Callers pass the result of a dynamic_cast and names that may be unset, so null and empty
    // simply show nothing.
    if (!name.empty() && unit != nullptr) {
        SkillPresentation::current().showUnitAnim(unit, name, under);
    }
}
