#pragma once

#include "model/templates/TemplateTable.h"
#include "pb/soldier.pb.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

// Reads the soldier table "soldier_template.json" under "dbc/" into
// SoldierTemplateDef records, one per element of its "Items" array.
//
// The key of each field is its name with the first letter in upper case
// ("TemplateId", "WalkSpeed", "NeedVipLevel"), except "Description" for
// `desc`. Every field of a row is set: a column that the row lacks reads 0
// or "". A row with a value of the wrong type (text for a number, a number
// beyond int32) is logged and skipped.
//
// Good rows are stored in `out` under their template id, a later row
// replacing an earlier one; rows already in `out` stay. A document without an
// "Items" array is logged and gives false, leaving `out` as it was.
class SoldierTemplateReader {
public:
    static bool readTemplates(const rapidjson::Value& table, TemplateTable<pb::SoldierTemplateDef>& out);
    // The same from the table file under `prefix`, row by row (see
    // readTemplateTableFile); false for a file not read.
    static bool readTemplateFile(const std::string& prefix, TemplateTable<pb::SoldierTemplateDef>& out);
};
