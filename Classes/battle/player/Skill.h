#pragma once

#include "battle/player/SkillOwner.h"
#include "battle/player/SkillRecords.h"
#include "cocoa/VLObject.h"

#include <memory>
#include <string>
#include <vector>

namespace pb {
class SkillDef;
}
class CBattlePlayer;
class CGameTimer;

// One skill of the battle, made from a skill record. It is carried by a
// unit (its owner) or held by a side or general (its owner player); it
// waits for its point, refuses to fire while it cools down, a cast is
// pending or it is already executing, may delay its effect by a cast time,
// and then executes: each target group is resolved into units, filtered by
// its conditions, and its acts run on what remains. Times are milliseconds
// of logic time, one logic step adding 1000/24. Skill states derive from it.
// Neither the owner nor the owner player is retained: both outlive their
// skills. Main thread, logic steps only.
//
//     CSkill* skill = new CSkill();
//     skill->init(record);
//     city->addSkill(skill);  // the city takes the reference
class CSkill : public vela::VLObject, public ISkillTriggerPoint {
public:
    CSkill();
    ~CSkill() override;

    // Always true.
    bool init(const pb::SkillDef* record);

    virtual bool isSkillEnable() { return true; }
    virtual void onAdded(CSkillOwner* owner);
    virtual void onAdded(CBattlePlayer* player);
    // Forgets the owner.
    virtual void onRemoved(CSkillOwner* owner);
    virtual void syncSkillUpdate(double dt);
    virtual void onOwnerPlayerChange() {}
    void onSkillTrigger(SkillPoint event, CSkillOwner* source) override;
    // Tries to fire when `event` is its point; true when it fired.
    bool fireAt(SkillPoint event, CSkillOwner* source);

    // Takes the skill off its owner.
    void remove();
    bool isSamePoint(const char* text) const { return point == text; }
    const std::string& getPoint() const { return point; }
    // Tries to fire, `source` being the other party of the event; false
    // when refused (disabled, cooling, casting or already executing).
    bool checkTrigger(CSkillOwner* source);
    void checkCooldown();
    void checkCast();

    CSkillOwner* getOwner() const { return owner; }
    CBattlePlayer* getOwnerPlayer() const { return ownerPlayer; }
    const pb::SkillDef* getSkillInfo() const { return record; }
    unsigned int getSkillId() const { return skillId; }
    int getSecondType() const { return secondType; }
    int getSkillLevel() const { return skillLevel; }
    bool isCooldown() const { return cooling; }
    bool isCastPending() const { return castPending; }
    double getCooldown() const { return cooldown; }
    // 1 just after firing, falling to 0; 0 for a skill without cool-down.
    double getCooldownProgress() const;
    int getSkillTargetType() const;
    int getSkillTargetForce() const;
    const std::vector<std::unique_ptr<SkillTarget>>& getSkillTargetInfos() const { return targets; }
    // An object acts hand to later acts; the previous one is autoreleased.
    vela::VLObject* getData() const { return data; }
    void setData(vela::VLObject* object);

    // Executes the target groups now (the trigger or the cast's end).
    void execSkill();
    void triggerAnim();

protected:
    void setOwnerPlayer(CBattlePlayer* player) { ownerPlayer = player; }
    void setCooldown(double milliseconds) { cooldown = milliseconds; }
    void setCooling(bool value, double elapsed)
    {
        cooling = value;
        cooldownElapsed = elapsed;
    }
    void setPoint(const std::string& text) { point = text; }
    void setCastMode(double time)
    {
        castMode = true;
        castTime = time;
    }
    void setSkillId(unsigned int id) { skillId = id; }
    void setSecondType(int type) { secondType = type; }
    void setNoTargetExec(bool value) { noTargetExec = value; }
    void setSounds(const std::string& cast, const std::string& trigger, const std::string& duration);
    // The target, animation, condition and act texts, in that order.
    void parseTexts(const std::string& target, const std::string& targetAnims, const std::string& castAnim,
                    const std::string& triggerAnim, const std::string& durationAnim, const std::string& conds,
                    const std::string& acts);
    const std::string& getDurationAnim() const { return durationAnimName; }
    bool isDurationAnimUnder() const { return durationAnimUnder; }
    const std::string& getDurationSound() const { return durationSound; }
    // The skill part of a state's copy: every field but the owner, the
    // owner player, the data slot, the record and what only execution uses.
    void copySkillInto(CSkill& copy) const;

private:
    // The cast, trigger and duration animations: each a name, and whether
    // it goes under the unit.
    void parseAnimConfig(const std::string& castAnim, const std::string& triggerAnim, const std::string& durationAnim);
    // The name animation's two forms: a general's avatar, or a character's.
    void addGeneralNameAnim(const std::string& name);
    void addCharacterNameAnim(const std::string& name);
    // An animation on the skill's own owner.
    void addSkillTriggerAnim(const std::string& name, bool under);
    void addTargetAnim(CSkillOwner* unit, const std::string& name, bool under);
    // Resolves one group; false when the execution must end.
    bool collectGroup(size_t index, std::vector<std::unique_ptr<_SkillActParams>>& pending);
    // Runs the acts of every collected group, then lets the timer go.
    void execActs(std::vector<std::unique_ptr<_SkillActParams>>& pending);
    void filterByConditions(const SkillConds& conds, _SkillActParams& params);
    void letTimerGo();
    void releaseTriggerSource();

    CSkillOwner* owner = nullptr;
    CBattlePlayer* ownerPlayer = nullptr;
    const pb::SkillDef* record = nullptr;
    unsigned int skillId = 0;
    std::string resource;
    int secondType = 0;
    int skillLevel = 0;
    bool castMode = false;
    double castElapsed = 0;
    double castTime = 0;
    bool castPending = false;
    double cooldownElapsed = 0;
    double cooldown = 0;
    bool cooling = false;
    bool characterSkill = false;
    bool noTargetExec = false;
    // A firing that its own acts raise again is refused.
    bool executing = false;
    std::string nameAnim;
    std::string castAnimName;
    bool castAnimUnder = false;
    std::string castSound;
    std::string triggerAnimName;
    bool triggerAnimUnder = false;
    std::string triggerSound;
    std::string durationAnimName;
    bool durationAnimUnder = false;
    std::string durationSound;
    std::vector<std::unique_ptr<SkillTarget>> targets;
    std::vector<SkillConds> condGroups;
    std::vector<SkillActs> actGroups;
    std::string point;
    CSkillOwner* triggerSource = nullptr;
    CGameTimer* timer;
    vela::VLObject* data = nullptr;
};
