#pragma once

#include "battle/base/BaseGameUnit.h"

#include <string>

class CLinkedList;
class CSkill;
class CSkillOwner;
class CSkillState;
class CSoldier;
class HarmNumeral;
struct ReinforceNumerla;

namespace vela {
class VLArray;
}

// The battle events skills react to. A skill's point text names one of
// them ("send_troops" names both send points); every skill reacts to
// kPointClick, whatever its point.
enum class SkillPoint {
    kToAttack,
    kBeforeBeAttack,
    kAfterBeAttack,
    kSendtroopsToAttack,
    kSendtroopsToReinforce,
    kToReinforce,
    kBeReinforce,
    kEnterCity,
    kArriveCity,
    kGeneralEnterCity,
    kGeneralLeaveCity,
    kLostCity,
    kDeathBefore,
    kSoldiersCountSlow,
    kKillSoldier,
    kClick,
};

// Whether a skill with the point text `point` reacts to `event`.
bool isSkillPointOf(const std::string& point, SkillPoint event);

// What takes the sixteen trigger points: an owner passes them to its
// skills, a skill fires when one is its own. The named points are the one
// entry with their event; `source` is the other party, or null.
class ISkillTriggerPoint {
public:
    virtual void onSkillTrigger(SkillPoint event, CSkillOwner* source) = 0;

    void onSkillToAttack(CSkillOwner* target) { onSkillTrigger(SkillPoint::kToAttack, target); }
    void onSkillBeforeBeAttack(CSkillOwner* attacker) { onSkillTrigger(SkillPoint::kBeforeBeAttack, attacker); }
    void onSkillAfterBeAttack(CSkillOwner* attacker) { onSkillTrigger(SkillPoint::kAfterBeAttack, attacker); }
    void onSkillSendtroopsToAttack(CSkillOwner* city) { onSkillTrigger(SkillPoint::kSendtroopsToAttack, city); }
    void onSkillSendtroopsToReinforce(CSkillOwner* city) { onSkillTrigger(SkillPoint::kSendtroopsToReinforce, city); }
    void onSkillToReinforce(CSkillOwner* other) { onSkillTrigger(SkillPoint::kToReinforce, other); }
    void onSkillBeReinforce(CSkillOwner* unit) { onSkillTrigger(SkillPoint::kBeReinforce, unit); }
    void onSkillEnterCity(CSkillOwner* other) { onSkillTrigger(SkillPoint::kEnterCity, other); }
    void onSkillArriveCity(CSkillOwner* other) { onSkillTrigger(SkillPoint::kArriveCity, other); }
    void onSkillGeneralEnterCity() { onSkillTrigger(SkillPoint::kGeneralEnterCity, nullptr); }
    void onSkillGeneralLeaveCity() { onSkillTrigger(SkillPoint::kGeneralLeaveCity, nullptr); }
    void onSkillLostCity(CSkillOwner* destroyer) { onSkillTrigger(SkillPoint::kLostCity, destroyer); }
    void onSkillDeathBefore() { onSkillTrigger(SkillPoint::kDeathBefore, nullptr); }
    void onSkillSoldiersCountSlow() { onSkillTrigger(SkillPoint::kSoldiersCountSlow, nullptr); }
    void onSkillKillSoldier() { onSkillTrigger(SkillPoint::kKillSoldier, nullptr); }
    void onSkillClick() { onSkillTrigger(SkillPoint::kClick, nullptr); }

protected:
    ~ISkillTriggerPoint() = default;
};

// A battle unit that carries skills and skill states (cities and soldier
// units, through CSkillStateOwner): its skills in the order they were
// added, which is the order they fire in and their states are summed in;
// the trigger points it passes on; and the context of one trigger (the hit
// or reinforcement being worked out, the units just sent out), which the
// caller fills before raising a point and the point clears when it ends.
// Skills are handed over as new objects: the owner takes the caller's
// reference and releases it when the skill leaves. Skills do not retain
// their owner: it outlives what it carries. Main thread, logic steps only.
//
//     city->addSkill(skill);             // fires now for "immediately"
//     unit->setTempHarmNumeral(harm);
//     unit->onSkillBeforeBeAttack(attacker);
class CSkillOwner : public CBaseGameUnit, public ISkillTriggerPoint {
public:
    explicit CSkillOwner(CMapLayer* mapLayer);
    ~CSkillOwner() override;

    // Ignores null and an id already carried (the caller keeps its reference).
    virtual void addSkill(CSkill* skill);
    // The first skill or state of that id; nothing when none.
    virtual void removeSkill(unsigned int id);
    void removeAllSkill();
    bool isHasSkill(unsigned int id) const;
    bool isHasSamePointSkill(const char* point) const;
    CLinkedList* getSkills() const { return skills; }
    virtual void syncSkillUpdate(double dt);
    virtual void onOwnerPlayerChange();
    // One of this unit's skills has just fired.
    virtual void onTriggerSkill(CSkill*) {}

    // Every skill and state in order, unless silenced; then the context is
    // cleared. Losing the city also takes off every plain skill after it
    // had its chance to fire, and tells each state of the change of owner.
    void onSkillTrigger(SkillPoint event, CSkillOwner* source) override;

    // A sum over the unit's states of one attached value, from 0.0 in
    // list order; plain skills add nothing.
    double sumStates(double (CSkillState::*value)() const) const;
    double getSkillAttack() const;
    double getSkillDefence() const;
    double getSkillConscribe() const;
    double getSkillConscribeSpeedRate() const;
    double getSkillWalkSpeed() const;
    double getSkillWalkSpeedValue() const;
    double getSkillHit() const;
    double getSkillHitRate() const;
    double getSkillEvade() const;
    double getSkillEvadeRate() const;
    double getSkillCrit() const;
    double getSkillCritRate() const;
    double getSkillAntiCrit() const;
    double getSkillCritMultiples() const;
    double getSkillAntiCritRate() const;
    double getSkillAttackInterval() const;
    double getSkillMaxSoldiers() const;
    double getSkillMaxSoldiersRate() const;
    double getSkillBulletHarm() const;
    double getSkillBulletHarmRate() const;
    // True while no state of the unit has `flag` false (the permissions).
    bool statesAllow(bool (CSkillState::*flag)() const) const;
    // True while some state has `flag` true.
    bool anyState(bool (CSkillState::*flag)() const) const;

    void setSilence(bool value) { silence = value; }
    bool isSilence() const { return silence; }
    vela::VLArray* getTempArmy() const { return tempArmy; }
    void addTempArmySoldier(CSoldier* soldier);
    void setTempHarmNumeral(HarmNumeral* harm) { tempHarm = harm; }
    // Raises one of a hit's points with the hit as the trigger's context.
    void raiseHitPoint(SkillPoint point, CSkillOwner* other, HarmNumeral* harm)
    {
        setTempHarmNumeral(harm);
        onSkillTrigger(point, other);
    }
    HarmNumeral* getTempHarmNumeral() const { return tempHarm; }
    void setTempReinforceNumerla(ReinforceNumerla* reinforce) { tempReinforce = reinforce; }
    ReinforceNumerla* getTempReinforceNumerla() const { return tempReinforce; }
    void clearTempNumerla();
    // The ids, times and cool-downs of the unit's skills, in list order.
    void writeSkillState(CStateWriter& writer) const;

private:
    CLinkedList* skills;
    bool silence = false;
    HarmNumeral* tempHarm = nullptr;
    ReinforceNumerla* tempReinforce = nullptr;
    vela::VLArray* tempArmy;
};
