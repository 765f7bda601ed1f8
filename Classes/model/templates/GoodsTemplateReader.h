#pragma once

#include "model/templates/TemplateTable.h"
#include "pb/goods.pb.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>

// Reads the goods tables under "dbc/" into their schema records:
// "goods_template.json" into GoodsTemplateDef, "goods_first_type.json" into
// GoodsFirstType and "goods_second_type.json" into GoodsSecondType.
//
// Each reader takes the parsed table, whose "Items" array holds one object
// per row, and stores every good row in `out` under its id, a later row
// replacing an earlier one with the same id; rows already in `out` stay. A
// bad row (a missing column, a value of the wrong type) is logged and
// skipped. A document without an "Items" array is logged and gives false,
// leaving `out` as it was.
class GoodsTemplateReader {
public:
    // Number columns that a row lacks read as 0; the text columns "Name",
    // "Description" and "Resource" are needed, "Data" may be absent. The
    // resource is stored in lower case. "Quality" and "BuyLimitType" must be
    // numbers that their enums declare. "From" lists [chapter, section]
    // arrays. The three discounted prices come from the prices and the
    // percentage columns "GoldPriceAgio", "MoneyPriceAgio" and
    // "VoucherPriceAgio" (see discountedPrice).
    static bool readTemplates(const rapidjson::Value& table, TemplateTable<pb::GoodsTemplateDef>& out);
    // The same from the table file under `prefix`, row by row (see
    // readTemplateTableFile); false for a file not read.
    static bool readTemplateFile(const std::string& prefix, TemplateTable<pb::GoodsTemplateDef>& out);

    // Keys "FirstTypeId", "TypeName" and "BagTab", all needed.
    static bool readFirstTypes(const rapidjson::Value& table, std::map<int32_t, pb::GoodsFirstType>& out);

    // Keys "SecondTypeId", "FirstTypeId", "TypeFormat", "TypeName" and
    // "TypeName2", all needed.
    static bool readSecondTypes(const rapidjson::Value& table, std::map<int32_t, pb::GoodsSecondType>& out);

    // The discount rule of the goods table: price × percent / 100 in single
    // precision, truncated, for a percentage of 1 to 100; 0 or above 100
    // leaves the price as it is, and a negative percentage gives 0.
    static int32_t discountedPrice(int32_t price, int32_t percent);
};
