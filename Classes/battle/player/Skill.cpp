/*
 * Runs one plain skill from its record to its effect. A trigger comes from an event matched
 * against the point text, from being attached, or from the skill's own timer when the point is a
 * number. All of these meet in checkTrigger, which starts the cooldown and either executes at once
 * or leaves a cast pending. syncSkillUpdate, called once per logic step, moves the cooldown, the
 * timer and the pending cast. Times are kept in milliseconds, while the step length and the timer
 * use seconds.
 */
#include "battle/player/Skill.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleText.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/BattlePlayer.h"
#include "battle/timer/GameTimer.h"
#include "cocoa/VLKeepAlive.h"
#include "pb/battle_mode.pb.h"
#include "pb/skill.pb.h"
#include "platform/VLCommon.h"

namespace {

constexpr int kBossAttackType = 10000;
// A computer side's skills in a story battle cool down this long.
constexpr double kStoryNpcCooldown = 50000;

double stepMilliseconds()
{
    return CSyncManager::sharedSyncManager()->getLogicElapsed() * 1000;
}

// The set-up's: a side's skills are made before its battle's map.
int battleMode()
{
    return CBattleDataManager::sharedBattleDataManager()->getBattleMode();
}

}  // namespace

// The retain keeps the timer beyond the current autorelease pool; the destructor's release pairs
// with it.
CSkill::CSkill() : timer(CGameTimer::create())
{
    timer->retain();
}

CSkill::~CSkill()
{
    vela::VLLog("skill is delete ID:%d", static_cast<int>(skillId));
    releaseTriggerSource();
    if (data != nullptr) {
        data->release();
    }
    timer->release();
}

bool CSkill::init(const pb::SkillDef* skill)
{
    if (skill == nullptr) {
        return false;
    }
    record = skill;
    skillId = static_cast<unsigned int>(skill->skillid());
    resource = skill->resource();
    nameAnim = skill->nameanim();
    setSounds(skill->castsound(), skill->triggersound(), skill->durationsound());
    cooldown = skill->cooldown();
    noTargetExec = skill->isnotargetexec();
    secondType = skill->secondtype();
    skillLevel = skill->level();
    // A record with a trigger point takes its conditions and actions from the trigger columns and
    // gets no cast time from here; any other record uses the cast columns.
    const bool triggered = !skill->triggerpoint().empty();
    if (!triggered) {
        setCastMode(static_cast<double>(skill->casttime()));
    }
    parseTexts(skill->target(), skill->targetanims(), skill->castanim(), skill->triggeranim(), skill->durationanim(),
               triggered ? skill->triggercond() : skill->castcond(),
               triggered ? skill->triggeract() : skill->castact());
    // Only the second type 10000 takes its point from the record; all others wait for the click
    // that SideSkill::execute sends.
    point = secondType == kBossAttackType ? skill->castpoint() : "click";
    return true;
}

void CSkill::setSounds(const std::string& cast, const std::string& trigger, const std::string& duration)
{
    castSound = cast;
    triggerSound = trigger;
    durationSound = duration;
}

void CSkill::parseTexts(const std::string& target, const std::string& targetAnims, const std::string& castAnim,
                        const std::string& triggerAnimText, const std::string& durationAnim, const std::string& conds,
                        const std::string& acts)
{
    parseTargetInfoList(target, targets);
    // Has to follow the target list, which it is given to work on.
    parseTargetAnims(targetAnims, targets);
    parseAnimConfig(castAnim, triggerAnimText, durationAnim);
    parseCondInfoList(conds, condGroups);
    parseActInfoList(acts, actGroups);
}

void CSkill::parseAnimConfig(const std::string& castAnim, const std::string& triggerAnimText,
                             const std::string& durationAnim)
{
    parseAnimInfo(castAnim, castAnimName, castAnimUnder);
    parseAnimInfo(triggerAnimText, triggerAnimName, triggerAnimUnder);
    parseAnimInfo(durationAnim, durationAnimName, durationAnimUnder);
}

void CSkill::onAdded(CSkillOwner* unit)
{
    // Set before the immediate trigger, because checkTrigger tells the owner of it.
    owner = unit;
    if (point == "immediately") {
        checkTrigger(nullptr);
    }
}

void CSkill::onAdded(CBattlePlayer* player)
{
    ownerPlayer = player;
    if (player != nullptr && battleMode() == pb::STORY && player->getInfo().isnpc()) {
        // Replaces the record's value with 50 seconds, so it holds only if init has already run.
        cooldown = kStoryNpcCooldown;
    }
}

void CSkill::onRemoved(CSkillOwner* unit)
{
    // A unit that is no longer the owner cannot detach the skill from its present one.
    if (owner == unit) {
        owner = nullptr;
    }
}

void CSkill::onSkillTrigger(SkillPoint event, CSkillOwner* source)
{
    fireAt(event, source);
}

// True only when the event matches the skill's point and checkTrigger accepted it; a skill that is
// still cooling returns false.
bool CSkill::fireAt(SkillPoint event, CSkillOwner* source)
{
    return isSkillPointOf(point, event) && checkTrigger(source);
}

void CSkill::remove()
{
    if (owner != nullptr) {
        owner->removeSkill(skillId);
    }
}

void CSkill::releaseTriggerSource()
{
    if (triggerSource != nullptr) {
        triggerSource->release();
        triggerSource = nullptr;
    }
}

bool CSkill::checkTrigger(CSkillOwner* source)
{
    vela::VLLog("checkTrigger id =%d", static_cast<int>(skillId));
    // One activation at a time: cooling, a pending cast and a running execution each refuse a new
    // one without changing any state.
    if (!isSkillEnable() || cooling || castPending || executing) {
        return false;
    }
    if (battle::BattleDebugFlag::getInstance()->m_bLogSkill) {
        battle::BattleDebugFlag::SyncLog("String - trigger_skill=>begin : skill : %d frame : %d", skillId,
                                         CSyncManager::sharedSyncManager()->getFrameCount());
    }
    // The owner's callback or the execution may drop the last reference to this skill; this one
    // keeps it valid until the function returns.
    vela::VLKeepAlive alive(this);
    if (cooldown > 0) {
        // Set before the owner is told, so a trigger that comes back from that callback is
        // refused. With a cooldown of 0 the flag stays off.
        cooling = true;
    }
    if (owner != nullptr) {
        owner->onTriggerSkill(this);
    }
    triggerAnim();
    // Held until the execution ends (execSkill lets it go).
    if (source != nullptr) {
        // Retained before the old source is released, since both may be the same object.
        source->retain();
    }
    releaseTriggerSource();
    triggerSource = source;
    if (castMode) {
        CBattleDataManager::sharedBattleDataManager()->playSound(castSound.c_str());
        // The effect now waits for checkCast; the true returned below means accepted, not
        // executed.
        castPending = true;
    } else {
        execSkill();
    }
    return true;
}

// The order counts: the cooldown is settled first, so a timer trigger can pass in the very step it
// ends, and checkCast comes last, so a cast begun in this step counts its first step at once.
void CSkill::syncSkillUpdate(double dt)
{
    checkCooldown();
    const int interval = battle::parseInt(point.c_str());
    if (interval != 0) {
        if (!timer->isStart()) {
            // A point of "3000" gives a timer of 3 seconds.
            timer->start(interval / 1000.0);
        }
        if (!timer->isPause() && timer->isTick(dt)) {
            // The timer stays paused after its tick until letTimerGo is called, so one interval
            // makes one attempt.
            timer->pause();
            checkTrigger(nullptr);
        }
    }
    checkCast();
}

void CSkill::checkCooldown()
{
    if (!cooling) {
        return;
    }
    // Strictly greater, and tested before adding: with a cooldown of 1000 and steps of 500 the
    // elapsed time goes 500, 1000, 1500, and the fourth step clears the flag.
    if (cooldownElapsed > cooldown) {
        cooldownElapsed = 0;
        cooling = false;
    } else {
        cooldownElapsed += stepMilliseconds();
    }
}

void CSkill::checkCast()
{
    if (!castPending) {
        return;
    }
    if (castElapsed >= castTime) {
        // castPending is still set during the execution, so a trigger raised from inside it is
        // refused. With a cast time of 1000 and steps of 500 this runs on the third step.
        execSkill();
        castPending = false;
        castElapsed = 0;
    } else {
        castElapsed += stepMilliseconds();
    }
}

// The share still to wait: 250 of 1000 elapsed gives 0.75. It is also 1 when the skill is idle, as
// the elapsed time is then 0, so the cooling flag has to be asked as well. The last step can
// overshoot, hence the floor at 0; a zero cooldown returns early to avoid the division.
double CSkill::getCooldownProgress() const
{
    if (cooldown == 0) {
        return 0.0;
    }
    const double progress = (cooldown - cooldownElapsed) / cooldown;
    return progress < 0 ? 0.0 : progress;
}

int CSkill::getSkillTargetType() const
{
    // The list may hold null entries; the first real target answers for the whole skill, and 0
    // means there is none.
    for (const auto& target : targets) {
        if (target) {
            return target->targetType;
        }
    }
    return 0;
}

int CSkill::getSkillTargetForce() const
{
    for (const auto& target : targets) {
        if (target) {
            return target->targetForce;
        }
    }
    return 0;
}

void CSkill::setData(vela::VLObject* object)
{
    if (object != nullptr) {
        // Retained before the old object is let go, so setting the same object again does not free
        // it.
        object->retain();
    }
    if (data != nullptr) {
        data->autorelease();
    }
    data = object;
}

void CSkill::letTimerGo()
{
    if (timer->isPause()) {
        timer->continueGo();
    }
}

// Lists are appended to, so the copy must start with empty ones. Conditions, actions and targets
// are cloned, leaving nothing shared between the two skills. The owner and the trigger source are
// not carried over; the copy has to be attached on its own.
void CSkill::copySkillInto(CSkill& copy) const
{
    copy.castMode = castMode;
    copy.castElapsed = castElapsed;
    copy.castTime = castTime;
    copy.castPending = castPending;
    copy.cooldownElapsed = cooldownElapsed;
    copy.cooldown = cooldown;
    copy.cooling = cooling;
    copy.characterSkill = characterSkill;
    copy.skillId = skillId;
    copy.resource = resource;
    copy.nameAnim = nameAnim;
    copy.castAnimName = castAnimName;
    copy.castAnimUnder = castAnimUnder;
    copy.castSound = castSound;
    copy.triggerAnimName = triggerAnimName;
    copy.triggerAnimUnder = triggerAnimUnder;
    copy.triggerSound = triggerSound;
    copy.durationAnimName = durationAnimName;
    copy.durationAnimUnder = durationAnimUnder;
    copy.durationSound = durationSound;
    copy.point = point;
    for (const auto& target : targets) {
        // Null targets are copied as null, which keeps the positions in the list the same.
        copy.targets.push_back(target ? std::make_unique<SkillTarget>(*target) : nullptr);
    }
    for (const SkillConds& group : condGroups) {
        SkillConds conds;
        for (const auto& cond : group) {
            conds.push_back(std::make_unique<SkillCond>(*cond));
        }
        copy.condGroups.push_back(std::move(conds));
    }
    for (const SkillActs& group : actGroups) {
        SkillActs acts;
        for (const auto& act : group) {
            acts.push_back(std::make_unique<SkillAct>(*act));
        }
        copy.actGroups.push_back(std::move(acts));
    }
    // The timer made by the copy's constructor is released before the pointer is overwritten, or
    // it would leak. The new one carries over this skill's timer.
    copy.timer->release();
    copy.timer = static_cast<CGameTimer*>(timer->copy());
}
