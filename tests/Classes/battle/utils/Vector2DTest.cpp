/*
 * Pins how the battle's 2D vector handles zero length, angles in degrees and distances, mostly
 * with exact comparisons.
 */
#include "battle/utils/Vector2D.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector2DTest, RotationLengthAndAngle)
{
    CVector2D zero;
    EXPECT_EQ(zero.getRotation(), 0);
    // With no direction to keep, the length goes onto the x axis: (0, 0) becomes (5, 0).
    zero.setLength(5);
    EXPECT_EQ(zero.x, 5);
    EXPECT_EQ(zero.y, 0);
    CVector2D still;
    still.setAngle(45);
    EXPECT_EQ(still.getLength(), 0);

    CVector2D v(2, 0);
    v.setAngle(90);
    EXPECT_GT(v.x, 1e-16);  // cos(pi/2) * 2 is not 0
    EXPECT_LT(v.x, 2e-16);
    EXPECT_EQ(v.y, 2);
    EXPECT_EQ(CVector2D(-1, 0).getAngle(), 180);
    EXPECT_EQ(CVector2D(0, -1).getAngle(), -90);
    EXPECT_EQ(CVector2D(1, 1).distSQ(CVector2D(4, 5)), 25);
    EXPECT_EQ(CVector2D(1, 1).dist(CVector2D(4, 5)), 5);
    EXPECT_TRUE(CVector2D().isZero());
}

}  // namespace
