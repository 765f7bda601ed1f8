#pragma once

class CSkill;
class CSkillOwner;
struct SkillCond;

// Whether a unit passes one condition of a skill: "rate" (a chance, one
// draw of call id 4 whatever the unit), "nostate" (no skill or state of an
// id), "greater_soldiers" and "less_soldiers" (the count against a number
// or a share of the maximum) and "need_city_type" (a general city's kind).
// A condition without parameters fails without a draw; an unlisted name
// passes. Stateless; main thread, logic steps only.
class CSkillCondCheck {
public:
    static bool checkSkillCond(SkillCond* cond, CSkill* skill, CSkillOwner* unit);

    static bool checkRate(SkillCond* cond);
    static bool checkNoSkillState(SkillCond* cond, CSkillOwner* unit);
    // The count above, or below, the threshold; equal fails both.
    static bool checkGreaterSoldiers(SkillCond* cond, CSkillOwner* unit);
    static bool checkLessSoldiers(SkillCond* cond, CSkillOwner* unit);
    static bool checkCityType(SkillCond* cond, CSkillOwner* unit);
};
