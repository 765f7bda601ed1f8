/*
 * Feeds short record texts to the parsers for targets, animations, acts and conditions, then
 * compares the parsed fields with expected values. Targets are parsed first, because animation
 * names are written into target objects that already exist. The last test repeats number reading
 * under another locale.
 */
#include "battle/player/SkillActTable.h"
#include "battle/player/SkillRecords.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// The returned vector owns the targets, so a reference into it is good only while the vector
// lives.
std::vector<std::unique_ptr<SkillTarget>> targetsOf(const std::string& text)
{
    std::vector<std::unique_ptr<SkillTarget>> targets;
    parseTargetInfoList(text, targets);
    return targets;
}

}  // namespace

// Each target text with the fields it gives; empty parts vanish, so a
// filter needs a range part of at least one character before it.
TEST(SkillRecordsTest, TargetTextsGiveTheirGroups)
{
    // Apart from the group count, the fields describe the first group only. In the first row, "2 1
    // 1 4" gives type 2, force 1, first included and at most 4 targets. Leaving out the third word
    // includes the first target, while 0, -1 and x all exclude it. Without a fourth word the count
    // is INT_MAX.
    struct Case {
        const char* text;
        size_t groups;
        int mask;
        const char* rangeType;
        int range1;
        int type;
        int force;
        bool includeFirst;
        int maxCount;
    } cases[] = {
        {"3, ,2 1 1 4#8,range 150 0,1 1", 2, 3, " ", 0, 2, 1, true, 4},
        {"1##2", 2, 1, "", 0, 0, 0, true, INT_MAX},
        {"5,,1 1", 1, 5, "1", 1, 0, 0, true, INT_MAX},
        {"5, ,1 1", 1, 5, " ", 0, 1, 1, true, INT_MAX},
        {"5, ,1 1 0", 1, 5, " ", 0, 1, 1, false, INT_MAX},
        {"5, ,1 1 -1", 1, 5, " ", 0, 1, 1, false, INT_MAX},
        {"5, ,1 1 x", 1, 5, " ", 0, 1, 1, false, INT_MAX},
        {"", 0, 0, "", 0, 0, 0, true, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto targets = targetsOf(c.text);
        ASSERT_EQ(targets.size(), c.groups);
        // An empty text yields no group, so there is no targets[0] to read.
        if (c.groups == 0) {
            continue;
        }
        const SkillTarget& first = *targets[0];
        EXPECT_EQ(first.firstTargetMask, c.mask);
        // A range part of one blank splits into no word at all.
        EXPECT_EQ(first.rangeType, std::string(c.rangeType) == " " ? "" : c.rangeType);
        EXPECT_EQ(first.rangeParam1, c.range1);
        EXPECT_EQ(first.targetType, c.type);
        EXPECT_EQ(first.targetForce, c.force);
        EXPECT_EQ(first.isIncludeFirst, c.includeFirst);
        EXPECT_EQ(first.maxCount, c.maxCount);
    }
    auto two = targetsOf("3, ,2 1 1 4#8,range 150 0,1 1");
    EXPECT_EQ(two[1]->rangeType, "range");
    EXPECT_EQ(two[1]->rangeParam1, 150);
    EXPECT_EQ(two[1]->targetType, 1);
    EXPECT_EQ(two[1]->maxCount, INT_MAX);
    EXPECT_EQ(targetsOf("2#7")[1]->firstTargetMask, 7);
}

TEST(SkillRecordsTest, AnimationsBelongToTargetsByIndex)
{
    auto targets = targetsOf("1#2");
    // Three animation entries meet two targets: the third, "c", has no target and is dropped.
    parseTargetAnims("a:x#b:#c", targets);
    EXPECT_EQ(targets[0]->animName, "a");
    EXPECT_TRUE(targets[0]->isAnimUnder);
    // A colon alone leaves an empty second part, which vanishes.
    EXPECT_EQ(targets[1]->animName, "b");
    EXPECT_FALSE(targets[1]->isAnimUnder);
    // Both start opposite to the expected result, which shows that an empty text resets them
    // rather than leaving them alone.
    std::string name = "kept";
    bool under = true;
    parseAnimInfo("", name, under);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(under);
}

TEST(SkillRecordsTest, ActAndConditionGroupsKeepTheirWordsAndResolveTheirRow)
{
    std::vector<SkillActs> acts;
    // '#' parts groups and ';' parts acts; the empty act between ";;" and the blanks around
    // "silence" disappear.
    parseActInfoList("astate 5;rstate#Astate 1 2;;  silence  ", acts);
    ASSERT_EQ(acts.size(), 2u);
    ASSERT_EQ(acts[0].size(), 2u);
    EXPECT_EQ(acts[0][0]->name, "astate");
    EXPECT_EQ(acts[0][0]->params, std::vector<std::string>{"5"});
    EXPECT_EQ(acts[0][0]->code, kActAddState);
    EXPECT_EQ(acts[0][1]->code, kActRemoveStateType);
    ASSERT_EQ(acts[1].size(), 2u);
    // Names are case-sensitive.
    EXPECT_EQ(acts[1][0]->code, -1);
    EXPECT_EQ(acts[1][0]->params, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(acts[1][1]->code, kActSilence);
    EXPECT_TRUE(acts[1][1]->params.empty());

    std::vector<SkillConds> conds;
    // A group holding only separators stays as an empty one, so "rate" keeps index 1.
    parseCondInfoList(";;#  rate   50  ", conds);
    ASSERT_EQ(conds.size(), 2u);
    EXPECT_TRUE(conds[0].empty());
    EXPECT_EQ(conds[1][0]->name, "rate");
    EXPECT_EQ(conds[1][0]->params, std::vector<std::string>{"50"});
    // "rate" has one parameter; reading past it gives 0.
    EXPECT_EQ(conds[1][0]->realParam(1), 0.0);
    EXPECT_EQ(conds[1][0]->intParam(0), 50);
}

// A skill's fractional parameter reads the same in a locale with a decimal
// comma (CommaLocale.h), where the C library's own reading stops at the point.
TEST(SkillRecordsTest, ParametersReadTheSameInAnyLocale)
{
    vela::test::CommaLocale comma;
    if (!comma.skipReason().empty()) {
        GTEST_SKIP() << comma.skipReason();
    }
    ASSERT_TRUE(comma.switched()) << "localedef gave no usable locale";
    std::vector<SkillActs> acts;
    parseActInfoList("attr 1.5 -2.25 99999999999", acts);
    // Read before restore() while the comma locale is active; the result 1.0 proves that the
    // switch took effect.
    const double libraryRead = std::atof("1.5");
    comma.restore();
    EXPECT_EQ(libraryRead, 1.0);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0][0]->realParam(0), 1.5);
    EXPECT_EQ(acts[0][0]->realParam(1), -2.25);
    // 99999999999 does not fit an int and is clamped.
    EXPECT_EQ(acts[0][0]->intParam(2), INT_MAX);
}
