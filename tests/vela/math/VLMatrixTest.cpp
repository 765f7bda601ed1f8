/*
 * Checks the matrix and vector functions against results worked out by hand. Matrices are stored
 * column by column but written here row by row, so fromRows() and expectMatrixRows() both place
 * row r, column c at mat[c * 4 + r]. Functions that can fail return null and leave their output
 * alone, and the others return that output, which lets calls be nested.
 */
#include "math/VLMatrix.h"

#include "MatrixExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vela {

using test::expectMatrixRows;
using test::kIdentityRows;

namespace {
kmMat4 fromRows(const float (&rows)[4][4])
{
    kmMat4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m.mat[c * 4 + r] = rows[r][c];
        }
    }
    return m;
}
}  // namespace

TEST(VLMatrixTest, MultiplyIsColumnMajorAndMayAlias)
{
    kmMat4 translate;
    kmMat4 scale;
    kmMat4Translation(&translate, 10, 0, 0);
    kmMat4Scaling(&scale, 2, 2, 2);
    // T × S scales first, S × T translates first.
    kmMat4 product;
    // The point at x = 1 tells the orders apart: 1 × 2 + 10 = 12 against (1 + 10) × 2 = 22.
    kmVec3 point = {1, 0, 0};
    kmVec3 out;
    kmVec3TransformCoord(&out, &point, kmMat4Multiply(&product, &translate, &scale));
    EXPECT_FLOAT_EQ(out.x, 12);
    kmVec3TransformCoord(&out, &point, kmMat4Multiply(&product, &scale, &translate));
    EXPECT_FLOAT_EQ(out.x, 22);

    kmMat4 twice = translate;
    // Output and both operands are the same matrix, so writing entries before all are read would
    // spoil the result; the translation becomes 10 + 10 = 20.
    kmMat4Multiply(&twice, &twice, &twice);
    expectMatrixRows(twice, {{1, 0, 0, 20}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
}

TEST(VLMatrixTest, InverseNeedsPivotingAndRefusesSingularMatrices)
{
    // Zeros on the diagonal: only a pivoting elimination gets through.
    kmMat4 m = fromRows({{0, 2, 0, 1}, {1, 0, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}});
    kmMat4 inverse;
    ASSERT_EQ(kmMat4Inverse(&inverse, &m), &inverse);
    // The matrix maps x' = 2y + 1 and y' = x, so going back x = y' and y = 0.5x' - 0.5.
    expectMatrixRows(inverse, {{0, 1, 0, 0}, {0.5f, 0, 0, -0.5f}, {0, 0, 0.25f, 0}, {0, 0, 0, 1}});

    kmMat4 general = fromRows({{2, 0, 1, 3}, {1, 1, 0, -1}, {0, 3, 1, 2}, {0, 0, 0, 1}});
    kmMat4Inverse(&inverse, &general);
    kmMat4 product;
    expectMatrixRows(*kmMat4Multiply(&product, &general, &inverse), kIdentityRows);

    // The second row is twice the first, so there is no inverse.
    kmMat4 singular = fromRows({{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // It starts as a known matrix, so that any write before the refusal would show.
    kmMat4 untouched = m;
    EXPECT_EQ(kmMat4Inverse(&untouched, &singular), nullptr);
    expectMatrixRows(untouched, {{0, 2, 0, 1}, {1, 0, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}});
}

TEST(VLMatrixTest, LookAtMapsEyeToOriginAndCentreDownMinusZ)
{
    kmVec3 eye = {2, 3, 4};
    kmVec3 center = {7, 3, 4};
    kmVec3 up = {0, 0, 3};  // normalised inside
    kmMat4 view;
    kmMat4LookAt(&view, &eye, &center, &up);
    // Rows: side (0, −1, 0), up (0, 0, 1), back (−1, 0, 0); translation = rows · −eye.
    expectMatrixRows(view, {{0, -1, 0, 3}, {0, 0, 1, -4}, {-1, 0, 0, 2}, {0, 0, 0, 1}});

    kmVec3 seen;
    kmVec3TransformCoord(&seen, &center, &view);
    EXPECT_NEAR(seen.x, 0, 1e-6);
    EXPECT_NEAR(seen.y, 0, 1e-6);
    // The centre is 5 away from the eye along x, and looking along it turns that into z = -5.
    EXPECT_NEAR(seen.z, -5, 1e-6);
}

TEST(VLMatrixTest, Projections)
{
    kmMat4 m;
    kmMat4Identity(&m);
    // Near equal to far, an aspect of zero and a field of view of zero would each lead to a
    // division by zero; they are refused with the matrix unchanged.
    EXPECT_EQ(kmMat4PerspectiveProjection(&m, 60, 1.5f, 10, 10), nullptr);
    EXPECT_EQ(kmMat4PerspectiveProjection(&m, 60, 0, 1, 10), nullptr);
    EXPECT_EQ(kmMat4PerspectiveProjection(&m, 0, 1.5f, 1, 10), nullptr);
    expectMatrixRows(m, kIdentityRows);

    // fovY 90: cot(45°) is 1 up to the module's degree constant.
    ASSERT_EQ(kmMat4PerspectiveProjection(&m, 90, 2, 1, 3), &m);
    // Aspect 2 halves the x scale. Near 1 and far 3 give -(3 + 1) / (3 - 1) = -2 and -2 × 3 × 1 /
    // (3 - 1) = -3.
    expectMatrixRows(m, {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}, 1e-4f);

    kmMat4OrthographicProjection(&m, 0, 480, 0, 320, -1, 1);
    kmVec3 corner = {480, 320, 0};
    kmVec3 clip;
    kmVec3TransformCoord(&clip, &corner, &m);
    EXPECT_FLOAT_EQ(clip.x, 1);
    EXPECT_FLOAT_EQ(clip.y, 1);
    EXPECT_FLOAT_EQ(clip.z, 0);
}

TEST(VLMatrixTest, RotationAndDegrees)
{
    EXPECT_FLOAT_EQ(kmDegreesToRadians(180), 3.14154f);  // the module's constant, not pi
    // An axis of length 5 has to give the same rotation as a unit axis.
    kmVec3 axis = {0, 0, 5};
    kmMat4 m;
    // The angle is given in radians, so the module's degree constant plays no part and the
    // tolerance can be tight.
    kmMat4RotationAxisAngle(&m, &axis, static_cast<float>(M_PI / 2));
    expectMatrixRows(m, {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1e-6f);

    kmVec3 a = {1, 2, 3};
    kmVec3 b = {4, 5, 6};
    kmVec3 cross;
    kmVec3Cross(&cross, &a, &b);
    // x = 2 × 6 - 3 × 5, y = 3 × 4 - 1 × 6 and z = 1 × 5 - 2 × 4.
    EXPECT_FLOAT_EQ(cross.x, -3);
    EXPECT_FLOAT_EQ(cross.y, 6);
    EXPECT_FLOAT_EQ(cross.z, -3);
}

TEST(VLMatrixDeathTest, SelfAssignStops)
{
    kmMat4 m;
    kmMat4Identity(&m);
    EXPECT_DEATH(kmMat4Assign(&m, &m), "You have tried to self-assign!!");
}

}  // namespace vela
