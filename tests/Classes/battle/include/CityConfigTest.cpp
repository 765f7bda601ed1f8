/*
 * Checks the constants that depend on a city's type: radius, offsets, scales, blood count and
 * repair time. A table pairs each sampled type with its expected values, and one loop compares
 * them with the lookup functions. Repair times come from the BattleDef registered with the shared
 * manager instead, so their test registers its own and clears it at the end.
 */
#include "battle/include/CityConfig.h"

#include "battle/BattleDataManager.h"

#include <gtest/gtest.h>

namespace {

struct TypeRow {
    int type;
    double radius;
    bool dynamic;
    double numYOffset;
    // Rows fill this from float literals such as 0.7f, while attackNumScale takes the double 0.7.
    // The comparisons are exact and the two differ once widened, so the suffix matters.
    double selectCircleScale;
    double namePanelYOff;
    double attackNumYOff;
    double attackNumScale;
    float backYOff;
    float skillScale;
    int bloodCount;
};

// Rows that differ from their neighbours, and values no type has.
constexpr TypeRow kRows[] = {
    {1, 120, false, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {2, 100, false, 0, 1.7f, -92, 50, 1.0, -45, 1.2f, 30},
    {5, 40, false, -25, 0.7f, -72, -10, 0.8, -45, 0.7f, 5},
    // A tower's count offset with a small city's circle, panel and numbers.
    {9, 60, true, -12, 0.7f, -72, -10, 0.8, -45, 1.0f, 0},
    {10, 120, true, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {11, 80, true, -12, 1.1f, -77, 20, 0.9, -45, 1.0f, 0},
    {12, 80, false, 32, 0.7f, -72, 75, 0.7, 0, 0.7f, 0},
    {25, 80, true, 32, 0.7f, -72, 75, 0.7, -45, 0.7f, 5},
    {26, 80, true, 0, 1.7f, -92, 50, 1.0, -45, 1.5f, 0},
    {27, 80, false, -25, 0.7f, -15, 75, 0.7, -45, 1.0f, 0},
    {0, 80, true, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {20, 80, true, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {-1, 80, true, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {28, 80, true, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
};

TEST(CityConfigTest, EveryConstantFollowsFromTheTypeAlone)
{
    // Types 0, 20, -1 and 28 expect identical values, the fallback for a type without its own.
    for (const TypeRow& row : kRows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(battle::getCityRadius(row.type), row.radius);
        EXPECT_EQ(battle::isDynamicCity(row.type), row.dynamic);
        EXPECT_EQ(battle::getCityNumYOffset(row.type), row.numYOffset);
        EXPECT_EQ(battle::getCitySelectCircleScale(row.type), row.selectCircleScale);
        EXPECT_EQ(battle::getCityNamePanelYOff(row.type), row.namePanelYOff);
        EXPECT_EQ(battle::getAttackNumYOff(row.type), row.attackNumYOff);
        EXPECT_EQ(battle::getAttackNumScale(row.type), row.attackNumScale);
        EXPECT_EQ(battle::getCityBackYOff(row.type), row.backYOff);
        EXPECT_EQ(battle::getCitySkillScale(row.type), row.skillScale);
        EXPECT_EQ(battle::getCityBloodCount(row.type), row.bloodCount);
        EXPECT_EQ(battle::getCityBloodXOff(row.type), 0.0f);
    }
    // The select-circle scales are single-precision constants.
    EXPECT_EQ(battle::getCitySelectCircleScale(3), static_cast<double>(1.1f));
}

TEST(CityConfigTest, RepairTimesReadTheTypesConstantAsUnsigned)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    // Must come before setBattleDef, and relies on earlier tests having cleared theirs.
    EXPECT_EQ(battle::getFixTime(1), 0.0);  // no constants loaded
    BattleDef def;
    def.Conf_City1_FixTime = 1000;
    def.Conf_City5_FixTime = 5000;
    def.Conf_City11_FixTime = 11000;
    def.Conf_City21_FixTime = 21000;
    // Read as a 32-bit unsigned number, -1 becomes the 4294967295 expected for type 25.
    def.Conf_City25_FixTime = -1;
    registry->setBattleDef(&def);
    const struct {
        int type;
        double ms;
    } cases[] = {{1, 1000},  {5, 5000},  {11, 11000},        {12, 1000}, {13, 1000}, {21, 21000},
                 {26, 1000}, {27, 1000}, {25, 4294967295.0}, {-3, 1000}, {2, 0}};
    // Types 12, 13, 26, 27 and -3 all expect type 1's 1000.
    for (const auto& c : cases) {
        EXPECT_EQ(battle::getFixTime(c.type), c.ms) << c.type;
    }
    // def is local, so the manager must drop the pointer before the test returns.
    registry->setBattleDef(nullptr);
}

}  // namespace
