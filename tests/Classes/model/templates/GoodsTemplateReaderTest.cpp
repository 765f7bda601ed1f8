/*
 * Feeds JSON rows and whole tables to GoodsTemplateReader and checks the goods templates, first
 * types and second types it builds. Most goods tests go through readGoodsTemplates, which starts
 * from an empty table; two call the reader directly because they need records already in place. A
 * bad row costs just itself and a bad list element just that element, while a table without a
 * usable Items array makes the call return false. The discount rule is tested on its own and also
 * shows in the full record.
 */
#include "model/templates/GoodsTemplateReader.h"

#include "TableFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

using vela::test::parseRows;
using vela::test::parseTable;
using vela::test::readRows;
using vela::test::recordFromText;
using vela::test::sameRecord;

namespace {

// Every column the goods table knows, each with its own value, so that a
// column read into the wrong field shows.
const char* const kFullRow = R"({
    "TemplateId": 300, "Name": "Sword", "SecondTypeId": 3001, "Description": "Sharp",
    "Resource": "Icons/Sword_01", "Quality": 4, "NeedSex": 1, "NeedCharacterLevel": 8,
    "NeedTitle": 9, "DailyUseCountLimit": 10, "OverlappedCount": 11, "BindType": 12,
    "Level": 13, "ThirdType": 14, "Attack": 15, "Defence": 16, "WalkSpeed": 17,
    "Conscribe": 18, "Crit": 19, "AntiCrit": 20, "Hit": 21, "Evade": 22, "Data": "1,2,hat",
    "Property1": 24, "Property2": 25, "Property3": 26, "Property4": 27, "Property5": 28,
    "Property6": 29, "Property7": 30, "Property8": 31, "DefaultValidDays": 32,
    "BuyGoodsValidDaysLimit": 33, "GoldPrice": 340, "GoldPriceAgio": 50,
    "MoneyPrice": 99, "MoneyPriceAgio": 101, "VoucherPrice": 380, "VoucherPriceAgio": -5,
    "RenewType": 40, "IsNew": 41, "IsHot": 42, "SaleType": 43, "Sort": 44,
    "From": [[3, 5], [1, 2]], "BuyLimitType": 2, "BuyLimitTimes": 47
})";

// What kFullRow must become, including the values that are worked out rather than copied. The
// resource path is put in lower case. Gold 340 at 50 percent gives 170, money 99 at 101 percent
// stays 99, and voucher 380 at -5 percent gives 0. Quality 4 and BuyLimitType 2 turn into their
// enum names, and several fields are named differently from their columns, such as critRate for
// Crit.
const char* const kFullRecord = R"(
    templateId: 300 name: "Sword" secondTypeId: 3001 desc: "Sharp" resource: "icons/sword_01"
    quality: QUALITY_ORANGE needSex: 1 needCharLevel: 8 needTitle: 9 dailyUseCountLimit: 10
    overlappedCount: 11 bindType: 12 level: 13 thirdType: 14 attack: 15 defence: 16
    walkSpeed: 17 conscribeSpeed: 18 critRate: 19 antiCritRate: 20 hitRate: 21 evadeRate: 22
    data: "1,2,hat" property1: 24 property2: 25 property3: 26 property4: 27 property5: 28
    property6: 29 property7: 30 property8: 31 defaultValidDays: 32 buyGoodsValidDaysLimit: 33
    goldPrice: 340 goldDiscountedPrice: 170 moneyPrice: 99 moneyDiscountedPrice: 99
    voucherPrice: 380 voucherDiscountedPrice: 0 renewType: 40 isNew: 41 isHot: 42
    saleType: 43 sort: 44 from { chapter: 3 section: 5 } from { chapter: 1 section: 2 }
    buyLimitType: DAILY_LIMIT buyLimitTimes: 47
)";

// A short row that is accepted, used as the neighbour of each bad row. Its id 1 differs from the 2
// that bad rows carry.
const char* const kGoodRow = R"({"TemplateId": 1, "Name": "a", "Description": "b", "Resource": "c"})";

// Takes the row objects as text, joined by commas, and returns the table filled from them.
TemplateTable<pb::GoodsTemplateDef> readGoodsTemplates(const std::string& rows)
{
    return readRows(GoodsTemplateReader::readTemplates, rows);
}

}  // namespace

TEST(GoodsTemplateReaderTest, FullRowFillsEveryField)
{
    auto templates = readGoodsTemplates(kFullRow);
    ASSERT_EQ(templates.count(300), 1u);
    EXPECT_TRUE(sameRecord(recordFromText<pb::GoodsTemplateDef>(kFullRecord), templates[300]));
    // Initialized means that no required protobuf field was left unset.
    EXPECT_TRUE(templates[300].IsInitialized());
}

TEST(GoodsTemplateReaderTest, AbsentNumberColumnsAndDataReadZero)
{
    auto templates = readGoodsTemplates(R"({"Name": "a", "Description": "b", "Resource": "c"})");
    // The absent TemplateId reads as 0 too, so the record is stored under key 0.
    ASSERT_EQ(templates.count(0), 1u);
    const pb::GoodsTemplateDef& goods = templates[0];
    EXPECT_TRUE(goods.IsInitialized());
    // The enum columns are also read as 0, which must be a declared number: QUALITY_WHITE here and
    // NO_LIMIT below.
    EXPECT_EQ(goods.quality(), pb::QUALITY_WHITE);
    EXPECT_EQ(goods.buylimittype(), pb::NO_LIMIT);
    EXPECT_EQ(goods.moneydiscountedprice(), 0);
    EXPECT_EQ(goods.data(), "");
    EXPECT_EQ(goods.from_size(), 0);
}

TEST(GoodsTemplateReaderTest, BadRowsAreSkippedWithALogLineAndTheOthersKept)
{
    struct Case {
        const char* row;
        const char* logged;
    };
    // 4294967296 is a whole number but does not fit int32; cut to 32 bits it would turn into id 0,
    // so it must be refused. Quality 6 and BuyLimitType 3 are integers without a declared enum
    // value. GoldPriceAgio is just an input to the discounted price, yet text in it still rejects
    // the row.
    const Case cases[] = {
        {R"({"TemplateId": 2, "Description": "b", "Resource": "c"})", "\"Name\" is missing"},
        {R"({"TemplateId": 2, "Name": null, "Description": "b", "Resource": "c"})", "\"Name\" is missing"},
        {R"({"TemplateId": 2, "Name": 5, "Description": "b", "Resource": "c"})", "\"Name\" has the wrong type"},
        {R"({"TemplateId": "2", "Name": "a", "Description": "b", "Resource": "c"})",
         "\"TemplateId\" has the wrong type"},
        {R"({"TemplateId": 2.5, "Name": "a", "Description": "b", "Resource": "c"})",
         "\"TemplateId\" has the wrong type"},
        {R"({"TemplateId": 4294967296, "Name": "a", "Description": "b", "Resource": "c"})",
         "\"TemplateId\" has the wrong type"},
        {R"({"TemplateId": 2, "Name": "a", "Description": "b", "Resource": "c", "Quality": 6})",
         "\"Quality\" is no declared number"},
        {R"({"TemplateId": 2, "Name": "a", "Description": "b", "Resource": "c", "BuyLimitType": 3})",
         "\"BuyLimitType\" is no declared number"},
        {R"({"TemplateId": 2, "Name": "a", "Description": "b", "Resource": "c", "From": 7})", "\"From\" is no array"},
        {R"({"TemplateId": 2, "Name": "a", "Description": "b", "Resource": "c", "GoldPriceAgio": "50"})",
         "\"GoldPriceAgio\" has the wrong type"},
        {"[2]", "row 1 skipped: not an object"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        // The good row comes first, so the bad one is row 1, the index that the last case looks
        // for.
        auto templates = readGoodsTemplates(std::string(kGoodRow) + "," + c.row);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(templates.size(), 1u) << c.row;
        EXPECT_EQ(templates.count(1), 1u) << c.row;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.row << " logged " << log;
    }
}

TEST(GoodsTemplateReaderTest, LaterRowReplacesEarlierAndHeldRecordsStay)
{
    TemplateTable<pb::GoodsTemplateDef> out;
    // A record that is not in the rows, to show that reading adds to the table and does not clear
    // it.
    out[9].set_name("held");
    // Calls the reader directly, because readGoodsTemplates could not pass in a table that already
    // holds a record. The empty Description and Resource count as present, so neither row is
    // skipped.
    ASSERT_TRUE(GoodsTemplateReader::readTemplates(
        parseRows(R"({"TemplateId": 1, "Name": "first", "Description": "", "Resource": ""},
                     {"TemplateId": 1, "Name": "second", "Description": "", "Resource": ""})"),
        out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].name(), "second");
    EXPECT_EQ(out[9].name(), "held");
}

TEST(GoodsTemplateReaderTest, TableWithoutItemsArrayChangesNothing)
{
    // In turn: no Items at all, Items as an object, an array in place of the table, and the key in
    // the wrong case. Each must return false, log the table's file name and leave the held record
    // alone.
    for (const char* json : {"{}", R"({"Items": {}})", "[]", R"({"items": []})"}) {
        TemplateTable<pb::GoodsTemplateDef> out;
        out[9].set_name("held");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(GoodsTemplateReader::readTemplates(parseTable(json), out)) << json;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("goods_template.json"), std::string::npos);
        EXPECT_EQ(out.size(), 1u) << json;
    }
}

TEST(GoodsTemplateReaderTest, FromKeepsWellFormedSectionsInTableOrder)
{
    testing::internal::CaptureStdout();
    // By index: 0, 4 and 6 are kept, with the third number of [4, 6, 9] ignored. Elements 2 and 3
    // are logged, because one is too short and the other starts with text. Elements 1 and 5 are no
    // arrays.
    auto templates = readGoodsTemplates(
        R"({"Name": "a", "Description": "b", "Resource": "c",
            "From": [[3, 5], 7, [1], ["4", 2], [4, 6, 9], {"chapter": 1}, [2, 2]]})");
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(templates.size(), 1u);
    std::vector<std::pair<int32_t, int32_t>> sections;
    // The row has no TemplateId, so its record is under key 0.
    for (const auto& from : templates[0].from()) {
        sections.emplace_back(from.chapter(), from.section());
    }
    // Chapters 3, 4, 2 in this order show that the list is not sorted.
    EXPECT_EQ(sections, (std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {4, 6}, {2, 2}}));
    // The short and the text element are reported; plain numbers and objects pass silently.
    EXPECT_NE(log.find("element 2 of \"From\""), std::string::npos) << log;
    EXPECT_NE(log.find("element 3 of \"From\""), std::string::npos) << log;
    EXPECT_EQ(log.find("element 1 of"), std::string::npos) << log;
}

TEST(GoodsTemplateReaderTest, DiscountRule)
{
    struct Case {
        int32_t price;
        int32_t percent;
        int32_t discounted;
    };
    // The largest price is included because it has no exact float: it rounds up to 2147483648, one
    // more than int32 can hold.
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // Percent is the share still to be paid. 0 means no discount, above 100 counts as the full
    // price, and below 0 gives 0. Fractions are cut towards zero: 99 at 50 is 49.5 and gives 49,
    // while -99 gives -49. The largest price at 100 percent must stay at the int32 limit instead
    // of overflowing. At 50 percent it gives 1073741824, one more than integer arithmetic would,
    // because the price was rounded up first.
    const Case cases[] = {
        {99, 50, 49},
        {99, 0, 99},
        {99, 100, 99},
        {99, 101, 99},
        {99, -10, 0},
        {99, 1, 0},
        {0, 50, 0},
        {-99, 50, -49},
        {kMax, 100, kMax},
        {kMax, 50, 1073741824},
        // Single precision: 16777217 is no float and rounds to 16777216.
        {16777217, 100, 16777216},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GoodsTemplateReader::discountedPrice(c.price, c.percent), c.discounted)
            << c.price << " at " << c.percent << "%";
    }
}

TEST(GoodsTemplateReaderTest, FirstAndSecondTypes)
{
    std::map<int32_t, pb::GoodsFirstType> firstTypes;
    testing::internal::CaptureStdout();
    // Rows 0 and 2 share id 5, so the later "Fashion" replaces the empty name. Row 1 has no
    // TypeName and is skipped, which leaves a single record.
    ASSERT_TRUE(GoodsTemplateReader::readFirstTypes(parseRows(R"({"FirstTypeId": 5, "TypeName": "", "BagTab": 2},
                     {"FirstTypeId": 4, "BagTab": 1},
                     {"FirstTypeId": 5, "TypeName": "Fashion", "BagTab": 3})"),
                                                    firstTypes));
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("goods_first_type.json row 1 skipped: \"TypeName\" is missing"),
        std::string::npos);
    ASSERT_EQ(firstTypes.size(), 1u);
    EXPECT_TRUE(sameRecord(recordFromText<pb::GoodsFirstType>(R"(firstTypeId: 5 typeName: "Fashion" bagTab: 3)"),
                           firstTypes[5]));

    std::map<int32_t, pb::GoodsSecondType> secondTypes;
    // The second row lacks TypeFormat and is left out, so 1001 remains alone; the other texts it
    // does have cannot save it.
    ASSERT_TRUE(
        GoodsTemplateReader::readSecondTypes(parseRows(R"({"SecondTypeId": 1001, "FirstTypeId": 5, "TypeName": "Hat",
                      "TypeFormat": "<StrengthenLevel>p1</StrengthenLevel>", "TypeName2": "Cap"},
                     {"SecondTypeId": 1002, "FirstTypeId": 5, "TypeName": "Hair", "TypeName2": "x"})"),
                                             secondTypes));
    ASSERT_EQ(secondTypes.size(), 1u);
    // The format text must arrive unchanged, tags included.
    EXPECT_TRUE(sameRecord(recordFromText<pb::GoodsSecondType>(
                               R"(secondTypeId: 1001 firstTypeId: 5 typeName: "Hat"
                                  typeFormat: "<StrengthenLevel>p1</StrengthenLevel>" typeName2: "Cap")"),
                           secondTypes[1001]));
}
