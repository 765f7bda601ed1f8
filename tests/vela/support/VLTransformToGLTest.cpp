/*
 * Checks the conversion twice: element by element against a column-major array, then by sending
 * one point through both the matrix and the affine transform.
 */
#include "support/VLTransformToGL.h"

#include "math/VLMatrix.h"

#include <gtest/gtest.h>

namespace vela {

// The GL matrix must move points exactly as the affine transform does.
TEST(VLTransformToGLTest, MatrixAgreesWithTheAffineTransform)
{
    VLAffineTransform t = VLAffineTransformMake(1, 2, 3, 4, 5, 6);
    kmMat4 m;
    // The 99s expose any element the conversion fails to write, zeros included.
    std::fill(m.mat, m.mat + 16, 99.f);
    CGAffineToGL(t, m.mat);
    const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m.mat[i], expected[i]) << "element " << i;
    }

    kmVec3 in = {7, -2, 0};
    kmVec3 out;
    kmVec3TransformCoord(&out, &in, &m);
    // Both paths give x = 1*7 + 3*(-2) + 5 = 6 and y = 2*7 + 4*(-2) + 6 = 12.
    VLPoint p = VLPointApplyAffineTransform(VLPoint(7, -2), t);
    EXPECT_FLOAT_EQ(out.x, p.x);
    EXPECT_FLOAT_EQ(out.y, p.y);
    EXPECT_FLOAT_EQ(out.z, 0);
}

}  // namespace vela
