#pragma once

#include "model/templates/TemplateTable.h"
#include "pb/skill.pb.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>

// Reads the skill tables under "dbc/": "skill.json" into SkillDef records
// (one per level of a skill) and "skill_state.json" into SkillStateDef
// records, one per element of the table's "Items" array.
//
// The key of each field is its name with the first letter in upper case;
// the exceptions are told with each reader. Every field of a row is set: a
// number or text column that the row lacks reads 0 or "". A row with a value
// of the wrong type is logged and skipped.
//
// Good rows are stored in `out` under their id, a later row replacing an
// earlier one; rows already in `out` stay. A document without an "Items"
// array is logged and gives false, leaving `out` as it was.
class SkillTemplateReader {
public:
    // Renamed keys: "Description" (`desc`), "CoolDown" (`cooldown`) and
    // "LearnNeedGold" (`needGold`). "LearnNeedGoods" lists [goods template
    // id, count] arrays, one `needGoods` entry each; elements that are no
    // arrays are passed over, an array without two leading numbers is logged
    // and left out. "CastTime" must be a number from 0 to 2^32 - 1.
    // "IsNoTargetExec" is a number, true exactly when it is 1. `pauseAnim`
    // has no column and is always "".
    static bool readSkills(const rapidjson::Value& table, TemplateTable<pb::SkillDef>& out);
    // The same from the table file under `prefix`, row by row (see
    // readTemplateTableFile); false for a file not read.
    static bool readSkillFile(const std::string& prefix, TemplateTable<pb::SkillDef>& out);

    // The flag columns hold numbers, any one but 0 meaning true; the first
    // four are spelled "Iscanremove", "Iscansteal", "Iscanoverlap" and
    // "Ischangeownerremove" (matched with their case).
    static bool readSkillStates(const rapidjson::Value& table, std::map<int32_t, pb::SkillStateDef>& out);

    // The next level of skill `skillId`: the first row, in ascending id
    // order, of the same `skillType` and `secondType` whose `level` is one
    // above that skill's. Null when `skillId` has no row or the skill is at
    // its top level. What an upgrade costs and requires is the next level's
    // `needGold`, `needGoods` and `learnLevel`.
    static const pb::SkillDef* findNextLevel(const TemplateTable<pb::SkillDef>& skills, int32_t skillId);
};
