/*
 * Turns the goods tables into records, with readTemplateTable or readTemplateTableFile walking the
 * rows and a fill function and an id function supplied for each record type. A goods row is filled
 * from a fixed column plan, then its resource is lowered, its discounted prices are worked out
 * from the prices just read, and its "From" pairs are added. The two type tables have no such
 * extra steps and are filled by field name alone.
 */
#include "model/templates/GoodsTemplateReader.h"

#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"
#include "platform/VLCommon.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

namespace {

struct GoodsColumn {
    const char* field;
    const char* key;
};

// Columns copied into a template field as they stand: the texts of required
// fields must be there, every other column may be absent.
constexpr GoodsColumn kNeededTextColumns[] = {{"name", "Name"}, {"desc", "Description"}, {"resource", "Resource"}};

// Keys are written out because several differ from their field by more than the first letter, such
// as "Crit" for critRate and "Conscribe" for conscribeSpeed. These columns are added as not
// required, so an absent one does not spoil the row.
constexpr GoodsColumn kTemplateColumns[] = {
    {"templateId", "TemplateId"},
    {"secondTypeId", "SecondTypeId"},
    {"quality", "Quality"},
    {"needSex", "NeedSex"},
    {"needCharLevel", "NeedCharacterLevel"},
    {"needTitle", "NeedTitle"},
    {"dailyUseCountLimit", "DailyUseCountLimit"},
    {"overlappedCount", "OverlappedCount"},
    {"bindType", "BindType"},
    {"level", "Level"},
    {"thirdType", "ThirdType"},
    {"attack", "Attack"},
    {"defence", "Defence"},
    {"walkSpeed", "WalkSpeed"},
    {"conscribeSpeed", "Conscribe"},
    {"critRate", "Crit"},
    {"antiCritRate", "AntiCrit"},
    {"hitRate", "Hit"},
    {"evadeRate", "Evade"},
    {"data", "Data"},
    {"property1", "Property1"},
    {"property2", "Property2"},
    {"property3", "Property3"},
    {"property4", "Property4"},
    {"property5", "Property5"},
    {"property6", "Property6"},
    {"property7", "Property7"},
    {"property8", "Property8"},
    {"defaultValidDays", "DefaultValidDays"},
    {"buyGoodsValidDaysLimit", "BuyGoodsValidDaysLimit"},
    {"goldPrice", "GoldPrice"},
    {"moneyPrice", "MoneyPrice"},
    {"voucherPrice", "VoucherPrice"},
    {"renewType", "RenewType"},
    {"isNew", "IsNew"},
    {"isHot", "IsHot"},
    {"saleType", "SaleType"},
    {"sort", "Sort"},
    {"buyLimitType", "BuyLimitType"},
    {"buyLimitTimes", "BuyLimitTimes"},
};

// The columns above with their fields, found once.
std::vector<FieldColumn> findTemplateColumns()
{
    std::vector<FieldColumn> found;
    auto add = [&](const GoodsColumn& column, bool required) {
        const auto* field = pb::GoodsTemplateDef::descriptor()->FindFieldByName(column.field);
        // A field name that the schema lacks, or that is a list, is logged and its column left
        // out; the other columns are still read. The empty argument is the return value of a
        // lambda that returns nothing.
        VL_RETURN_IF(field == nullptr || field->is_repeated(), , "GoodsTemplateDef has no singular field %s",
                     column.field);
        found.push_back({field, column.key, required});
    };
    for (const GoodsColumn& column : kNeededTextColumns) {
        add(column, true);
    }
    for (const GoodsColumn& column : kTemplateColumns) {
        add(column, false);
    }
    return found;
}

void fillGoodsTemplate(TemplateRow& row, pb::GoodsTemplateDef& goods)
{
    // Built on the first row and shared by all later ones, from either source. A plan made per row
    // would repeat the lookups and take a new id each time, so column positions kept under the id
    // could not be reused.
    static const ColumnPlan plan(findTemplateColumns());
    // Must come before the price lines below, which read the plain prices from the record.
    row.fillColumns(goods, plan);
    // An empty name stays unset: mutable_resource() would make it a string.
    if (!goods.resource().empty()) {
        std::string* resource = goods.mutable_resource();
        std::transform(resource->begin(), resource->end(), resource->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }

    using Reader = GoodsTemplateReader;
    // A gold price of 250 with a "GoldPriceAgio" of 80 gives 200. The percentage itself is not
    // stored in the record.
    goods.set_golddiscountedprice(Reader::discountedPrice(goods.goldprice(), row.integer("GoldPriceAgio")));
    goods.set_moneydiscountedprice(Reader::discountedPrice(goods.moneyprice(), row.integer("MoneyPriceAgio")));
    goods.set_voucherdiscountedprice(Reader::discountedPrice(goods.voucherprice(), row.integer("VoucherPriceAgio")));

    row.forEachPair("From", [&](int32_t chapter, int32_t section) {
        auto* from = goods.add_from();
        from->set_chapter(chapter);
        from->set_section(section);
    });
}

// Shared by both ways of reading the goods table, so they file a row under the same id.
int32_t goodsTemplateId(const pb::GoodsTemplateDef& goods)
{
    return goods.templateid();
}

constexpr char kTemplateTable[] = "goods_template.json";

}  // namespace

bool GoodsTemplateReader::readTemplates(const rapidjson::Value& table, TemplateTable<pb::GoodsTemplateDef>& out)
{
    return readTemplateTable(table, kTemplateTable, out, fillGoodsTemplate, goodsTemplateId);
}

bool GoodsTemplateReader::readTemplateFile(const std::string& prefix, TemplateTable<pb::GoodsTemplateDef>& out)
{
    // Uses the same fill and id functions as readTemplates, so both sources give equal records for
    // equal rows.
    return readTemplateTableFile(prefix, kTemplateTable, out, fillGoodsTemplate, goodsTemplateId);
}

bool GoodsTemplateReader::readFirstTypes(const rapidjson::Value& table, std::map<int32_t, pb::GoodsFirstType>& out)
{
    // The fill function only names the record type; fillByFieldNames finds the columns from its
    // descriptor.
    return readTemplateTable(
        table, "goods_first_type.json", out,
        [](TemplateRow& row, pb::GoodsFirstType& type) { row.fillByFieldNames(type); },
        [](const pb::GoodsFirstType& type) { return type.firsttypeid(); });
}

bool GoodsTemplateReader::readSecondTypes(const rapidjson::Value& table, std::map<int32_t, pb::GoodsSecondType>& out)
{
    return readTemplateTable(
        table, "goods_second_type.json", out,
        [](TemplateRow& row, pb::GoodsSecondType& type) { row.fillByFieldNames(type); },
        [](const pb::GoodsSecondType& type) { return type.secondtypeid(); });
}

int32_t GoodsTemplateReader::discountedPrice(int32_t price, int32_t percent)
{
    if (percent < 0) {
        return 0;
    }
    // 0 is what a row without the percentage column reads as, so such goods keep their full price.
    if (percent == 0 || percent > 100) {
        return price;
    }
    // A price of 99 at 50 percent is 49.5 here and ends as 49, since the cast drops the fraction.
    // Multiplying as float also avoids the overflow that an int32 product could have.
    float discounted = static_cast<float>(price) * static_cast<float>(percent) / 100.0f;
    // Near the int32 limit the float rounds above it, where the cast is undefined.
    constexpr float kLimit = 2147483648.0f;
    // A price of 2147483647 becomes 2147483648 as a float, so at 100 percent it lands here and is
    // returned as 2147483647.
    if (discounted >= kLimit) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(discounted);
}
