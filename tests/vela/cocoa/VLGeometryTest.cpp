/*
 * Checks the arithmetic of points, sizes and rects on small values that can be worked out by hand.
 * Results that pass through angles are compared with a tolerance of 1e-6, the others with gtest's
 * float comparison or the types' own equals.
 */
#include "cocoa/VLGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace vela {

TEST(VLGeometryTest, PointComparisonsUseEpsilonAndInclusiveTolerance)
{
    // The difference of 1e-8 is below FLT_EPSILON, about 1.19e-7; a difference of exactly
    // FLT_EPSILON already counts as unequal.
    EXPECT_TRUE(VLPoint(0, 0).equals(VLPoint(1e-8f, 0)));
    EXPECT_FALSE(VLPoint(0, 0).equals(VLPoint(FLT_EPSILON, 0)));  // strict comparison
    EXPECT_TRUE(VLPoint(0, 0).fuzzyEquals(VLPoint(1, -1), 1));
    EXPECT_FALSE(VLPoint(0, 0).fuzzyEquals(VLPoint(1.001f, 0), 1));
    EXPECT_TRUE(VLSize(2, 3).equals(VLSize(2, 3 + 1e-8f)));
    EXPECT_FALSE(VLSize(2, 3).equals(VLSize(3, 2)));
}

TEST(VLGeometryTest, VectorOperations)
{
    // A zero vector has no direction; it becomes (1, 0) instead of being divided by its zero
    // length.
    VLPoint zero = VLPointZero.normalize();
    EXPECT_FLOAT_EQ(zero.x, 1);
    EXPECT_FLOAT_EQ(zero.y, 0);

    VLPoint unit = VLPoint(3, 4).normalize();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    EXPECT_FLOAT_EQ(VLPoint(3, 4).getDistance(VLPoint(0, 0)), 5);

    // The dot product 8 over the squared length 16 gives 0.5, and 0.5 times (4, 0) is (2, 0).
    VLPoint projected = VLPoint(2, 3).project(VLPoint(4, 0));
    EXPECT_FLOAT_EQ(projected.x, 2);
    EXPECT_FLOAT_EQ(projected.y, 0);

    // rotate and unrotate are multiplication by p and by p's conjugate.
    VLPoint rotated = VLPoint(1, 2).rotate(VLPoint(0, 1));
    // As complex numbers, (1 + 2i) times i is -2 + i.
    EXPECT_FLOAT_EQ(rotated.x, -2);
    EXPECT_FLOAT_EQ(rotated.y, 1);
    VLPoint back = rotated.unrotate(VLPoint(0, 1));
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 2);

    // The angle is signed: positive when the turn from the receiver to the argument is
    // counter-clockwise.
    EXPECT_NEAR(VLPoint(1, 0).getAngle(VLPoint(0, 1)), M_PI / 2, 1e-6);
    EXPECT_NEAR(VLPoint(0, 1).getAngle(VLPoint(1, 0)), -M_PI / 2, 1e-6);
    EXPECT_EQ(VLPoint(2, 2).getAngle(VLPoint(5, 5)), 0);

    // Relative to the pivot (1, 1) the point is (1, 0); a quarter turn makes that (0, 1), hence
    // (1, 2).
    VLPoint turned = VLPoint(2, 1).rotateByAngle(VLPoint(1, 1), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(turned.x, 1, 1e-6);
    EXPECT_NEAR(turned.y, 2, 1e-6);
}

TEST(VLGeometryTest, RectEdgesAreInclusive)
{
    VLRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.containsPoint(VLPoint(10, 10)));
    EXPECT_TRUE(rect.containsPoint(VLPoint(0, 0)));
    EXPECT_FALSE(rect.containsPoint(VLPoint(10.001f, 5)));
    // The two rects share just the corner (10, 10), which is enough.
    EXPECT_TRUE(rect.intersectsRect(VLRect(10, 10, 5, 5)));
    EXPECT_TRUE(rect.intersectsRect(VLRect(-5, -5, 20, 20)));
    EXPECT_FALSE(rect.intersectsRect(VLRect(10.5f, 0, 5, 5)));
    // This one spans y from -6 to -1 and so ends below the edge at 0.
    EXPECT_FALSE(rect.intersectsRect(VLRect(0, -6, 5, 5)));
}

TEST(VLGeometryTest, RectExtents)
{
    VLRect rect(1, 2, 3, 5);
    EXPECT_FLOAT_EQ(rect.getMaxX(), 4);
    EXPECT_FLOAT_EQ(rect.getMaxY(), 7);
    EXPECT_FLOAT_EQ(rect.getMidX(), 2.5f);
    EXPECT_FLOAT_EQ(rect.getMidY(), 4.5f);
    EXPECT_TRUE(rect.equals(VLRectMake(1, 2, 3, 5)));
    EXPECT_FALSE(rect.equals(VLRect(1, 2, 3, 6)));
}

}  // namespace vela
