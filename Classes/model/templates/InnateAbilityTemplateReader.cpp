/*
 * Supplies readTemplateTable with two small functions, one that fills an ability through
 * fillNamedColumns and one that gives the id under which it is stored.
 */
#include "model/templates/InnateAbilityTemplateReader.h"

#include "model/templates/NamedColumns.h"

bool InnateAbilityTemplateReader::readInnateAbilities(const rapidjson::Value& table,
                                                      std::map<int32_t, pb::InnateAbilityDef>& out)
{
    return readTemplateTable(
        table, "innate_ability.json", out,
        [](TemplateRow& row, pb::InnateAbilityDef& ability) { fillNamedColumns(row, ability); },
        [](const pb::InnateAbilityDef& ability) { return ability.innateabilityid(); });
}
