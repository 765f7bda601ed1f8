/*
 * Runs SoldierTemplateReader::readTemplates on rows of JSON text and checks the records it stores
 * by TemplateId. Most tests start from the table that readRows returns; the last passes in one
 * that already holds a record, to show what a read replaces and what it leaves alone.
 */
#include "model/templates/SoldierTemplateReader.h"

#include "TableFixture.h"
#include "ZeroRecord.h"

#include <gtest/gtest.h>

#include <string>

using vela::test::everyFieldSetToZero;
using vela::test::parseRows;
using vela::test::readRows;
using vela::test::recordFromText;
using vela::test::sameRecord;

namespace {

using Templates = TemplateTable<pb::SoldierTemplateDef>;

Templates readSoldierTemplates(const std::string& rows)
{
    return readRows(SoldierTemplateReader::readTemplates, rows);
}

TEST(SoldierTemplateReaderTest, FullRowFillsEveryField)
{
    // All numbers in the row differ, so a value read into the wrong field would show.
    Templates out = readSoldierTemplates(R"({
        "TemplateId": 10001, "Name": "Pikeman", "Description": "Holds the line",
        "Resource": "soldier/pikeman", "Attack": 120, "Defence": 80, "Conscribe": 15,
        "WalkSpeed": 30, "Crit": 500, "AntiCrit": 300, "Evade": 200, "Hit": 9000,
        "WalkFrameCount": 8, "AttackFrameCount": 12, "DeathFrameCount": 6,
        "NeedCharacterLevel": 10, "NeedVipLevel": 2})");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(sameRecord(recordFromText<pb::SoldierTemplateDef>(R"(
        templateId: 10001 name: "Pikeman" desc: "Holds the line" resource: "soldier/pikeman"
        attack: 120 defence: 80 conscribe: 15 walkSpeed: 30 crit: 500 antiCrit: 300
        evade: 200 hit: 9000 walkFrameCount: 8 attackFrameCount: 12 deathFrameCount: 6
        needCharacterLevel: 10 needVipLevel: 2)"),
                           out.at(10001)));
}

TEST(SoldierTemplateReaderTest, AbsentColumnsReadZeroAndTheRowIsKept)
{
    Templates out = readSoldierTemplates("{}");
    // Without a TemplateId the row goes under key 0.
    ASSERT_EQ(out.count(0), 1u);
    EXPECT_TRUE(everyFieldSetToZero(out.at(0), true));
}

TEST(SoldierTemplateReaderTest, RowWithAValueOfTheWrongTypeIsSkipped)
{
    // Besides wrong types, this covers 3000000000, which is above the int32 limit of 2147483647,
    // an id given as text, and a row that is an array instead of an object.
    for (const char* bad :
         {R"({"TemplateId": 1, "Attack": "12"})", R"({"TemplateId": 1, "Name": 7})", R"({"TemplateId": 1, "Hit": 1.5})",
          R"({"TemplateId": 1, "NeedVipLevel": 3000000000})", R"({"TemplateId": "1"})", R"([1, 2])"}) {
        SCOPED_TRACE(bad);
        testing::internal::CaptureStdout();
        Templates out = readSoldierTemplates(std::string(bad) + R"(, {"TemplateId": 2})");
        EXPECT_NE(testing::internal::GetCapturedStdout().find("soldier_template.json row 0"), std::string::npos);
        // This also holds for the id "1": the text is not converted to the number 1.
        EXPECT_EQ(out.count(1), 0u);
        EXPECT_EQ(out.count(2), 1u);
    }
}

TEST(SoldierTemplateReaderTest, LaterRowReplacesEarlierAndHeldRecordsStay)
{
    // The table is filled before the read, so parseRows and the reader are called directly;
    // readSoldierTemplates takes no table to add to.
    Templates out;
    out[5].set_name("held");
    ASSERT_TRUE(SoldierTemplateReader::readTemplates(parseRows(R"({"TemplateId": 1, "Name": "first", "NeedVipLevel": 3},
                     {"TemplateId": 1, "Name": "second"})"),
                                                     out));
    // One record is the held 5, the other is id 1, which two rows share.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at(5).name(), "held");
    EXPECT_EQ(out.at(1).name(), "second");
    // The whole record is replaced, so the first row's level requirement is gone.
    EXPECT_EQ(out.at(1).needviplevel(), 0);
}

}  // namespace
