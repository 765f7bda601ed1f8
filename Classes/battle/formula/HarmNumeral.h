#pragma once

#include "cocoa/VLObject.h"

// The battle's combat formulas (static) and, as an object, the harm record
// of one hit that attackers, targets and skills pass around. The formulas
// read their constants from the registry's BattleDef and compute in double
// precision in a fixed order of operations; the evade and crit tests draw
// with call id 1 from the seeded sequence, so they are part of what every
// client of a battle computes alike. Main thread only.
//
//     HarmNumeral* harm = HarmNumeral::create();
//     harm->isMiss = HarmNumeral::calcEvade(la, hit, hitRate, lb, evade, evadeRate);
//     if (!harm->isMiss) harm->setCommonHarm(HarmNumeral::calcHarm(attack, defence));
class HarmNumeral : public vela::VLObject {
public:
    static HarmNumeral* create();
    virtual bool init() { return true; }

    // level / Conf_CalcLevelFuncParam + Conf_CalcLevelFuncParam2
    static double calcFunc(int level);
    // True when the hit is evaded: unless one draw falls below the hit chance.
    static bool calcEvade(int attackerLevel, double hit, double hitRate, int targetLevel, double evade,
                          double evadeRate);
    // True when the hit is critical: when one draw falls below the crit chance.
    static bool calcCrit(int attackerLevel, double crit, double critRate, int targetLevel, double antiCrit,
                         double antiCritRate);
    // The base harm; defence lowers it no further than attack / modulus / 100.
    static double calcHarm(double attack, double defence);
    static double calcConscribe(double value);
    static double calcMaxSoldierCount(double value);
    // Capped at 100.
    static double calcWalkSpeed(int level, double value);

    double getCommonHarm() const { return commonHarm; }
    void setCommonHarm(double harm) { commonHarm = harm; }
    double getExtraHarm() const { return extraHarm; }
    void setExtraHarm(double harm) { extraHarm = harm; }
    double getCritHarm() const { return critHarm; }
    void setCritHarm(double harm) { critHarm = harm; }
    double getSkillHarm() const { return skillHarm; }
    void setSkillHarm(double harm) { skillHarm = harm; }
    // The crit harm in place of the common harm on a critical hit, plus the
    // extra and skill harm; never below 0.
    double getTotalHarm() const;

    bool isMiss = false;
    bool isCrit = false;

private:
    double commonHarm = 0;
    double extraHarm = 0;
    double critHarm = 0;
    double skillHarm = 0;
};
