/*
 * Hides whether the skill is a plain CSkill or an AngerSkill: at most one of the two pointers is
 * set, and each query asks the plain one first, then the anger one, then falls back to 0 or false.
 * A cast runs through beginDelay, then advanceDelay once per logic step until it returns true,
 * then execute. The skill's own clock is separate and moves in update. The holder drives all of
 * these calls.
 */
#include "battle/player/SideSkill.h"

#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/player/AngerSkill.h"
#include "battle/player/Skill.h"
#include "battle/player/SkillCastShow.h"
#include "pb/skill.pb.h"

SideSkill::~SideSkill()
{
    if (skill != nullptr) {
        skill->release();
    }
    if (angerSkill != nullptr) {
        angerSkill->release();
    }
}

void SideSkill::make(int skillId, CBattlePlayer* side)
{
    // A second call keeps the first skill, so changing a side's skill takes a new SideSkill.
    if (exists()) {
        return;
    }
    if (BattleTemplates::current().getAngerSkill(skillId) != nullptr) {
        auto* anger = new AngerSkill();
        // A failed init drops the only reference, and exists() stays false.
        if (anger->init(skillId, side)) {
            anger->onAdded(side);
            angerSkill = anger;
        } else {
            anger->release();
        }
    } else if (const pb::SkillDef* record = BattleTemplates::current().getSkill(skillId)) {
        skill = new CSkill();
        skill->init(record);
        // Must follow init: onAdded may replace the cooldown that init reads from the record.
        skill->onAdded(side);
    }
}

int SideSkill::getPictureType() const
{
    if (skill != nullptr) {
        return skill->getSecondType();
    }
    return angerSkill != nullptr ? angerSkill->getInfo()->secondType : 0;
}

unsigned int SideSkill::getSkillId() const
{
    if (skill != nullptr) {
        return skill->getSkillId();
    }
    return angerSkill != nullptr ? static_cast<unsigned int>(angerSkill->getInfo()->skillId) : 0;
}

int SideSkill::getTargetType() const
{
    if (skill != nullptr) {
        return skill->getSkillTargetType();
    }
    return angerSkill != nullptr ? angerSkill->getInfo()->targetType : 0;
}

int SideSkill::getTargetForce() const
{
    if (skill != nullptr) {
        return skill->getSkillTargetForce();
    }
    return angerSkill != nullptr ? angerSkill->getInfo()->targetForce : 0;
}

float SideSkill::getCooldownProgress() const
{
    if (skill != nullptr) {
        // A disabled plain skill reports 0 whatever its cooldown says.
        return skill->isSkillEnable() ? static_cast<float>(skill->getCooldownProgress()) : 0.0f;
    }
    return angerSkill != nullptr ? static_cast<float>(angerSkill->getCooldownProgress()) : 0.0f;
}

bool SideSkill::isReady(bool askRunning) const
{
    if (skill != nullptr) {
        return skill->isSkillEnable() && !skill->isCooldown();
    }
    // A running anger skill counts as not ready only when the caller asks; a plain skill ignores
    // askRunning.
    return angerSkill != nullptr && !(askRunning && angerSkill->isStart()) && !angerSkill->isCooldown();
}

void SideSkill::showTriggerAnim() const
{
    if (skill != nullptr && skill->getSkillInfo() != nullptr) {
        showCastTriggerAnim(skill->getSkillInfo()->triggeranim());
    } else if (angerSkill != nullptr) {
        showCastTriggerAnim(angerSkill->getInfo()->triggerAnim);
    }
}

void SideSkill::beginDelay()
{
    pending = true;
    timer = 0;
}

// Tests before it adds, so the due step comes after the one that reaches the wait. With a wait of
// 1.4 and steps of 0.5 the timer goes 0.5, 1.0, 1.5, and the fourth call returns true. It keeps
// returning true until execute clears the pending flag.
bool SideSkill::advanceDelay(double wait)
{
    if (!pending) {
        return false;
    }
    if (timer < wait) {
        timer += CSyncManager::sharedSyncManager()->getLogicElapsed();
        return false;
    }
    return true;
}

void SideSkill::update(double dt)
{
    if (skill != nullptr) {
        skill->syncSkillUpdate(dt);
    }
    if (angerSkill != nullptr) {
        angerSkill->syncUpdate(dt);
    }
}

bool SideSkill::execute()
{
    // Cleared before firing, so a refused skill is not tried again on the next step.
    pending = false;
    timer = 0;
    if (skill != nullptr) {
        // A plain skill fires only if its point is the click one and checkTrigger accepts it.
        return skill->fireAt(SkillPoint::kClick, nullptr);
    }
    return angerSkill != nullptr && angerSkill->start();
}

// A side without a skill writes just the two delay fields.
void SideSkill::writeState(CStateWriter& writer) const
{
    writer.field("castPending", pending);
    writer.field("castTimer", timer);
    if (skill != nullptr) {
        writer.field("skillCooling", skill->isCooldown());
        writer.field("skillProgress", skill->getCooldownProgress());
    }
    if (angerSkill != nullptr) {
        writer.field("angerStarted", angerSkill->isStart());
        writer.field("angerRemaining", angerSkill->getRemainingTime());
    }
}
