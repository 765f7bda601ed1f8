#pragma once

#include "battle/player/Skill.h"

namespace pb {
class SkillStateDef;
}

// A timed effect a skill puts on a unit: a skill in its own right (it may
// fire on its point while it lasts) that also carries attached values its
// unit adds to its attributes, permission flags that forbid the unit to
// attack, walk, send troops and so on (true: allowed), and a duration in
// milliseconds after which it removes itself (negative: never). Its first
// update only starts it. Made by CSkillStateOwner::addSkillState.
class CSkillState : public CSkill {
public:
    // False for a null record. `duration` 0 takes the record's.
    bool initBySkillState(const pb::SkillStateDef* record, double duration);

    bool isSkillEnable() override;
    void onAdded(CSkillOwner* owner) override;
    void onRemoved(CSkillOwner* owner) override;
    void syncSkillUpdate(double dt) override;
    void onOwnerPlayerChange() override;
    // A new state owned by the caller (see the fields it copies).
    vela::VLObject* copyWithZone(vela::VLZone* zone) override;
    void checkOver();
    void resetDurationTime() { elapsed = 0; }

    bool isCanOverlap() const { return canOverlap; }
    bool isCanRemove() const { return canRemove; }
    int getStateType() const { return stateType; }
    double getElapsed() const { return elapsed; }
    double getDuration() const { return duration; }
    bool isStarted() const { return started; }

    void setAbsorbHarmType(unsigned int type) { absorbHarmType = type; }
    double getAbsorbHarm() const { return absorbedHarm; }
    void incAbsorbHarm(double harm) { absorbedHarm += harm; }
    void setMaxAbsorbHarm(double harm) { maxAbsorbHarm = harm; }

#define VL_STATE_VALUE(getter, setter, field) \
    double getter() const                     \
    {                                         \
        return field;                         \
    }                                         \
    void setter(double value)                 \
    {                                         \
        field = value;                        \
    }
    VL_STATE_VALUE(getAttachAttack, setAttachAttack, attack)
    VL_STATE_VALUE(getAttach_Defence, setAttach_Defence, defence)
    VL_STATE_VALUE(getAttach_Conscribe, setAttach_Conscribe, conscribe)
    VL_STATE_VALUE(getAttachAttackInterval, setAttachAttackInterval, attackInterval)
    VL_STATE_VALUE(getAttach_Walkspeed, setAttach_Walkspeed, walkSpeed)
    VL_STATE_VALUE(getAttach_Crit, setAttach_Crit, crit)
    VL_STATE_VALUE(getAttach_Anticrit, setAttach_Anticrit, antiCrit)
    VL_STATE_VALUE(getAttach_Evade, setAttach_Evade, evade)
    VL_STATE_VALUE(getAttach_Hit, setAttach_Hit, hit)
    VL_STATE_VALUE(getAttach_WalkspeedValue, setAttach_WalkspeedValue, walkSpeedValue)
    VL_STATE_VALUE(getAttach_Evade_Rate, setAttach_Evade_Rate, evadeRate)
    VL_STATE_VALUE(getAttach_Crit_Rate, setAttach_Crit_Rate, critRate)
    VL_STATE_VALUE(getAttach_Crit_Multiples, setAttach_Crit_Multiples, critMultiples)
    VL_STATE_VALUE(getAttach_Anti_Crit_Rate, setAttach_Anti_Crit_Rate, antiCritRate)
    VL_STATE_VALUE(getAttach_Hit_Rate, setAttach_Hit_Rate, hitRate)
    VL_STATE_VALUE(getAttachBulletHarm, setAttachBulletHarm, bulletHarm)
    VL_STATE_VALUE(getAttachBulletHarmRate, setAttachBulletHarmRate, bulletHarmRate)
    VL_STATE_VALUE(getExtraMaxSoldiers, setExtraMaxSoldiers, extraMaxSoldiers)
    VL_STATE_VALUE(getExtraMaxSoldiersRate, setExtraMaxSoldiersRate, extraMaxSoldiersRate)
    VL_STATE_VALUE(getAttach_ConscribeSpeed, setAttach_ConscribeSpeed, conscribeSpeed)
    VL_STATE_VALUE(getAttach_ConscribeSpeedRate, setAttach_ConscribeSpeedRate, conscribeSpeedRate)
#undef VL_STATE_VALUE

#define VL_STATE_FLAG(getter, setter, field) \
    bool getter() const                      \
    {                                        \
        return field;                        \
    }                                        \
    void setter(bool value)                  \
    {                                        \
        field = value;                       \
    }
    VL_STATE_FLAG(getUnable_toattack, setUnable_toattack, canAttack)
    VL_STATE_FLAG(getUnable_Beattack, setUnable_Beattack, canBeAttacked)
    VL_STATE_FLAG(getUnable_Toreinforce, setUnable_Toreinforce, canReinforce)
    VL_STATE_FLAG(getUnable_Bereinforce, setUnable_Bereinforce, canBeReinforced)
    VL_STATE_FLAG(getUnable_Sendtroops, setUnable_Sendtroops, canSendtroops)
    VL_STATE_FLAG(getUnable_Walk, setUnable_Walk, canWalk)
    VL_STATE_FLAG(getUnable_Constribe, setUnable_Constribe, canConscribe)
    VL_STATE_FLAG(getUnable_Fire, setUnable_Fire, canFire)
    VL_STATE_FLAG(getIgnoreDecreaseSoldier, setIgnoreDecreaseSoldier, ignoreDecrease)
    VL_STATE_FLAG(getIgnoreIncreaseSoldier, setIgnoreIncreaseSoldier, ignoreIncrease)
    VL_STATE_FLAG(getUnable_BeEnemyFind, setUnable_BeEnemyFind, hidden)
    VL_STATE_FLAG(getUnable_FindEnemy, setUnable_FindEnemy, blind)
#undef VL_STATE_FLAG

    // The side whose skill added the state; its kills are credited there.
    CBattlePlayer* getFromPlayer() const
    {
        return fromPlayer;
    }
    void setFromPlayer(CBattlePlayer* player)
    {
        fromPlayer = player;
    }

private:
    bool durationAnimShown = false;
    double elapsed = 0;
    double duration = 0;
    bool canOverlap = false;
    bool canRemove = true;
    bool canSteal = true;
    bool changeOwnerRemove = false;
    int stateType = 0;
    unsigned int absorbHarmType = 0;
    double absorbedHarm = 0;
    double maxAbsorbHarm = 0;
    double attack = 0;
    double defence = 0;
    double conscribe = 0;
    double attackInterval = 0;
    double walkSpeed = 0;
    double crit = 0;
    double antiCrit = 0;
    double evade = 0;
    double hit = 0;
    double walkSpeedValue = 0;
    double evadeRate = 0;
    double critRate = 0;
    double critMultiples = 0;
    double antiCritRate = 0;
    double hitRate = 0;
    bool canAttack = true;
    bool canBeAttacked = true;
    bool canReinforce = true;
    bool canBeReinforced = true;
    bool canSendtroops = true;
    bool canWalk = true;
    bool canConscribe = true;
    bool canFire = true;
    bool ignoreDecrease = false;
    bool ignoreIncrease = false;
    double bulletHarm = 0;
    double bulletHarmRate = 0;
    double extraMaxSoldiers = 0;
    double extraMaxSoldiersRate = 0;
    double conscribeSpeed = 0;
    double conscribeSpeedRate = 0;
    bool hidden = false;
    bool blind = false;
    bool started = false;
    CBattlePlayer* fromPlayer = nullptr;
};

// The owner class of cities and soldier units: a skill owner that adds,
// removes, steals and lists skill states and can be made immune to either
// of the two state types. Main thread, logic steps only.
class CSkillStateOwner : public CSkillOwner {
public:
    explicit CSkillStateOwner(CMapLayer* mapLayer) : CSkillOwner(mapLayer) {}

    bool isHasSkillState(unsigned int id) const { return isHasSkill(id); }
    // The state of that id from the state table, for `duration` ms (0: its
    // own); refused for id 0, an unknown id, an immune type, a resisted
    // add check (one draw, call id 14) and a state already present, which
    // restarts instead when it may overlap. `source` is the adding skill.
    void addSkillState(unsigned int id, double duration, CSkill* source);
    void removeSkillStateById(unsigned int id, bool force);
    // Every removable state of the type, at most `count` (0: all).
    void removeSkillStateByType(unsigned int type, unsigned int count);
    // Takes states of the type off this unit; at least one when any.
    vela::VLArray* stealSkillStatesByType(unsigned int type, unsigned int count);
    vela::VLArray* copySkillStateIdsByType(unsigned int type, unsigned int count);
    vela::VLArray* getSkillStateIds() const;
    bool isIgnoreDecreaseSoldier() const { return anyState(&CSkillState::getIgnoreDecreaseSoldier); }
    bool isIgnoreIncreaseSoldier() const { return anyState(&CSkillState::getIgnoreIncreaseSoldier); }
    void setIsUnableAddGState(bool value) { immuneToType0 = value; }
    void setIsUnableAddDState(bool value) { immuneToType1 = value; }

private:
    bool isResisted(const CSkill* source);

    bool immuneToType0 = false;
    bool immuneToType1 = false;
};
