#pragma once

#include "math/VLMatrix.h"

#include <gtest/gtest.h>

namespace vela::test {

// Compares a matrix with one written row by row, as on paper.
inline void expectMatrixRows(const kmMat4& m, const float (&rows)[4][4], float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(m.mat[c * 4 + r], rows[r][c], tolerance) << "row " << r << ", column " << c;
        }
    }
}

inline constexpr float kIdentityRows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

}  // namespace vela::test
