#include "battle/view/CitySos.h"

#include "../city/CityFixture.h"
#include "battle/soldier/Soldier.h"

#include <gtest/gtest.h>

namespace {

using battle::CitySos;

class CitySosTest : public CityFixture {
protected:
    CitySos sosOf(unsigned int id) const { return battle::citySosOf(*map, *city(id), red); }
};

// Red (the local player) holds cities 1 and 2, blue holds 3 and marches on
// 2. Red's city 2 calls for help once fewer soldiers hold it than march on
// it, and no longer once blue's units stand at it; the others show their
// garrison, and a city without owner nothing.
TEST_F(CitySosTest, TheLocalPlayersOutnumberedCityCallsForHelpUntilItIsEncircled)
{
    city(1)->playerEnter(red, 0);
    city(2)->playerEnter(red, 0);
    EXPECT_EQ(sosOf(3), CitySos::kNone);
    city(3)->playerEnter(blue, 0);
    EXPECT_EQ(sosOf(3), CitySos::kOtherGarrison);
    order("red", 1, 2);
    steps(20);
    ASSERT_GT(soldiersOnMap(), 0u);
    city(2)->luaSetCityCurSoldiers(1);
    EXPECT_EQ(sosOf(2), CitySos::kOwnGarrison) << "red's own march on it threatens nothing";

    order("blue", 3, 2);
    steps(20);
    city(2)->luaSetCityCurSoldiers(1);
    EXPECT_EQ(sosOf(2), CitySos::kCallForHelp);
    EXPECT_EQ(sosOf(1), CitySos::kOwnGarrison);

    CSoldier* blueUnit = nullptr;
    forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* unit) {
        if (unit->getOwner() == blue) {
            blueUnit = unit;
        }
    });
    ASSERT_NE(blueUnit, nullptr);
    city(2)->startAttack(blueUnit);
    EXPECT_EQ(sosOf(2), CitySos::kEncircled);
    city(2)->stopAttack(blueUnit);
    EXPECT_EQ(battle::citySosOf(*map, *city(2), nullptr), CitySos::kOtherGarrison) << "no local player";
}

}  // namespace
