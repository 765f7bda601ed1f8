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
    // Above the threshold (the name's sense), or below it.
    static bool checkSoldiers(SkillCond* cond, CSkillOwner* unit, bool greater);
    static bool checkCityType(SkillCond* cond, CSkillOwner* unit);
};
