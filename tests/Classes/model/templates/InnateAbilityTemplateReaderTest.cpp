/*
 * Feeds rows written as JSON text to InnateAbilityTemplateReader and compares the resulting map,
 * keyed by InnateAbilityId, with protobuf records written in text format. The tests cover a full
 * row, a row without columns and rows holding a value of the wrong type. The last of these also
 * checks stdout, where the reader reports the rows it skips.
 */
#include "model/templates/InnateAbilityTemplateReader.h"

#include "TableFixture.h"
#include "ZeroRecord.h"

#include <gtest/gtest.h>

#include <string>

using vela::test::everyFieldSetToZero;
using vela::test::readRows;
using vela::test::recordFromText;
using vela::test::sameRecord;

namespace {

using Abilities = std::map<int32_t, pb::InnateAbilityDef>;

Abilities readAbilities(const std::string& rows)
{
    return readRows(InnateAbilityTemplateReader::readInnateAbilities, rows);
}

TEST(InnateAbilityTemplateReaderTest, FullRowFillsEveryField)
{
    // The bonus columns from AttackInc to EvadeIncRate count from 1 to 16, so two of them swapped
    // would show. The last is negative to check that the sign is kept.
    Abilities out = readAbilities(R"({
        "InnateAbilityId": 41, "Name": "Iron Will", "Description": "Harder to break",
        "StarLevel": 3, "CityType": 2, "SkillStateId": 12, "AttackInc": 1, "AttackIncRate": 2,
        "DefenceInc": 3, "DefenceIncRate": 4, "WalkSpeedInc": 5, "WalkSpeedIncRate": 6,
        "ConscribeInc": 7, "ConscribeIncRate": 8, "CritInc": 9, "CritIncRate": 10,
        "AntiCritInc": 11, "AntiCritIncRate": 12, "HitInc": 13, "HitIncRate": 14,
        "EvadeInc": 15, "EvadeIncRate": -16, "FightingPower": 300})");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(sameRecord(recordFromText<pb::InnateAbilityDef>(R"(
        innateAbilityId: 41 name: "Iron Will" description: "Harder to break" starLevel: 3
        cityType: 2 skillStateId: 12 attackInc: 1 attackIncRate: 2 defenceInc: 3
        defenceIncRate: 4 walkSpeedInc: 5 walkSpeedIncRate: 6 conscribeInc: 7
        conscribeIncRate: 8 critInc: 9 critIncRate: 10 antiCritInc: 11 antiCritIncRate: 12
        hitInc: 13 hitIncRate: 14 evadeInc: 15 evadeIncRate: -16 fightingPower: 300)"),
                           out.at(41)));
}

TEST(InnateAbilityTemplateReaderTest, AbsentColumnsReadZeroAndTheRowIsKept)
{
    Abilities out = readAbilities("{}");
    // A missing id reads as 0, so the row is stored under key 0.
    ASSERT_EQ(out.count(0), 1u);
    // IsInitialized is false while a required field is unset, so a zero has to be set and not just
    // left to the default.
    EXPECT_TRUE(out.at(0).IsInitialized());
    EXPECT_TRUE(everyFieldSetToZero(out.at(0)));
}

TEST(InnateAbilityTemplateReaderTest, RowWithAValueOfTheWrongTypeIsSkipped)
{
    testing::internal::CaptureStdout();
    // Text in a number column, an array in a text column and a fraction in a whole-number column
    // each cost the whole row. The valid fourth row shows that reading goes on after them.
    Abilities out = readAbilities(R"({"InnateAbilityId": 1, "StarLevel": "3"},
                                     {"InnateAbilityId": 2, "Name": ["x"]},
                                     {"InnateAbilityId": 3, "FightingPower": 2.5},
                                     {"InnateAbilityId": 4})");
    std::string log = testing::internal::GetCapturedStdout();
    for (const char* skipped : {"row 0", "row 1", "row 2"}) {
        // The log counts rows by position from 0, not by id: ability 1 is reported as row 0.
        EXPECT_NE(log.find(std::string("innate_ability.json ") + skipped + " skipped"), std::string::npos) << skipped;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.count(4), 1u);
}

}  // namespace
