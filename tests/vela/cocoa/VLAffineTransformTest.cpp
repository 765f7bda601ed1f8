/*
 * Checks the affine transform functions against results worked out by hand. Transforms are plain
 * values, so the tests share nothing but one constant; they combine, invert or apply transforms
 * and compare fields or mapped points, with a tolerance where rounding can enter.
 */
#include "cocoa/VLAffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vela {

namespace {
void expectTransform(const VLAffineTransform& t, const VLAffineTransform& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(t.a, expected.a, tolerance);
    EXPECT_NEAR(t.b, expected.b, tolerance);
    EXPECT_NEAR(t.c, expected.c, tolerance);
    EXPECT_NEAR(t.d, expected.d, tolerance);
    EXPECT_NEAR(t.tx, expected.tx, tolerance);
    EXPECT_NEAR(t.ty, expected.ty, tolerance);
}

// Its six entries are all different and none is zero, so swapped or dropped terms change the
// result.
const VLAffineTransform kGeneral = VLAffineTransformMake(1, 2, 3, 4, 5, 6);
}  // namespace

TEST(VLAffineTransformTest, ConcatAppliesFirstThenSecond)
{
    EXPECT_TRUE(
        VLAffineTransformEqualToTransform(VLAffineTransformConcat(kGeneral, VLAffineTransformIdentity), kGeneral));
    EXPECT_TRUE(
        VLAffineTransformEqualToTransform(VLAffineTransformConcat(VLAffineTransformIdentity, kGeneral), kGeneral));

    VLAffineTransform translate = VLAffineTransformMake(1, 0, 0, 1, 10, 0);
    VLAffineTransform scale = VLAffineTransformMake(2, 0, 0, 2, 0, 0);
    // The origin moves to 10 and is then doubled to 20; the other order would give 10.
    VLPoint p = VLPointApplyAffineTransform(VLPointZero, VLAffineTransformConcat(translate, scale));
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, 0);

    // Hand product of two general transforms.
    VLAffineTransform second = VLAffineTransformMake(0, 1, -1, 0, 7, 8);
    // The origin shows the last two entries: the first transform sends it to (5, 6), the second to
    // (-6 + 7, 5 + 8) = (1, 13).
    expectTransform(VLAffineTransformConcat(kGeneral, second), VLAffineTransformMake(-2, 1, -4, 3, 1, 13));
}

TEST(VLAffineTransformTest, TranslateScaleRotateApplyBeforeTheTransform)
{
    VLAffineTransform scale = VLAffineTransformMake(2, 0, 0, 3, 1, 1);
    // The move comes first, so the origin becomes (1, 1) and then (2·1 + 1, 3·1 + 1) = (3, 4).
    VLPoint moved = VLPointApplyAffineTransform(VLPointZero, VLAffineTransformTranslate(scale, 1, 1));
    EXPECT_FLOAT_EQ(moved.x, 3);
    EXPECT_FLOAT_EQ(moved.y, 4);

    expectTransform(VLAffineTransformScale(kGeneral, 2, 3), VLAffineTransformMake(2, 4, 9, 12, 5, 6));

    VLAffineTransform turned = VLAffineTransformRotate(VLAffineTransformMake(1, 0, 0, 1, 5, 0), M_PI / 2);
    VLPoint p = VLPointApplyAffineTransform(VLPoint(1, 0), turned);
    EXPECT_NEAR(p.x, 5, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(VLAffineTransformTest, InvertUndoesTheTransform)
{
    VLAffineTransform scaleMove = VLAffineTransformMake(2, 0, 0, 2, 4, 6);
    expectTransform(VLAffineTransformInvert(scaleMove), VLAffineTransformMake(0.5f, 0, 0, 0.5f, -2, -3));

    // det = 1·4 − 2·3 = −2.
    VLAffineTransform inverse = VLAffineTransformInvert(kGeneral);
    expectTransform(inverse, VLAffineTransformMake(-2, 1, 1.5f, -0.5f, 1, -2));
    expectTransform(VLAffineTransformConcat(kGeneral, inverse), VLAffineTransformIdentity);

    // The determinant is 1·4 - 2·2 = 0. Inversion does not refuse such input: the division gives
    // infinities, which callers have to expect.
    VLAffineTransform singular = VLAffineTransformInvert(VLAffineTransformMake(1, 2, 2, 4, 0, 0));
    EXPECT_TRUE(std::isinf(singular.a));
}

TEST(VLAffineTransformTest, SizesIgnoreTranslationAndRectsGetTheirBoundingBox)
{
    // Width is 1 + 3 and height 2 + 4; the translation of 5 and 6 stays out.
    VLSize size = VLSizeApplyAffineTransform(VLSize(1, 1), kGeneral);
    EXPECT_FLOAT_EQ(size.width, 4);
    EXPECT_FLOAT_EQ(size.height, 6);

    VLAffineTransform quarterTurn = VLAffineTransformRotate(VLAffineTransformIdentity, M_PI / 2);
    // The turn sends (x, y) to (-y, x), so x spans -20 to 0 and y spans 0 to 10.
    VLRect box = VLRectApplyAffineTransform(VLRect(0, 0, 10, 20), quarterTurn);
    EXPECT_NEAR(box.origin.x, -20, 1e-5);
    EXPECT_NEAR(box.origin.y, 0, 1e-5);
    EXPECT_NEAR(box.size.width, 20, 1e-5);
    EXPECT_NEAR(box.size.height, 10, 1e-5);
}

}  // namespace vela
