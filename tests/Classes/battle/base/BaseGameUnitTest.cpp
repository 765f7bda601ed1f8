/*
 * Checks what a unit built on a null argument reports before anything is set on it, and that a
 * plain logic unit answers zero for its stats.
 */
#include "battle/base/BaseGameUnit.h"

#include "battle/base/LinkedList.h"

#include <gtest/gtest.h>

namespace {

class Unit : public CBaseGameUnit {
public:
    Unit() : CBaseGameUnit(nullptr) {}
    double getAttack() override { return 1; }
    double getDefence() override { return 2; }
    double getConscribe() override { return 3; }
    double getWalkSpeed() override { return 4; }
    double getCrit() override { return 5; }
    double getAntiCrit() override { return 6; }
    double getHit() override { return 7; }
    double getEvade() override { return 8; }
    double getAttackInterval() override { return 9; }
};

TEST(BaseUnitTest, FreshBodiesAndNeutralLogicUnits)
{
    Unit unit;
    // Not zero like the other radii: a body whose grid radius is 0 joins no collision cell, as
    // CollisionManagerTest shows.
    EXPECT_EQ(unit.getGridRadius(), 2.0);
    EXPECT_EQ(unit.getCollisionRadius(), 0);
    EXPECT_EQ(unit.getEyeRadius(), 0);
    EXPECT_EQ(unit.getOwner(), nullptr);
    EXPECT_EQ(unit.getMapLayer(), nullptr);
    EXPECT_EQ(unit.getCity(1), nullptr);
    // Null is not stored, and deleting a unit the eye list never held changes nothing, so both
    // sizes stay 0.
    unit.addEyeEntity(nullptr);
    unit.addCollisionEntity(nullptr);
    unit.delEyeEntity(&unit);
    EXPECT_EQ(unit.getEyeEntitys()->size(), 0);
    EXPECT_EQ(unit.getCollisionList()->size(), 0);

    CBaseLogicUnit logic;
    // The loop deduces one element type from this braced list, so it compiles only while these
    // getters share a return type.
    for (double value : {logic.getAttack(), logic.getDefence(), logic.getConscribe(), logic.getWalkSpeed(),
                         logic.getCrit(), logic.getAntiCrit(), logic.getHit(), logic.getEvade()}) {
        EXPECT_EQ(value, 0.0);
    }
}

}  // namespace
