#pragma once

#include "pb/innate_ability.pb.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <map>

// Reads the innate-ability table "innate_ability.json" under "dbc/" into
// InnateAbilityDef records, one per element of its "Items" array.
//
// The key of each field is its name with the first letter in upper case
// ("InnateAbilityId", "SkillStateId", "AttackIncRate"). Every field of a row
// is set: a column that the row lacks reads 0 or "". A row with a value of
// the wrong type is logged and skipped.
//
// Good rows are stored in `out` under their id, a later row replacing an
// earlier one; rows already in `out` stay. A document without an "Items"
// array is logged and gives false, leaving `out` as it was.
class InnateAbilityTemplateReader {
public:
    static bool readInnateAbilities(const rapidjson::Value& table, std::map<int32_t, pb::InnateAbilityDef>& out);
};
