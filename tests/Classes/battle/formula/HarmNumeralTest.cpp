/*
 * Checks the harm, evade, crit, conscription and walk speed formulas against numbers worked out by
 * hand. The formulas read their constants from the BattleDef registered with the shared
 * CBattleDataManager, so the fixture registers one before each test and clears it afterwards.
 * Evade and crit also consume that manager's seeded random sequence, which makes the order of
 * calls part of the expected results. The last test runs outside the fixture, with no constants
 * registered at first.
 */
#include "battle/formula/HarmNumeral.h"

#include "battle/BattleDataManager.h"
#include "battle/include/BattleDebugFlag.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// Constants of round numbers, so that the expected values are worked out by hand.
class HarmNumeralTest : public testing::Test {
protected:
    void SetUp() override
    {
        def.Conf_AttackModulus = 2;
        def.Conf_DefenseModulus = 4;
        def.Conf_WalkSpeedModulus = 5;
        def.Conf_CritModulus = 100;
        def.Conf_AntiCritModulus = 200;
        def.Conf_HitModulus = 100;
        def.Conf_EvadeModulus = 50;
        def.Conf_ConscribeA = 4;
        def.Conf_ConscribeB = 3;
        def.Conf_ConscribeC = 8;
        def.Conf_CritA = 0.1;
        def.Conf_AntiCritA = 0.05;
        def.Conf_HitA = 0.9;
        def.Conf_EvadeA = 0.1;
        def.Conf_WalkSpeedA = 10;
        // Makes the level function level / 10 + 1: level 0 gives 1 and leaves a value undivided,
        // level 20 gives 3.
        def.Conf_CalcLevelFuncParam = 10;
        def.Conf_CalcLevelFuncParam2 = 1;
        registry()->setBattleDef(&def);
    }
    void TearDown() override
    {
        // The shared manager outlives the fixture that owns def, so the pointer must be cleared
        // here, even after a failed expectation.
        registry()->setBattleDef(nullptr);
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    BattleDef def;
};

TEST_F(HarmNumeralTest, FormulasGiveTheHandComputedValues)
{
    // The formulas run while this array is built, so they see the constants from SetUp and not the
    // changes below. For harm, 400 / 2 / 100 is 2, and subtracting -200 / 4 / 100 = -0.5 gives
    // 2.5.
    const struct {
        const char* what;
        double value;
        double expected;
    } cases[] = {
        {"level function of 0", HarmNumeral::calcFunc(0), 1.0},
        {"level function of 20", HarmNumeral::calcFunc(20), 3.0},
        {"harm: defence does not lower the plain value", HarmNumeral::calcHarm(400, 100), 2.0},
        {"harm: a negative defence raises it", HarmNumeral::calcHarm(400, -200), 2.5},
        {"conscription", HarmNumeral::calcConscribe(20), 2.5},
        {"maximum soldiers", HarmNumeral::calcMaxSoldierCount(10), 7.5},
        // 300 / 5 / 3 + 10
        {"walk speed", HarmNumeral::calcWalkSpeed(20, 300), 30.0},
        {"walk speed capped", HarmNumeral::calcWalkSpeed(0, 1000), 100.0},
        {"walk speed has no lower bound", HarmNumeral::calcWalkSpeed(0, -500), -90.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.value, c.expected) << c.what;
    }

    def.Conf_AttackModulus = 1;
    def.Conf_DefenseModulus = 1;
    // The changed moduli count without another setBattleDef. Here 200 / 1 / 100 is 2, and a
    // defence of -100 adds 1.
    EXPECT_EQ(HarmNumeral::calcHarm(200, 50), 2.0);
    EXPECT_EQ(HarmNumeral::calcHarm(200, -100), 3.0);
}

TEST_F(HarmNumeralTest, EvadeAndCritEachTakeOneSeededDraw)
{
    // Draws after seed (0, 0): 0.7309677828, 0.8314409986, 0.2405364203, ...
    // Evade chance at levels 0: (hit / 100 + 0.9 + hitRate) - (evade / 50 + 0.1) - evadeRate.
    registry()->setRandomSeed(0, 0);
    EXPECT_FALSE(HarmNumeral::calcEvade(0, 0, 0, 0, 0, 0));    // 0.8 > 0.7309...: hits
    EXPECT_TRUE(HarmNumeral::calcEvade(0, 0, 0, 0, 0, 0));     // 0.8 < 0.8314...: evaded
    EXPECT_TRUE(HarmNumeral::calcEvade(0, 0, 0, 0, 10, 0.5));  // 0.8 - 0.2 - 0.5 = 0.1 < 0.2405...
    // Crit chance: (crit / 100 + 0.1 + critRate) - (antiCrit / 200 + 0.05) - antiCritRate.
    registry()->setRandomSeed(0, 0);
    // Level 10 makes the level function 2, so 160 / 100 / 2 gives the 0.8.
    EXPECT_TRUE(HarmNumeral::calcCrit(10, 160, 0.6, 0, 20, 0));  // 0.8 + 0.1 + 0.6 - 0.15 = 1.35
    EXPECT_FALSE(HarmNumeral::calcCrit(0, 0, 0.6, 0, 0, 0));     // 0.65 < 0.8314...
    // An extra or a skipped draw in calcCrit would shift the sequence and change this number.
    EXPECT_EQ(registry()->randomUint(1, 10), 9u);                // the third draw comes next

    // While this is set, a chance must exceed 1 rather than a draw. The instance is shared, so the
    // flag is reset below to keep later tests on seeded draws.
    battle::BattleDebugFlag::getInstance()->m_bFixRandom = true;
    EXPECT_TRUE(HarmNumeral::calcEvade(0, 0, 0.1, 0, 0, 0));   // chance 0.9 is below 1
    EXPECT_FALSE(HarmNumeral::calcEvade(0, 0, 0.3, 0, 0, 0));  // chance 1.1 does
    EXPECT_FALSE(HarmNumeral::calcCrit(0, 0, 0.9, 0, 0, 0));   // chance 0.95
    EXPECT_TRUE(HarmNumeral::calcCrit(0, 0, 1.0, 0, 0, 0));    // chance 1.05
    battle::BattleDebugFlag::getInstance()->m_bFixRandom = false;

    // An undefined chance evades and is not critical.
    def.Conf_CalcLevelFuncParam = 0;
    def.Conf_CalcLevelFuncParam2 = 0;
    EXPECT_TRUE(std::isnan(HarmNumeral::calcFunc(0)));
    // The level function is now 0 / 0, and comparisons with the resulting NaN are false, so
    // neither the hit nor the crit succeeds.
    EXPECT_TRUE(HarmNumeral::calcEvade(0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(HarmNumeral::calcCrit(0, 0, 0, 0, 0, 0));
}

// Crit harm replaces common harm instead of adding to it: 50 + 2 + 3 = 55, not 65. Negative parts
// lower the sum, but 0 - 10 still ends at 0.
TEST_F(HarmNumeralTest, TotalHarmOfTheRecord)
{
    const struct {
        double common, extra, crit, skill;
        bool isCrit;
        double total;
    } cases[] = {
        {10, 2, 50, 3, false, 15},
        {10, 2, 50, 3, true, 55},
        {0, -10, 0, 0, false, 0},
        {5, -2, 0, -1, false, 2},
    };
    for (const auto& c : cases) {
        HarmNumeral* harm = HarmNumeral::create();
        EXPECT_EQ(harm->getTotalHarm(), 0.0);
        EXPECT_FALSE(harm->isMiss);
        harm->setCommonHarm(c.common);
        harm->setExtraHarm(c.extra);
        harm->setCritHarm(c.crit);
        harm->setSkillHarm(c.skill);
        harm->isCrit = c.isCrit;
        EXPECT_EQ(harm->getTotalHarm(), c.total);
    }
}

// The formulas without constants compute NaN, not a crash, and say so once
// each time the constants go missing rather than on every call.
TEST(HarmNumeralNoConstantsTest, FormulasWithoutConstantsDoNotCrashAndLogOnce)
{
    const std::string missing = "no battle constants are loaded";
    auto timesLogged = [&missing](const std::string& logged) {
        size_t count = 0;
        for (size_t at = logged.find(missing); at != std::string::npos; at = logged.find(missing, at + 1)) {
            ++count;
        }
        return count;
    };
    BattleDef def;
    testing::internal::CaptureStdout();
    registry()->setBattleDef(nullptr);
    EXPECT_TRUE(std::isnan(HarmNumeral::calcFunc(0)));
    EXPECT_TRUE(HarmNumeral::calcEvade(1, 1, 0, 1, 1, 0));
    HarmNumeral::calcHarm(1, 1);
    // Constants are back for one call, so the next loss is reported anew: one message for the
    // three calls before, one for the two after.
    registry()->setBattleDef(&def);
    HarmNumeral::calcConscribe(1);
    registry()->setBattleDef(nullptr);
    HarmNumeral::calcWalkSpeed(1, 1);
    HarmNumeral::calcMaxSoldierCount(1);
    EXPECT_EQ(timesLogged(testing::internal::GetCapturedStdout()), 2u);
}

}  // namespace
