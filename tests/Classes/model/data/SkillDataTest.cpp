/*
 * Loads the four skill tables from shipped JSON texts and checks the lookups by id, the next-level
 * search and the opening levels. Each test ships its tables first, then runs parseJsonData() for
 * all of them or parseSkillConfigs() where only skill.json is needed, and reads the results from
 * the singleton. That instance is shared by the tests, so the fixture empties its four containers
 * before each one.
 */
#include "model/data/SkillData.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SkillDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        skillData->skills.clear();
        skillData->skillStates.clear();
        skillData->innateAbilities.clear();
        skillData->angerSkills.clear();
    }

    // Wraps the bare rows in the "Items" array the loader reads; a test that needs a table without
    // it ships through dataFiles directly.
    void ship(const char* name, const std::string& rows)
    {
        dataFiles.ship(std::string("dbc/") + name, "{\"Items\": [" + rows + "]}");
    }

    vela::test::DataFiles dataFiles{false};
    SkillData* skillData = SkillData::getInstance();
};

TEST_F(SkillDataTest, FourTablesLoadAndAnswerById)
{
    // Id 12 comes twice and the later row wins, which moves it from level 2 to level 3. That
    // leaves 11 as the one level-2 skill of types 1 and 2.
    ship("skill.json", R"({"Name": "no id"},
        {"SkillId": 10, "SkillType": 1, "SecondType": 2, "Level": 1, "FightingCapacity": 40, "IsNoTargetExec": 2},
        {"SkillId": 12, "SkillType": 1, "SecondType": 2, "Level": 2, "Name": "first"},
        {"SkillId": 11, "SkillType": 1, "SecondType": 2, "Level": 2, "Name": "lower id", "IsNoTargetExec": 1},
        {"SkillId": 13, "SkillType": 2, "SecondType": 2, "Level": 3},
        {"SkillId": 12, "SkillType": 1, "SecondType": 2, "Level": 3, "Name": "replaced"})");
    ship("skill_state.json", R"({"SkillStateId": 5, "IsNoTargetExec": 2, "Iscanremove": 3})");
    ship("innate_ability.json",
         R"({"InnateAbilityId": 0, "Name": "zero"}, {"InnateAbilityId": 7, "FightingPower": 9})");
    ship("anger_skill.json", R"({"SkillId": 0}, {"SkillId": 30, "Name": "storm", "CityTargetAnimBack": 1,
        "LearnNeedGold": 500, "LearnNeedGoods": [[4001, 2], 5, {"a": 1}, [4002, 1]]})");
    ASSERT_TRUE(skillData->parseJsonData("dbc/"));

    ASSERT_NE(skillData->getSkill(0), nullptr);  // a row without id sits under 0
    EXPECT_EQ(skillData->getSkill(0)->name(), "no id");
    EXPECT_EQ(skillData->getSkill(10)->fightingcapacity(), 40);
    // In the skill table a flag of 2 reads as false and 1 as true, while the state table below
    // takes 2 and 3 as true.
    EXPECT_FALSE(skillData->getSkill(10)->isnotargetexec());
    EXPECT_TRUE(skillData->getSkill(11)->isnotargetexec());
    EXPECT_EQ(skillData->getSkill(12)->name(), "replaced");
    EXPECT_EQ(skillData->getSkill(99), nullptr);

    ASSERT_NE(skillData->getNextLevelSkill(10), nullptr);
    EXPECT_EQ(skillData->getNextLevelSkill(10)->skillid(), 11);
    EXPECT_EQ(skillData->getNextLevelSkill(12), nullptr);  // top level of its types
    EXPECT_EQ(skillData->getNextLevelSkill(99), nullptr);

    ASSERT_NE(skillData->getSkillState(5), nullptr);
    EXPECT_TRUE(skillData->getSkillState(5)->isnotargetexec());
    EXPECT_TRUE(skillData->getSkillState(5)->iscanremove());

    EXPECT_EQ(skillData->getInnateAbility(0), nullptr);  // 0 is no id, even with a row
    EXPECT_EQ(skillData->getInnateAbility(7)->fightingpower(), 9);
    EXPECT_EQ(skillData->getAngerSkill(0), nullptr);
    const _AngerSkillData* anger = skillData->getAngerSkill(30);
    ASSERT_NE(anger, nullptr);
    EXPECT_EQ(anger->name, "storm");
    EXPECT_EQ(anger->cityTargetAnimBack, 1);
    EXPECT_EQ(anger->learnNeedGold, 500);
    // Of the four entries only the two [id, count] pairs become goods; the bare 5 and the object
    // are skipped.
    ASSERT_EQ(anger->learnNeedGoods.size(), 2u);
    EXPECT_EQ(anger->learnNeedGoods[0].templateId, 4001);
    EXPECT_EQ(anger->learnNeedGoods[0].count, 2);
    EXPECT_EQ(anger->learnNeedGoods[1].templateId, 4002);
}

TEST_F(SkillDataTest, ATableWithoutItemsIsEmptyAndAMissingOneFailsAlone)
{
    dataFiles.ship("dbc/skill.json", "{}");
    ship("skill_state.json", R"({"SkillStateId": 5})");
    ship("anger_skill.json", R"({"SkillId": 30})");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(skillData->parseJsonData("dbc/"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("read json file[innate_ability.json] error!"),
              std::string::npos);
    EXPECT_TRUE(skillData->skills.empty());
    // skill.json has no Items, yet it counts as read: only the missing file made parseJsonData()
    // fail.
    EXPECT_TRUE(skillData->parseSkillConfigs("dbc/"));
    EXPECT_NE(skillData->getSkillState(5), nullptr);
    EXPECT_NE(skillData->getAngerSkill(30), nullptr);  // read after the missing table
}

TEST_F(SkillDataTest, CharacterSkillsOpenByTheirSecondType)
{
    ship("skill.json", R"({"SkillId": 1, "SecondType": 1}, {"SkillId": 2, "SecondType": 2},
        {"SkillId": 3, "SecondType": 3}, {"SkillId": 4, "SecondType": 4}, {"SkillId": 5, "SecondType": 5})");
    ASSERT_TRUE(skillData->parseSkillConfigs("dbc/"));
    // Each shipped id equals its second type, so the pairs read as type and level: type 2 opens at
    // 20, type 3 at 10. Type 5 and the unknown id 99 give 0.
    const int expected[][2] = {{1, 1}, {2, 20}, {3, 10}, {4, 15}, {5, 0}, {99, 0}};
    for (const auto& [skill, level] : expected) {
        EXPECT_EQ(skillData->getCharSkillOpenLevel(skill), level) << skill;
    }
}

}  // namespace
