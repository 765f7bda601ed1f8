/*
 * Reads four skill tables into maps keyed by id and answers lookups from them. parseJsonData runs
 * the four readers in turn, each filling its own table, and the getters return pointers into those
 * tables or null. getCharSkillOpenLevel joins a skill's second type with the levels held by
 * ConfigManager, so that configuration has to be loaded before it is asked.
 */
#include "model/data/SkillData.h"

#include "common/ConfigManager.h"
#include "model/templates/InnateAbilityTemplateReader.h"
#include "model/templates/SkillTemplateReader.h"
#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"
#include "platform/VLCommon.h"

namespace {

// Looks up with find on a const map, so an unknown id gives null and adds no empty row, as
// operator[] would. The default template argument only derives the pointer type from the map.
template <typename Map, typename Found = const typename Map::mapped_type*>
Found findRow(const Map& table, int id)
{
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

// Copies one row field by field, under the column names of the file. readTemplateTable is handed
// this function together with a lambda that names skillId as the row's key.
void fillAngerSkill(TemplateRow& row, _AngerSkillData& skill)
{
    skill.skillId = row.integer("SkillId");
    skill.name = row.text("Name");
    skill.description = row.text("Description");
    skill.secondType = row.integer("SecondType");
    skill.level = row.integer("Level");
    skill.learnLevel = row.integer("LearnLevel");
    skill.resource = row.text("Resource");
    skill.coolDown = row.integer("CoolDown");
    skill.durationAnim = row.text("DurationAnim");
    skill.triggerAnim = row.text("TriggerAnim");
    skill.cityTargetAnim = row.text("CityTargetAnim");
    skill.cityTargetAnimBack = row.integer("CityTargetAnimBack");
    skill.soldierTargetAnim = row.text("SoldierTargetAnim");
    skill.soldierTargetAnimBack = row.integer("SoldierTargetAnimBack");
    skill.duration = row.integer("Duration");
    skill.execInterval = row.integer("ExecInterval");
    skill.targetType = row.integer("TargetType");
    skill.targetCount = row.integer("TargetCount");
    skill.targetForce = row.integer("TargetForce");
    skill.cityExecCond = row.text("CityExecCond");
    skill.cityExecAct = row.text("CityExecAct");
    skill.soldierExecCond = row.text("SoldierExecCond");
    skill.soldierExecAct = row.text("SoldierExecAct");
    skill.fightingPower = row.integer("FightingPower");
    skill.learnNeedGold = row.integer("LearnNeedGold");
    // The cost is a list of template id and count pairs; each pair becomes one entry, in the order
    // the row gives them.
    row.forEachPair("LearnNeedGoods", [&](int32_t templateId, int32_t count) {
        skill.learnNeedGoods.push_back({templateId, count});
    });
}

}  // namespace

bool SkillData::parseJsonData(const char* prefix)
{
    // A std::string must not be built from a null pointer, so a null prefix becomes the empty one.
    const std::string folder = prefix ? prefix : "";
    bool read = parseSkillConfigs(folder);
    // The parse call stands left of &&, so it runs even when an earlier table failed. With the
    // operands swapped, one failure would skip the tables after it.
    read = parseSkillStatusConfigs(folder) && read;
    read = parseInnateAbilityConfigs(folder) && read;
    return parseAngerSkillConfigs(folder) && read;
}

bool SkillData::parseSkillConfigs(std::string prefix)
{
    return SkillTemplateReader::readSkillFile(prefix, skills);
}

bool SkillData::parseSkillStatusConfigs(std::string prefix)
{
    return readTableFile(prefix, "skill_state.json", [this](const rapidjson::Value& table) {
        SkillTemplateReader::readSkillStates(table, skillStates);
    });
}

bool SkillData::parseInnateAbilityConfigs(std::string prefix)
{
    return readTableFile(prefix, "innate_ability.json", [this](const rapidjson::Value& table) {
        InnateAbilityTemplateReader::readInnateAbilities(table, innateAbilities);
    });
}

bool SkillData::parseAngerSkillConfigs(std::string prefix)
{
    return readTableFile(prefix, "anger_skill.json", [this](const rapidjson::Value& table) {
        readTemplateTable(table, "anger_skill.json", angerSkills, fillAngerSkill,
                          [](const _AngerSkillData& skill) { return skill.skillId; });
    });
}

const pb::SkillDef* SkillData::getSkill(int skillId) const
{
    return skills.find(skillId);
}

const pb::SkillDef* SkillData::getNextLevelSkill(int skillId) const
{
    return SkillTemplateReader::findNextLevel(skills, skillId);
}

const pb::SkillStateDef* SkillData::getSkillState(int skillStateId) const
{
    return findRow(skillStates, skillStateId);
}

const pb::InnateAbilityDef* SkillData::getInnateAbility(int innateAbilityId) const
{
    // Ability fields use 0 for an empty slot, so 0 gives null whatever the table holds.
    return innateAbilityId == 0 ? nullptr : findRow(innateAbilities, innateAbilityId);
}

const _AngerSkillData* SkillData::getAngerSkill(int skillId) const
{
    return skillId == 0 ? nullptr : findRow(angerSkills, skillId);
}

int SkillData::getCharSkillOpenLevel(int skillId) const
{
    // The skill must be in the table first, as its second type picks the level.
    const pb::SkillDef* skill = getSkill(skillId);
    if (!skill) {
        vela::VLLog("getCharSkillOpenLevel: no skill %d", skillId);
        return 0;
    }
    // The configuration holds the levels of second types 1, 3, 4 and 2, in that order.
    const int* levels = ConfigManager::getInstance()->charSkillOpenLevels;
    // The case numbers do not follow the array order: second type 2 reads the last of the four
    // levels, while 3 and 4 read the second and third. A change to the configured order has to be
    // matched here.
    switch (skill->secondtype()) {
    case 1:
        return levels[0];
    case 2:
        return levels[3];
    case 3:
        return levels[1];
    case 4:
        return levels[2];
    default:
        return 0;
    }
}
