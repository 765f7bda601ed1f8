#include "model/proxy/GeneralProxy2.h"

#include "../data/PlayerFixture.h"
#include "model/data/GeneralData2.h"

#include <gtest/gtest.h>

namespace {

class GeneralProxy2Test : public testing::Test {
protected:
    void SetUp() override { GeneralData2::getInstance()->starLevelConfigMap = {{1, {1, 100}}, {2, {2, 120}}}; }
    void TearDown() override { GeneralData2::getInstance()->starLevelConfigMap.clear(); }
};

TEST_F(GeneralProxy2Test, AttributesGrowWithLevelTimesTheStarEffect)
{
    EXPECT_EQ(GeneralProxy2::getProperty(100, 2.5f, 10, 2), 130);
    EXPECT_EQ(GeneralProxy2::getProperty(100, 2.5f, 10, 4), 125);  // no row: 100 %
    EXPECT_EQ(GeneralProxy2::getProperty(-10, 0.5f, 3, 1), -8);    // toward zero

    pb::GeneralTemplateDef2 general2;
    general2.set_attack(100);
    general2.set_strengthenattackinc(2.5f);
    general2.set_hit(3);
    general2.set_strengthenhitinc(0.25f);
    const pb::CharacterGeneralDef2 general = vela::test::playerGeneral("g", 1001, 10, 2);
    EXPECT_EQ(GeneralProxy2::getAttack(&general, &general2), 130);
    EXPECT_EQ(GeneralProxy2::getHit(&general, &general2), 6);  // 3 + 2.5 x 1.2
    EXPECT_EQ(GeneralProxy2::getDefence(&general, &general2), 0);
    EXPECT_EQ(GeneralProxy2::getAttack(&general, nullptr), 0);
}

TEST_F(GeneralProxy2Test, TheNextStarsGain)
{
    EXPECT_EQ(GeneralProxy2::getNextStarLevelIncValue(2.5f, 10, 1), 30 - 25);
    EXPECT_EQ(GeneralProxy2::getNextStarLevelIncValue(2.5f, 10, 5), 0);
    // Each product is truncated before the subtraction: 3.6 - 3 gives 0, not 0.6.
    EXPECT_EQ(GeneralProxy2::getNextStarLevelIncValue(0.3f, 10, 1), 0);
}

}  // namespace
