#pragma once

#include "cocoa/VLObject.h"
#include "model/templates/TemplateTable.h"
#include "pb/innate_ability.pb.h"
#include "pb/skill.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Goods an anger skill costs to learn.
struct _AngerSkillNeedGoodsData {
    int32_t templateId = 0;
    int32_t count = 0;
};

// One row of "anger_skill.json", as read; the battle gives meaning to its texts.
struct _AngerSkillData {
    int32_t skillId = 0;
    std::string name;
    std::string description;
    int32_t secondType = 0;
    int32_t level = 0;
    int32_t learnLevel = 0;
    std::string resource;
    int32_t coolDown = 0;
    std::string durationAnim;
    std::string triggerAnim;
    std::string cityTargetAnim;
    int32_t cityTargetAnimBack = 0;
    std::string soldierTargetAnim;
    int32_t soldierTargetAnimBack = 0;
    int32_t duration = 0;
    int32_t execInterval = 0;
    int32_t targetType = 0;
    int32_t targetCount = 0;
    int32_t targetForce = 0;
    std::string cityExecCond;
    std::string cityExecAct;
    std::string soldierExecCond;
    std::string soldierExecAct;
    int32_t fightingPower = 0;
    int32_t learnNeedGold = 0;
    std::vector<_AngerSkillNeedGoodsData> learnNeedGoods;
};

// The skill tables read from "dbc/" at start-up: skills, skill states,
// innate abilities and anger skills, with the next-level rule and the
// character-skill open levels. Rows are never changed once read; returned
// pointers stay valid while the id is not read again. Main thread only.
class SkillData : public vela::VLObject, public Singleton<SkillData> {
    friend Singleton<SkillData>;

public:
    // The four tables in order; all are read, and the result is false when
    // one of them could not be (its file missing or not JSON, logged).
    bool parseJsonData(const char* prefix);
    bool parseSkillConfigs(std::string prefix);
    bool parseSkillStatusConfigs(std::string prefix);
    bool parseInnateAbilityConfigs(std::string prefix);
    bool parseAngerSkillConfigs(std::string prefix);

    const pb::SkillDef* getSkill(int skillId) const;
    // The first row, by id, of the same types one level up; null at the top level.
    const pb::SkillDef* getNextLevelSkill(int skillId) const;
    const pb::SkillStateDef* getSkillState(int skillStateId) const;
    // Null for id 0 without a lookup.
    const pb::InnateAbilityDef* getInnateAbility(int innateAbilityId) const;
    const _AngerSkillData* getAngerSkill(int skillId) const;
    // The character level at which the character skill opens, by its second
    // type (the configuration's levels); 0 for another type, and 0 with a log
    // line for a skill not in the table.
    int getCharSkillOpenLevel(int skillId) const;

    TemplateTable<pb::SkillDef> skills;
    std::map<int32_t, pb::SkillStateDef> skillStates;
    std::map<int32_t, pb::InnateAbilityDef> innateAbilities;
    std::map<int32_t, _AngerSkillData> angerSkills;

private:
    SkillData() = default;
};
