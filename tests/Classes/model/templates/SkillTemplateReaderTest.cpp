/*
 * Checks how SkillTemplateReader turns JSON rows into skill and skill state records, and how
 * findNextLevel picks the following level of a skill. The reading tests pass their rows through
 * readSkills or readStates and compare the result with records in protobuf text format or with
 * single fields. Skills and states are tested apart because their columns follow different rules,
 * for example on which numbers count as a true flag. The lookup test needs no JSON: skillLines
 * fills its table by hand.
 */
#include "model/templates/SkillTemplateReader.h"

#include "TableFixture.h"
#include "ZeroRecord.h"

#include <gtest/gtest.h>

#include <string>

using vela::test::everyFieldSetToZero;
using vela::test::readRows;
using vela::test::recordFromText;
using vela::test::sameRecord;

namespace {

using Skills = TemplateTable<pb::SkillDef>;
using States = std::map<int32_t, pb::SkillStateDef>;

Skills readSkills(const std::string& rows)
{
    return readRows(SkillTemplateReader::readSkills, rows);
}

States readStates(const std::string& rows)
{
    return readRows(SkillTemplateReader::readSkillStates, rows);
}

TEST(SkillTemplateReaderTest, FullSkillRowFillsEveryField)
{
    // Three columns do not come out as they went in. The bare 7 in LearnNeedGoods is not a pair
    // and is dropped, leaving 5 x 2 and 6 x 1 in their order. The empty TriggerPoint stays unset,
    // and PauseAnim has no counterpart in the expected record although the row gives it a text.
    Skills out = readSkills(R"({
        "SkillId": 3001, "Name": "Volley", "Description": "Arrows fall", "Resource": "volley",
        "NameAnim": "archer/volley", "CastAnim": "cast:low", "TriggerAnim": "volley/rain",
        "DurationAnim": "burn", "CastSound": "s/cast.mp3", "TriggerSound": "s/hit.mp3",
        "DurationSound": "s/burn.mp3", "SecondType": 10000, "SkillType": 30, "Level": 2,
        "LearnLevel": 15, "CoolDown": 8000, "Duration": 3, "Target": "enemy 3#self",
        "TargetAnims": "hit#glow", "CastPoint": "to_attack", "CastCond": "hp < 50",
        "CastAct": "astate 12 0", "TriggerPoint": "", "TriggerCond": "c", "TriggerAct": "a",
        "OverCond": "o", "FightingCapacity": 250, "LearnNeedGoods": [[5, 2], 7, [6, 1]],
        "CastTime": 1500, "IsNoTargetExec": 1, "PauseAnim": "ignored",
        "Desc1": "more arrows", "Desc2": "unused", "LearnNeedGold": 900})");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(sameRecord(recordFromText<pb::SkillDef>(R"(
        skillId: 3001 name: "Volley" desc: "Arrows fall" resource: "volley"
        nameAnim: "archer/volley" castAnim: "cast:low" triggerAnim: "volley/rain"
        durationAnim: "burn" castSound: "s/cast.mp3" triggerSound: "s/hit.mp3"
        durationSound: "s/burn.mp3" secondType: 10000 skillType: 30 level: 2 learnLevel: 15
        cooldown: 8000 duration: 3 target: "enemy 3#self" targetAnims: "hit#glow"
        castPoint: "to_attack" castCond: "hp < 50" castAct: "astate 12 0"
        triggerCond: "c" triggerAct: "a" overCond: "o" fightingCapacity: 250
        needGoods { templateId: 5 count: 2 } needGoods { templateId: 6 count: 1 }
        castTime: 1500 isNoTargetExec: true desc1: "more arrows"
        desc2: "unused" needGold: 900)"),
                           out.at(3001)))
        << "the empty texts (triggerPoint, pauseAnim) are left unset";
}

TEST(SkillTemplateReaderTest, AbsentColumnsReadZeroAndTheRowIsKept)
{
    Skills skills = readSkills("{}");
    ASSERT_EQ(skills.count(0), 1u);
    EXPECT_TRUE(everyFieldSetToZero(skills.at(0), true));
    // SpaceUsedLong counts the object and the heap memory it owns, so a size equal to sizeof means
    // that no string or list was allocated for the empty row.
    EXPECT_EQ(skills.at(0).SpaceUsedLong(), sizeof(pb::SkillDef)) << "its empty texts take no room";

    States states = readStates("{}");
    ASSERT_EQ(states.count(0), 1u);
    // Unlike the skill above, a state must have its required fields set even when the row has no
    // columns.
    EXPECT_TRUE(states.at(0).IsInitialized());
    EXPECT_TRUE(everyFieldSetToZero(states.at(0)));
}

TEST(SkillTemplateReaderTest, NoTargetFlagOfASkillIsTrueOnlyForOne)
{
    // The flag is compared with 1 and not with zero, so 2 and -1 read as false. The state flags in
    // FullSkillStateRowFillsEveryField differ: there 2 and -1 read as true.
    const struct {
        const char* column;
        bool flag;
    } cases[] = {{"1", true}, {"2", false}, {"0", false}, {"-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The column value goes in without quotes, as a JSON number; a value of another type would
        // cost the row, not just clear the flag.
        Skills out = readSkills(std::string(R"({"SkillId": 1, "IsNoTargetExec": )") + c.column + "}");
        ASSERT_EQ(out.count(1), 1u);
        EXPECT_EQ(out.at(1).isnotargetexec(), c.flag);
    }
}

TEST(SkillTemplateReaderTest, MalformedNeedGoodsEntryIsLeftOutAndTheRowKept)
{
    testing::internal::CaptureStdout();
    // [5] lacks a count, [6, "x"] has a text for one and {} is not an array, so these three are
    // left out. [7, 3, 9] is kept as 7 x 3, its third number ignored.
    Skills out = readSkills(R"({"SkillId": 1, "LearnNeedGoods": [[5], [6, "x"], [7, 3, 9], {}]})");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("LearnNeedGoods"), std::string::npos);
    ASSERT_EQ(out.count(1), 1u);
    ASSERT_EQ(out.at(1).needgoods_size(), 1);
    EXPECT_EQ(out.at(1).needgoods(0).templateid(), 7);
    EXPECT_EQ(out.at(1).needgoods(0).count(), 3);
}

TEST(SkillTemplateReaderTest, SkillRowWithAValueOfTheWrongTypeIsSkipped)
{
    // CastTime is refused below zero and at 4294967296, one more than 32 unsigned bits hold.
    // Numbers written as text, a boolean flag and a fraction are refused too, with no conversion
    // tried. A LearnNeedGoods that is no array at all costs the row, whereas a bad entry inside
    // the array costs only that entry.
    for (const char* bad :
         {R"("CastTime": -1)", R"("CastTime": 4294967296)", R"("CastTime": "10")", R"("IsNoTargetExec": true)",
          R"("CoolDown": "100")", R"("LearnNeedGold": 1.5)", R"("LearnNeedGoods": 5)", R"("Description": 3)"}) {
        SCOPED_TRACE(bad);
        testing::internal::CaptureStdout();
        // The bad row comes first, so finding skill 2 shows that the reader went on after the
        // skip.
        Skills out = readSkills(std::string(R"({"SkillId": 1, )") + bad + R"(}, {"SkillId": 2})");
        EXPECT_NE(testing::internal::GetCapturedStdout().find("skill.json row 0 skipped"), std::string::npos);
        EXPECT_EQ(out.count(1), 0u);
        EXPECT_EQ(out.count(2), 1u);
    }
}

TEST(SkillTemplateReaderTest, FullSkillStateRowFillsEveryField)
{
    // The flags Iscanremove 1, Iscansteal 0, Iscanoverlap 2 and Ischangeownerremove -1 come out as
    // true, false, true, true: here a number other than zero sets the flag. Duration keeps its -1.
    States out = readStates(R"({
        "SkillStateId": 12, "Name": "Burning", "Description": "d", "Resource": "r",
        "CastAnim": "c", "TriggerAnim": "t:low", "DurationAnim": "fire", "CastSound": "cs",
        "TriggerSound": "ts", "DurationSound": "ds", "SecondType": 10000, "StateType": 1,
        "Iscanremove": 1, "Iscansteal": 0, "Iscanoverlap": 2, "Ischangeownerremove": -1,
        "Duration": -1, "Target": "self", "TargetAnims": "glow", "CastPoint": "immediately",
        "CastCond": "cc", "CastAct": "ca", "TriggerPoint": "3000", "TriggerCond": "tc",
        "TriggerAct": "astate 13 2000", "OverCond": "oc", "CastTime": 1500,
        "IsNoTargetExec": 1, "IsAddCheck": 1})");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(sameRecord(recordFromText<pb::SkillStateDef>(R"(
        skillStateId: 12 name: "Burning" Description: "d" Resource: "r" CastAnim: "c"
        TriggerAnim: "t:low" DurationAnim: "fire" CastSound: "cs" TriggerSound: "ts"
        DurationSound: "ds" secondType: 10000 stateType: 1 isCanRemove: true
        isCanSteal: false isCanOverlap: true isChangeOwnerRemove: true duration: -1
        target: "self" targetAnims: "glow" castPoint: "immediately" castCond: "cc"
        castAct: "ca" triggerPoint: "3000" triggerCond: "tc" triggerAct: "astate 13 2000"
        overCond: "oc" castTime: 1500 isNoTargetExec: true isAddCheck: true)"),
                           out.at(12)));
}

TEST(SkillTemplateReaderTest, StateFlagColumnsMatchTheirSpellingExactly)
{
    // The first row spells its flags with other capitals, so they count as absent columns: both
    // flags read false and the row stays. The second has the right spelling but a text value,
    // which costs the whole row.
    States out = readStates(R"({"SkillStateId": 1, "IsCanRemove": 1, "isCanOverlap": 1},
                               {"SkillStateId": 2, "Iscanremove": "1"})");
    ASSERT_EQ(out.count(1), 1u);
    EXPECT_FALSE(out.at(1).iscanremove());
    EXPECT_FALSE(out.at(1).iscanoverlap());
    EXPECT_EQ(out.count(2), 0u);
}

// Rows of skill lines for the next-level lookup: (id, skillType, secondType, level).
Skills skillLines()
{
    Skills skills;
    // A line is the pair of skillType and secondType. 104 is put in before 101, so a lookup going
    // by insertion order would return the wrong one. Row 301 holds the smallest int32, the value
    // that 2147483647 + 1 would wrap to.
    const int32_t rows[][4] = {{100, 1, 1, 1}, {104, 1, 1, 2}, {101, 1, 1, 2},          {102, 1, 2, 2},
                               {103, 2, 1, 2}, {200, 1, 2, 1}, {300, 3, 1, 2147483647}, {301, 3, 1, -2147483647 - 1}};
    for (const auto& row : rows) {
        // The key and the skillId field are set to the same number, as they are in a table read
        // from rows.
        pb::SkillDef& skill = skills[row[0]];
        skill.set_skillid(row[0]);
        skill.set_skilltype(row[1]);
        skill.set_secondtype(row[2]);
        skill.set_level(row[3]);
    }
    return skills;
}

TEST(SkillTemplateReaderTest, NextLevelIsTheFirstRowOfTheSameLineOneLevelUp)
{
    const Skills skills = skillLines();
    const struct {
        int32_t skillId;
        int32_t next;  // 0: none
    } cases[] = {
        {100, 101},  // 101 and 104 match: the lower id wins; 102 and 103 are other lines
        {200, 102},  // same skillType, second type 2
        {101, 0},    // top level
        {999, 0},    // no such row
        {300, 0},    // the largest level has none: a wrapped level + 1 would find 301
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skillId);
        const pb::SkillDef* next = SkillTemplateReader::findNextLevel(skills, c.skillId);
        if (c.next == 0) {
            EXPECT_EQ(next, nullptr);
        } else {
            // ASSERT leaves the test here, before the next line would dereference a null pointer.
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->skillid(), c.next);
        }
    }
}

}  // namespace
