/*
 * Checks, from tables of input and expected output, how doubles are rounded and how they are
 * converted to 32-bit integers.
 */
#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

TEST(MathUtilsTest, RoundsHalvesAwayFromZero)
{
    // The negative halves matter: adding 0.5 and taking the floor would turn -2.5 into -2 and -0.5
    // into 0.
    const std::vector<std::pair<double, double>> cases = {{2.5, 3},   {-2.5, -3}, {0.49, 0},
                                                          {-0.5, -1}, {0, 0},     {1.4999, 1}};
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(MathUtils::round(x), expected) << x;
    }
}

TEST(MathUtilsTest, Int32ConversionSaturates)
{
    const double nan = std::nan("");
    // Values in range lose their fraction toward zero, so -402.9 gives -402. Beyond the range, a
    // plain C++ cast would be undefined; here the nearest limit is expected, and 0 for NaN.
    const std::vector<std::pair<double, int32_t>> cases = {{402.9, 402},
                                                           {-402.9, -402},
                                                           {3e9, INT32_MAX},
                                                           {-3e9, INT32_MIN},
                                                           {2147483647.5, INT32_MAX},
                                                           {-2147483648.0, INT32_MIN},
                                                           {HUGE_VAL, INT32_MAX},
                                                           {-HUGE_VAL, INT32_MIN},
                                                           {nan, 0}};
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(MathUtils::saturatedInt32(x), expected) << x;
    }
}

}  // namespace
