/*
 * Fills one general record per table row in two passes: first the fields found by name, then the
 * lists that need code of their own. The star lists go through a table of add functions, and the
 * suit levels are read as small rows nested in the outer one. readTemplateTable drives this row by
 * row and files each record under its template id.
 */
#include "model/templates/GeneralTemplateReader.h"

#include "model/templates/TemplateRow.h"

#include <string>

namespace {

using Template = pb::GeneralTemplateDef2;
using NeedGoods = pb::GeneralTemplateDef2_UpgradeNeedGoods;
using Suit = pb::GeneralTemplateDef2_SuitProperty;

// Pairs a list's key with the generated function that appends to the matching repeated field, so
// one loop serves all five lists.
struct StarStep {
    const char* key;
    NeedGoods* (Template::*add)();
};

constexpr StarStep kStarSteps[] = {
    {"StarLevel1NeedGoods", &Template::add_starlevel1needgoods},
    {"StarLevel2NeedGoods", &Template::add_starlevel2needgoods},
    {"StarLevel3NeedGoods", &Template::add_starlevel3needgoods},
    {"StarLevel4NeedGoods", &Template::add_starlevel4needgoods},
    {"StarLevel5NeedGoods", &Template::add_starlevel5needgoods},
};

struct Column {
    const char* field;
    const char* key;
};

// "walkspeed" is the one field whose key is not its capitalised name.
constexpr Column kSuitBonuses[] = {{"attack", "Attack"},
                                   {"defence", "Defence"},
                                   {"walkspeed", "WalkSpeed"},
                                   {"conscribe", "Conscribe"},
                                   {"crit", "Crit"},
                                   {"antiCrit", "AntiCrit"},
                                   {"hit", "Hit"},
                                   {"evade", "Evade"}};

void addSuitLevel(const TemplateRow& row, const rapidjson::Value& element, unsigned index, Template& general)
{
    if (!element.IsObject()) {
        return;
    }
    // The element gets a row of its own with a longer context, so its log lines name the place, as
    // in: element 2 of "SuitLevels". Its good() is asked separately from that of the outer row.
    TemplateRow entry(row.context() + ", element " + std::to_string(index) + " of \"SuitLevels\"", element);
    Suit suit;
    entry.fill(suit, "level", "Level", TemplateRow::REQUIRED);
    for (const Column& bonus : kSuitBonuses) {
        entry.fill(suit, bonus.field, bonus.key, TemplateRow::READS_ZERO);
    }
    // The level is built apart and moved in only when complete, so a bad element leaves no
    // half-filled entry in the record.
    if (entry.good()) {
        *general.add_suitlevels() = std::move(suit);
    }
}

void fillGeneralTemplate(TemplateRow& row, Template& general)
{
    row.fillByFieldNames(general);
    for (const StarStep& step : kStarSteps) {
        row.forEachPair(step.key, [&](int32_t templateId, int32_t count) {
            // Called once per pair, so the entries keep the order in which forEachPair hands them
            // over.
            NeedGoods* goods = (general.*step.add)();
            goods->set_templateid(templateId);
            goods->set_count(count);
        });
    }
    row.forEachElement("SuitLevels", [&](const rapidjson::Value& element, unsigned index) {
        addSuitLevel(row, element, index, general);
    });
}

}  // namespace

bool GeneralTemplateReader::readTemplates(const rapidjson::Value& table, std::map<int32_t, Template>& out)
{
    return readTemplateTable(table, "general_template.json", out, fillGeneralTemplate,
                             [](const Template& general) { return general.templateid(); });
}
