#include "battle/view/ModelBattleAchievements.h"

#include "battle/include/BattleTableRows.h"
#include "model/proxy/BattleModeProxy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row of the battle's achievement table becomes a level of the
// battle-mode model, field by field, listed under its type.
TEST(ModelBattleAchievementsTest, ATableRowBecomesALevelOfTheBattleModeModel)
{
    ModelBattleAchievements achievements;
    BattleAchievementModel::install(&achievements);
    BattleAchievementModel::current().addAchievementConfig({2201, 22, "Taker", 3, "take three cities"});
    BattleAchievementModel::install(nullptr);

    const std::vector<const AchievementLevel*> levels = CBattleModeProxy::getInstance()->getConfigByIDs(22);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->achievementId, 2201);
    EXPECT_EQ(levels[0]->achievementType, 22);
    EXPECT_EQ(levels[0]->title, "Taker");
    EXPECT_EQ(levels[0]->targetValue, 3);
    EXPECT_EQ(levels[0]->description, "take three cities");
}

}  // namespace
