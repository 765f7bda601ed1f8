#pragma once

class CBaseGameUnit;
class CSkill;
class CSkillState;
class HarmNumeral;
struct SkillAct;

namespace vela {
class VLArray;
}

// Runs one act of a firing skill (or an anger skill) on the targets its
// group selected. The lists are first pruned of units that have left the
// battle's world, then merged (primary, then secondary; a unit in both is
// acted on twice); the act's name selects its row of the act table
// (SkillActTable.h) and unknown names do nothing. Acts visit their targets
// in list order and draw in that order. `duration` is the milliseconds the
// caller hands to timed effects (the skill engine passes 0, an anger skill
// its remaining time). Stateless; main thread, logic steps only.
class CSkillActExecute {
public:
    static void execute(SkillAct* act, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                        double duration);

    // State acts.
    static void execAddState(SkillAct* act, CSkill* skill, vela::VLArray* targets, double duration);
    static void execDelStateType(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    static void execDelStateID(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    // "decrease_soldier" and "increase_soldier", by the act's name.
    static void increaseOrDecreaseSoldiers(SkillAct* act, CSkill* skill, vela::VLArray* targets);

    // Attribute attachments of the executing state: `value`, or when it is
    // 0 the holder's attribute times percent / 100; set once, when the act
    // runs. Nothing for a plain skill or a state without a holder.
    static void attachAttackInteval(CSkill* skill, double value, double percent);
    static void attachWalkspeed(CSkill* skill, double value, double percent);
    // Of the walk-speed formula for the holder's level; a soldier unit's
    // march speed is worked out anew.
    static void attachWalkspeedValue(CSkill* skill, double value, double percent);
    static void attachAttack(CSkill* skill, double value, double percent);
    static void attachDefence(CSkill* skill, double value, double percent);
    static void attachConscribe(CSkill* skill, double value, double percent);
    // Both kept as given: the speed and its rate.
    static void attachConscribeSpeed(CSkill* skill, double value, double percent);
    static void attachCrit(CSkill* skill, double value, double percent);
    static void attachAnticrit(CSkill* skill, double value, double percent);
    static void attachEvade(CSkill* skill, double value, double percent);
    static void attachHit(CSkill* skill, double value, double percent);

    // Harm acts on the holder's pending hit.
    static double getHarmByType(int type, HarmNumeral* harm);
    static void attach_Harm(CSkill* skill, int type, double flat, double percent);
    static void attach_Resist_Harm(CSkill* skill, int type, double flat, double percent);
    static void attach_Absorb_Harm(CSkill* skill, int type, double maximum);
    static void attach_Suck_Harm(CSkill* skill, int type, double percent);
    static void attach_Rebound_Harm(CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                                    double primaryPercent, double secondaryPercent, bool share);
    static void execAreaHarm(SkillAct* act, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary);
    static void transformHarm(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    // Credits `killed` soldiers (and an army when `armyKilled`) to the side
    // of the skill: a state's from player, else the skill's owner player.
    static void setSkillKillSoldier(CSkill* skill, double killed, bool armyKilled);

    // Control and ownership.
    static void controlSoldier(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    static void attachControlState(CSkill* skill, vela::VLArray* targets);
    static void replaceCityOwner(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    static void changeControlSoldierOwner(SkillAct* act, CSkill* skill, vela::VLArray* targets);

    // Rate attachments of the executing state, which add up: the state's
    // value grows by `value`. Nothing for a plain skill or a state without a
    // holder.
    static void attach_Crit_Rate(CSkill* skill, double value);
    static void attach_Anti_Crit_Rate(CSkill* skill, double value);
    static void attach_Hit_Rate(CSkill* skill, double value);
    static void attach_Evade_Rate(CSkill* skill, double value);
    static void attach_Crit_Multiples(CSkill* skill, double value);

    // State taking, soldiers and clones.
    static void execStealState(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    static void execCopyState(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    static void execResetDuration(CSkill* skill);
    static void execChangeMaxSoldiers(SkillAct* act, vela::VLArray* targets);
    static void execControlSoldierGoto(CSkill* skill, vela::VLArray* targets, vela::VLArray* captured);
    static void execExtra_Reinforce(SkillAct* act, CSkill* skill);
    static void execCreateClone(SkillAct* act, CSkill* skill, vela::VLArray* targets);
    static void execCloneSoldier(SkillAct* act, CSkill* skill, vela::VLArray* targets);

private:
    using UnitAttribute = double (CBaseGameUnit::*)();
    using StateSetter = void (CSkillState::*)(double);
    using StateGetter = double (CSkillState::*)() const;
    // The rule of the attribute attachments, for one attribute and its setter.
    static void attachShareOf(CSkill* skill, double value, double percent, UnitAttribute attribute, StateSetter setter);
    // The rule of the rate attachments; `tag` names the trace line (none: no line).
    static void addRate(CSkill* skill, double value, StateGetter get, StateSetter set, const char* tag);
    // The acts that set a flag or a value of the executing state.
    static bool runStateAct(SkillAct* act, CSkill* skill);
    static bool runHarmAct(SkillAct* act, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                           vela::VLArray* merged);
    static bool runTransferAct(SkillAct* act, CSkill* skill, vela::VLArray* merged, double duration);
};
