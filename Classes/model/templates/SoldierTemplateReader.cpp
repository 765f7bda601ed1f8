#include "model/templates/SoldierTemplateReader.h"

#include "model/templates/NamedColumns.h"

bool SoldierTemplateReader::readTemplates(const rapidjson::Value& table, TemplateTable<pb::SoldierTemplateDef>& out)
{
    return readTemplateTable(
        table, "soldier_template.json", out,
        [](TemplateRow& row, pb::SoldierTemplateDef& soldier) {
            fillNamedColumns(row, soldier, {{"desc", "Description"}});
        },
        [](const pb::SoldierTemplateDef& soldier) { return soldier.templateid(); });
}
