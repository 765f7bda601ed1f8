/*
 * Feeds JSON rows to GeneralTemplateReader and compares the resulting records with ones written as
 * protobuf text. The rows start from one set of valid columns, which a case alters through with()
 * and turns into JSON through row(). Reading goes through readTemplates, which yields a map keyed
 * by template id. The tests cover a full row, optional columns, rows that are rejected whole,
 * lists that lose single elements, and repeated ids. Log lines are part of the contract, so stdout
 * is captured where something is skipped.
 */
#include "model/templates/GeneralTemplateReader.h"

#include "TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using vela::test::readRows;
using vela::test::recordFromText;
using vela::test::sameRecord;

namespace {

// The single columns of one general, each with its own value, as (key,
// JSON value) pairs so that a case can change or drop one of them.
using Columns = std::vector<std::pair<std::string, std::string>>;

// Neighbouring columns differ in value, so a column read into the field beside it shows. Values
// are raw JSON, which is why texts carry their own quotes. Whole numbers such as 22 stand next to
// fractions such as 2.55 in the Strengthen columns, so both forms must be accepted there. The list
// columns are left out and added by the tests that need them.
const Columns kColumns = {{"TemplateId", "1001"},
                          {"Name", "\"Lin\""},
                          {"Description", "\"Archer\""},
                          {"Resource", "\"lin\""},
                          {"Type", "2"},
                          {"Quality", "4"},
                          {"SkillId", "7"},
                          {"CityId", "8"},
                          {"ActivateGoodsTemplateId", "502001"},
                          {"ActivateGoodsTemplateCount", "10"},
                          {"Attack", "12"},
                          {"Defence", "13"},
                          {"WalkSpeed", "14"},
                          {"Conscribe", "15"},
                          {"Crit", "16"},
                          {"AntiCrit", "17"},
                          {"Hit", "18"},
                          {"Evade", "19"},
                          {"Sound", "\"lin_in\""},
                          {"StrengthenAttackInc", "2.55"},
                          {"StrengthenDefenceInc", "22"},
                          {"StrengthenWalkSpeedInc", "0.25"},
                          {"StrengthenConscribeInc", "24.5"},
                          {"StrengthenCritInc", "25"},
                          {"StrengthenAntiCritInc", "26"},
                          {"StrengthenHitInc", "27"},
                          {"StrengthenEvadeInc", "-28.5"},
                          {"InnateAbility1Id", "29"},
                          {"InnateAbility2Id", "30"},
                          {"InnateAbility3Id", "31"},
                          {"InnateAbility4Id", "32"},
                          {"InnateAbility5Id", "33"},
                          {"HeadEquipId", "34"},
                          {"FaceDecoratorEquipId", "35"},
                          {"ClothesEquipId", "36"},
                          {"BackDecoratorEquipId", "37"},
                          {"HairEquipId", "38"},
                          {"FaceExpressionEquipId", "-1"},
                          {"MasterProperty", "1"},
                          {"MasterProperty2", "8"}};

// kColumns with `key` set to `value` (added when absent) or, for an empty
// value, dropped.
Columns with(Columns columns, const std::string& key, const std::string& value)
{
    // The columns came in by value, so kColumns itself stays unchanged.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        if (it->first == key) {
            columns.erase(it);
            // Erasing invalidates the iterator, so the loop must end here; keys are expected to
            // occur once.
            break;
        }
    }
    if (!value.empty()) {
        // A changed column moves to the end of the row, which does no harm because JSON columns
        // are found by name.
        columns.emplace_back(key, value);
    }
    return columns;
}

// Needs at least one column, because the opening brace is written together with the first key.
std::string row(const Columns& columns = kColumns)
{
    std::string json;
    for (const auto& [key, value] : columns) {
        // An empty json marks the first pair. TemplateId and Name give {"TemplateId": 1001,
        // "Name": "Lin"}, with the closing brace added after the loop.
        json += (json.empty() ? "{\"" : ", \"") + key + "\": " + value;
    }
    return json + "}";
}

// The record that kColumns must produce, field by field; a change to one needs the same change in
// the other. It is left open for further text, so a test can append the lists it expects.
const char* const kRecord = R"(
    templateId: 1001 name: "Lin" description: "Archer" resource: "lin" type: 2 quality: 4
    skillId: 7 cityId: 8 activateGoodsTemplateId: 502001 activateGoodsTemplateCount: 10
    attack: 12 defence: 13 walkSpeed: 14 conscribe: 15 crit: 16 antiCrit: 17 hit: 18 evade: 19
    sound: "lin_in" strengthenAttackInc: 2.55 strengthenDefenceInc: 22
    strengthenWalkSpeedInc: 0.25 strengthenConscribeInc: 24.5 strengthenCritInc: 25
    strengthenAntiCritInc: 26 strengthenHitInc: 27 strengthenEvadeInc: -28.5
    innateAbility1Id: 29 innateAbility2Id: 30 innateAbility3Id: 31 innateAbility4Id: 32
    innateAbility5Id: 33 headEquipId: 34 faceDecoratorEquipId: 35 clothesEquipId: 36
    backDecoratorEquipId: 37 hairEquipId: 38 faceExpressionEquipId: -1
    masterProperty: 1 masterProperty2: 8)";

// Takes one or more JSON objects joined by commas, without the surrounding table.
std::map<int32_t, pb::GeneralTemplateDef2> readTemplates(const std::string& rows)
{
    return readRows(GeneralTemplateReader::readTemplates, rows);
}

// The record's lists alone, to compare them without the single fields.
pb::GeneralTemplateDef2 listsOf(pb::GeneralTemplateDef2 general)
{
    // The swaps empty just the by-value argument. The caller's record stays whole and can still be
    // checked afterwards, and the single fields of the result stay unset.
    pb::GeneralTemplateDef2 lists;
    lists.mutable_starlevel1needgoods()->Swap(general.mutable_starlevel1needgoods());
    lists.mutable_starlevel2needgoods()->Swap(general.mutable_starlevel2needgoods());
    lists.mutable_starlevel3needgoods()->Swap(general.mutable_starlevel3needgoods());
    lists.mutable_starlevel4needgoods()->Swap(general.mutable_starlevel4needgoods());
    lists.mutable_starlevel5needgoods()->Swap(general.mutable_starlevel5needgoods());
    lists.mutable_suitlevels()->Swap(general.mutable_suitlevels());
    return lists;
}

}  // namespace

TEST(GeneralTemplateReaderTest, FullRowFillsEveryFieldAndList)
{
    Columns columns = kColumns;
    columns.emplace_back("StarLevel1NeedGoods", "[[502001, 10]]");
    columns.emplace_back("StarLevel2NeedGoods", "[[502001, 20], [4003, 1]]");
    // An empty list is valid and adds no entry, so the expected text has no starLevel3NeedGoods.
    columns.emplace_back("StarLevel3NeedGoods", "[]");
    // A pair of zeros is an entry like any other and must be kept, not taken for an empty one.
    columns.emplace_back("StarLevel4NeedGoods", "[[0, 0]]");
    columns.emplace_back("StarLevel5NeedGoods", "[[9, 50]]");
    // The second level gives just Level and Hit; its other numbers are expected as fields
    // explicitly set to 0, not as unset ones.
    columns.emplace_back("SuitLevels", R"([{"Level": 1, "Attack": 2, "Defence": 3, "WalkSpeed": 4,
        "Conscribe": 5, "Crit": 6, "AntiCrit": 7, "Hit": 8, "Evade": 9}, {"Level": 3, "Hit": 1}])");
    auto templates = readTemplates(row(columns));
    // An assertion, because templates[1001] below would otherwise insert an empty record and hide
    // the real failure.
    ASSERT_EQ(templates.count(1001), 1u);
    const pb::GeneralTemplateDef2& general = templates[1001];
    EXPECT_TRUE(general.IsInitialized());

    auto expected = recordFromText<pb::GeneralTemplateDef2>(std::string(kRecord) + R"(
        starLevel1NeedGoods { templateId: 502001 count: 10 }
        starLevel2NeedGoods { templateId: 502001 count: 20 }
        starLevel2NeedGoods { templateId: 4003 count: 1 }
        starLevel4NeedGoods { templateId: 0 count: 0 }
        starLevel5NeedGoods { templateId: 9 count: 50 }
        suitLevels { level: 1 attack: 2 defence: 3 walkspeed: 4 conscribe: 5 crit: 6
                     antiCrit: 7 hit: 8 evade: 9 }
        suitLevels { level: 3 attack: 0 defence: 0 walkspeed: 0 conscribe: 0 crit: 0
                     antiCrit: 0 hit: 1 evade: 0 })");
    EXPECT_TRUE(sameRecord(expected, general));
    // Floats keep single precision, as the schema's float fields hold them.
    EXPECT_EQ(general.strengthenattackinc(), 2.55f);
}

TEST(GeneralTemplateReaderTest, OptionalColumnsAbsentAreStillSet)
{
    // Covers both ways of being absent: Sound and MasterProperty are dropped from the row, while
    // MasterProperty2 is present as JSON null.
    Columns columns = with(with(with(kColumns, "Sound", ""), "MasterProperty", ""), "MasterProperty2", "null");
    auto templates = readTemplates(row(columns));
    ASSERT_EQ(templates.count(1001), 1u);
    const pb::GeneralTemplateDef2& general = templates[1001];
    EXPECT_TRUE(general.IsInitialized());
    // The has_ calls are needed because a getter returns the same empty text or 0 for a field that
    // was never set.
    EXPECT_TRUE(general.has_sound() && general.has_masterproperty() && general.has_masterproperty2());
    EXPECT_EQ(general.sound(), "");
    EXPECT_EQ(general.masterproperty(), 0);
    EXPECT_EQ(general.masterproperty2(), 0);
    // Sizes are never negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(general.starlevel1needgoods_size() + general.suitlevels_size(), 0);
}

TEST(GeneralTemplateReaderTest, BadRowsAreSkippedWithALogLineAndTheOthersKept)
{
    // One column of an otherwise valid row is changed per case, so the logged reason can come from
    // that column alone.
    struct Case {
        Columns columns;
        const char* logged;
    };
    // A required column counts as missing when it is dropped or null. Nothing is converted: 2.5 is
    // no id, the text "27" is no number and true is no integer. An optional column such as Sound
    // may be absent, but with the wrong type it still costs the whole row, and so does a list
    // column that holds no array.
    const Case cases[] = {
        {with(kColumns, "CityId", ""), "\"CityId\" is missing"},
        {with(kColumns, "Name", "null"), "\"Name\" is missing"},
        {with(kColumns, "TemplateId", "2.5"), "\"TemplateId\" has the wrong type"},
        {with(kColumns, "StrengthenHitInc", "\"27\""), "\"StrengthenHitInc\" has the wrong type"},
        {with(kColumns, "Sound", "3"), "\"Sound\" has the wrong type"},
        {with(kColumns, "MasterProperty", "true"), "\"MasterProperty\" has the wrong type"},
        {with(kColumns, "StarLevel3NeedGoods", R"({"0": [1, 2]})"), "\"StarLevel3NeedGoods\" is no array"},
        {with(kColumns, "SuitLevels", "1"), "\"SuitLevels\" is no array"},
    };
    // Id 7 differs from the 1001 used in the other rows, so a bad row that slipped through would
    // raise the size to 2.
    const std::string good = row(with(kColumns, "TemplateId", "7"));
    for (const Case& c : cases) {
        // Each capture is ended by GetCapturedStdout below, so a case sees its own log lines and
        // no others.
        testing::internal::CaptureStdout();
        auto templates = readTemplates(good + "," + row(c.columns));
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(templates.size(), 1u) << c.logged;
        EXPECT_EQ(templates.count(7), 1u) << c.logged;
        // Rows are counted from 0: the good row comes first, so the bad one is row 1.
        EXPECT_NE(log.find(std::string("general_template.json row 1 skipped: ") + c.logged), std::string::npos)
            << c.logged << " not in " << log;
    }
}

TEST(GeneralTemplateReaderTest, MalformedListElementsAreLeftOutAndTheRowKept)
{
    Columns columns = kColumns;
    // By index: 1, 3 and 6 are kept, and from [4, 5, 6] the first two numbers are used and the
    // third ignored. Elements 2, 4 and 5 are arrays that are too short or hold something other
    // than whole numbers, so they are logged. Element 0 is no array and is passed over without a
    // log line.
    columns.emplace_back("StarLevel1NeedGoods", R"([5, [1, 2], [3], [4, 5, 6], ["a", 1], [7.5, 1], [8, 9]])");
    // Just element 3 survives, with its absent numbers set to 0. Element 1 lacks Level and element
    // 2 has text in Crit, so both are logged; 0 and 4 are no objects.
    columns.emplace_back("SuitLevels", R"([[1], {"Attack": 5}, {"Level": 2, "Crit": "x"}, {"Level": 4}, 3])");
    testing::internal::CaptureStdout();
    auto templates = readTemplates(row(columns));
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(templates.count(1001), 1u);

    auto expected = recordFromText<pb::GeneralTemplateDef2>(R"(
        starLevel1NeedGoods { templateId: 1 count: 2 }
        starLevel1NeedGoods { templateId: 4 count: 5 }
        starLevel1NeedGoods { templateId: 8 count: 9 }
        suitLevels { level: 4 attack: 0 defence: 0 walkspeed: 0 conscribe: 0 crit: 0
                     antiCrit: 0 hit: 0 evade: 0 })");
    // listsOf leaves out the single fields, so the expected text need not repeat them.
    EXPECT_TRUE(sameRecord(expected, listsOf(templates[1001])));
    EXPECT_TRUE(templates[1001].IsInitialized());
    for (const char* logged :
         {"element 2 of \"StarLevel1NeedGoods\" left out", "element 4 of \"StarLevel1NeedGoods\" left out",
          "element 5 of \"StarLevel1NeedGoods\" left out", "element 1 of \"SuitLevels\" skipped: \"Level\" is missing",
          "element 2 of \"SuitLevels\" skipped: \"Crit\" has the wrong type"}) {
        EXPECT_NE(log.find(logged), std::string::npos) << logged << " not in " << log;
    }
    // Elements of another shape pass silently.
    EXPECT_EQ(log.find("element 0 of"), std::string::npos) << log;
    // Has to name the column, because element 4 of StarLevel1NeedGoods is rightly in the log.
    EXPECT_EQ(log.find("element 4 of \"SuitLevels\""), std::string::npos) << log;
}

// Both rows carry id 1001, so the second overwrites the first and the map holds one record.
TEST(GeneralTemplateReaderTest, LaterRowReplacesEarlier)
{
    auto templates =
        readTemplates(row(with(kColumns, "Name", "\"first\"")) + "," + row(with(kColumns, "Name", "\"second\"")));
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[1001].name(), "second");
}
