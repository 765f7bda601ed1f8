/*
 * Reads soldier rows from a parsed document or a table file, with one fill function and one key
 * function serving both.
 */
#include "model/templates/SoldierTemplateReader.h"

#include "model/templates/NamedColumns.h"
#include "model/templates/TableFile.h"

namespace {

constexpr char kTable[] = "soldier_template.json";

void fillSoldier(TemplateRow& row, pb::SoldierTemplateDef& soldier)
{
    // Without the rename, `desc` would be looked up as "Desc" and read "" in rows that only have
    // "Description".
    fillNamedColumns(row, soldier, {{"desc", "Description"}});
}

int32_t soldierId(const pb::SoldierTemplateDef& soldier)
{
    return soldier.templateid();
}

}  // namespace

bool SoldierTemplateReader::readTemplates(const rapidjson::Value& table, TemplateTable<pb::SoldierTemplateDef>& out)
{
    return readTemplateTable(table, kTable, out, fillSoldier, soldierId);
}

bool SoldierTemplateReader::readTemplateFile(const std::string& prefix, TemplateTable<pb::SoldierTemplateDef>& out)
{
    return readTemplateTableFile(prefix, kTable, out, fillSoldier, soldierId);
}
