#pragma once

#include "pb/general.pb.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <map>

// Reads the general table "general_template.json" under "dbc/" into
// GeneralTemplateDef2 records, one per element of its "Items" array.
//
// The key of each field is the field's name with its first letter in upper
// case ("TemplateId", "StrengthenAttackInc", "MasterProperty2"). Every
// single field is set: the columns of required fields are needed, "Sound",
// "MasterProperty" and "MasterProperty2" may be absent and then read "" and
// 0. "StarLevel1NeedGoods" to "StarLevel5NeedGoods" list [goods template id,
// count] arrays; "SuitLevels" lists objects with "Level" (needed) and
// "Attack", "Defence", "WalkSpeed", "Conscribe", "Crit", "AntiCrit", "Hit"
// and "Evade" (absent: 0). List elements of another shape are passed over;
// a malformed one is logged and left out, the row kept.
//
// Good rows are stored in `out` under their template id, a later row
// replacing an earlier one; a bad row is logged and skipped. A document
// without an "Items" array is logged and gives false, leaving `out` as it was.
class GeneralTemplateReader {
public:
    static bool readTemplates(const rapidjson::Value& table, std::map<int32_t, pb::GeneralTemplateDef2>& out);
};
