/*
 * Turns rows of the two skill tables into protobuf records and finds the row one level above a
 * given skill. Each fill function first lets fillNamedColumns set the singular fields that are not
 * bool, then reads the columns that follow a rule of their own. The document reader and the file
 * reader of the skill table share fillSkill and skillId, so a row gives the same record either
 * way.
 */
#include "model/templates/SkillTemplateReader.h"

#include "model/templates/NamedColumns.h"
#include "model/templates/TableFile.h"

namespace {

// "CastTime" holds an unsigned number, which TemplateRow leaves to us.
void fillCastTime(TemplateRow& row, pb::SkillDef& skill)
{
    // A column that is absent and one that holds JSON null both come back as null here, so both
    // read 0.
    const rapidjson::Value* value = row.column("CastTime");
    if (value == nullptr) {
        skill.set_casttime(0);
    } else if (value->IsUint()) {
        skill.set_casttime(value->GetUint());
    } else {
        row.fail("CastTime", "is no number from 0 to 4294967295");
    }
}

void fillSkill(TemplateRow& row, pb::SkillDef& skill)
{
    // castTime needs its null key: the shared fill refuses unsigned fields and would mark every
    // row bad.
    fillNamedColumns(row, skill,
                     {{"desc", "Description"},
                      {"cooldown", "CoolDown"},
                      {"needGold", "LearnNeedGold"},
                      {"castTime", nullptr},
                      {"pauseAnim", nullptr}});
    fillCastTime(row, skill);
    // A 2 reads false here but true in fillSkillState, which takes any number but 0.
    skill.set_isnotargetexec(row.integer("IsNoTargetExec") == 1);
    // [[101, 2], 7, [5]] adds one entry, 101 with count 2, and the row stays good.
    row.forEachPair("LearnNeedGoods", [&](int32_t templateId, int32_t count) {
        pb::SkillDef::UpgradeNeedGoods* goods = skill.add_needgoods();
        goods->set_templateid(templateId);
        goods->set_count(count);
    });
}

int32_t skillId(const pb::SkillDef& skill)
{
    return skill.skillid();
}

constexpr char kSkillTable[] = "skill.json";

// Pairs a number column with the setter of its bool field. fillNamedColumns passes over bool
// fields, so a flag without an entry in kStateFlags stays unset.
struct FlagColumn {
    const char* key;
    void (pb::SkillStateDef::*set)(bool);
};

constexpr FlagColumn kStateFlags[] = {
    {"Iscanremove", &pb::SkillStateDef::set_iscanremove},
    {"Iscansteal", &pb::SkillStateDef::set_iscansteal},
    {"Iscanoverlap", &pb::SkillStateDef::set_iscanoverlap},
    {"Ischangeownerremove", &pb::SkillStateDef::set_ischangeownerremove},
    {"IsNoTargetExec", &pb::SkillStateDef::set_isnotargetexec},
    {"IsAddCheck", &pb::SkillStateDef::set_isaddcheck},
};

void fillSkillState(TemplateRow& row, pb::SkillStateDef& state)
{
    fillNamedColumns(row, state);
    for (const FlagColumn& flag : kStateFlags) {
        (state.*flag.set)(row.integer(flag.key) != 0);
    }
}

}  // namespace

bool SkillTemplateReader::readSkills(const rapidjson::Value& table, TemplateTable<pb::SkillDef>& out)
{
    return readTemplateTable(table, kSkillTable, out, fillSkill, skillId);
}

bool SkillTemplateReader::readSkillFile(const std::string& prefix, TemplateTable<pb::SkillDef>& out)
{
    return readTemplateTableFile(prefix, kSkillTable, out, fillSkill, skillId);
}

bool SkillTemplateReader::readSkillStates(const rapidjson::Value& table, std::map<int32_t, pb::SkillStateDef>& out)
{
    return readTemplateTable(table, "skill_state.json", out, fillSkillState,
                             [](const pb::SkillStateDef& state) { return state.skillstateid(); });
}

const pb::SkillDef* SkillTemplateReader::findNextLevel(const TemplateTable<pb::SkillDef>& skills, int32_t skillId)
{
    const pb::SkillDef* current = skills.find(skillId);
    if (current == nullptr) {
        return nullptr;
    }
    const pb::SkillDef& skill = *current;
    // Wider arithmetic: a table may hold the largest int32 as a level.
    const int64_t nextLevel = static_cast<int64_t>(skill.level()) + 1;
    // Rows are keyed by id, not by level, so this walks the table until one matches. Level
    // 2147483647 looks for 2147483648, which no row can hold, and gives null.
    for (const auto& [id, next] : skills) {
        const pb::SkillDef& row = *next;
        if (row.skilltype() == skill.skilltype() && row.secondtype() == skill.secondtype() &&
            row.level() == nextLevel) {
            return &row;
        }
    }
    return nullptr;
}
