#include "model/templates/TableColumns.h"

#include "model/templates/ColumnPlan.h"
#include "model/templates/GoodsTemplateReader.h"
#include "model/templates/SoldierTemplateReader.h"

#include "TableFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using vela::test::parseRows;
using vela::test::sameRecord;

namespace {

// Rows whose names change from one to the next in the ways that matter: the
// same names again, another order, a name twice (the first counts), a column
// gone, one more, names of the same lengths with other bytes (also past the
// first eight), and no columns at all.
const char* const kRows[] = {
    R"({"Id": 1, "Name": "a", "Level": 2, "QualityNeedGoodsList1": 1})",
    R"({"Id": 2, "Name": "b", "Level": 3, "QualityNeedGoodsList1": 2})",
    R"({"Name": "c", "Id": 3, "Level": 4, "QualityNeedGoodsList1": 3})",
    R"({"Level": 9, "Id": 4, "Name": "d", "Level": 5, "QualityNeedGoodsList1": 4})",
    R"({"Level": 8, "Id": 5, "Name": "e", "Level": 6, "QualityNeedGoodsList1": 5})",
    R"({"Id": 6, "Level": 7, "QualityNeedGoodsList1": 6})",
    R"({"Id": 7, "Name": "f", "Level": 8, "QualityNeedGoodsList1": 7, "Extra": 0})",
    R"({"Id": 8, "Name": "g", "Level": 9, "QualityNeedGoodsList1": 8})",
    R"({"Id": 9, "Nane": "h", "Level": 1, "QualityNeedGoodsList2": 9})",
    R"({"Id": 10, "Name": "i", "Level": 2, "QualityNeedGoodsList1": 10})",
    R"({})",
    R"({"Id": 11, "Name": "j", "Level": 3, "QualityNeedGoodsList1": 11})",
};

const rapidjson::Value* searched(const rapidjson::Value& row, const char* key)
{
    const auto member = row.FindMember(key);
    return member == row.MemberEnd() ? nullptr : &member->value;
}

TEST(TableColumnsTest, EveryAskIsAnsweredAsTheSearchAnswersIt)
{
    std::string rows;
    for (const char* row : kRows) {
        rows += std::string(rows.empty() ? "" : ",") + row;
    }
    const rapidjson::Document table = parseRows(rows);
    const rapidjson::Value& items = table["Items"];
    // The plan's columns are found once a generation; the asks come in one
    // order on most rows and another on every third, as a reader that asks
    // for some columns only now and then does.
    // Only the plan's keys count here; its fields are any field of a record.
    const auto* field = pb::SoldierTemplateDef::descriptor()->field(0);
    const ColumnPlan plan({{field, "Level", false}, {field, "Missing", false}, {field, "Id", false}});
    const std::vector<const char*> asks = {"Id", "Name", "Missing", "Level", "QualityNeedGoodsList1"};
    const std::vector<const char*> otherAsks = {"Name", "QualityNeedGoodsList1", "Id"};
    for (bool planFirst : {true, false}) {
        TableColumns columns;
        for (rapidjson::SizeType i = 0; i < items.Size(); ++i) {
            const rapidjson::Value& row = items[i];
            SCOPED_TRACE(kRows[i]);
            auto expectPlaces = [&] {
                const std::vector<rapidjson::SizeType>& places = columns.places(plan);
                for (size_t c = 0; c < plan.columns().size(); ++c) {
                    const char* key = plan.columns()[c].key.c_str();
                    EXPECT_EQ(places[c] == TableColumns::kMissing ? nullptr : &row.MemberBegin()[places[c]].value,
                              searched(row, key))
                        << key;
                }
            };
            columns.startRow(row);
            if (planFirst) {
                expectPlaces();
            }
            for (const char* key : i % 3 == 2 ? otherAsks : asks) {
                EXPECT_EQ(columns.find(key), searched(row, key)) << key;
            }
            if (!planFirst) {
                expectPlaces();
            }
        }
    }
}

// A table reads each of its rows as a table of that row alone does, where
// nothing of a row before can be reused.
template <typename Record>
void expectRowsReadAlone(bool (*read)(const rapidjson::Value&, TemplateTable<Record>&),
                         const std::vector<std::string>& rows)
{
    std::string all;
    for (const std::string& row : rows) {
        all += (all.empty() ? "" : ",") + row;
    }
    TemplateTable<Record> together;
    ASSERT_TRUE(read(parseRows(all), together));
    TemplateTable<Record> alone;
    for (const std::string& row : rows) {
        ASSERT_TRUE(read(parseRows(row), alone));
    }
    ASSERT_EQ(together.size(), alone.size());
    for (const auto& [id, record] : alone) {
        ASSERT_EQ(together.count(id), 1u) << id;
        EXPECT_TRUE(sameRecord(*record, together.at(id))) << id;
    }
}

TEST(TableColumnsTest, NamedColumnTablesReadEachRowAsItReadsAlone)
{
    expectRowsReadAlone(SoldierTemplateReader::readTemplates,
                        {
                            R"({"TemplateId": 1, "Name": "a", "Attack": 10, "Hit": 5})",
                            R"({"TemplateId": 2, "Name": "b", "Attack": 11, "Hit": 6})",
                            R"({"Hit": 7, "TemplateId": 3, "Name": "c", "Attack": 12})",
                            R"({"Attack": 1, "TemplateId": 4, "Name": "d", "Attack": 13, "Hit": 8})",
                            R"({"TemplateId": 5, "Name": null, "Attack": 14, "Hit": 9})",
                            R"({"TemplateId": 6, "Name": "f", "Attack": "15", "Hit": 10})",
                            R"({"TemplateId": 7, "Attack": 16})",
                            R"({"TemplateId": 8, "Name": "h", "Attack": 17, "Hit": 11})",
                        });
}

TEST(TableColumnsTest, GoodsTablesReadEachRowAsItReadsAlone)
{
    const std::string texts = R"("Name": "n", "Description": "d", "Resource": "R")";
    expectRowsReadAlone(
        GoodsTemplateReader::readTemplates,
        {
            R"({"TemplateId": 1, )" + texts + R"(, "GoldPrice": 100, "GoldPriceAgio": 50})",
            R"({"TemplateId": 2, )" + texts + R"(, "GoldPrice": 200, "GoldPriceAgio": 40})",
            R"({"GoldPriceAgio": 30, "TemplateId": 3, )" + texts + R"(, "GoldPrice": 300})",
            R"({"TemplateId": 4, )" + texts + R"(, "GoldPrice": 1, "GoldPrice": 400, "From": [[1, 2]]})",
            R"({"TemplateId": 5, "Name": "n", "Resource": "R", "GoldPrice": 500})",
            R"({"TemplateId": 6, )" + texts + R"(, "GoldPrice": 600, "GoldPriceAgio": 20})",
        });
}

}  // namespace
