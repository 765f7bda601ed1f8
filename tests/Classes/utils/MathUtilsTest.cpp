#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(MathUtilsTest, RoundsHalvesAwayFromZero)
{
    const std::vector<std::pair<double, double>> cases = {{2.5, 3},   {-2.5, -3}, {0.49, 0},
                                                          {-0.5, -1}, {0, 0},     {1.4999, 1}};
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(MathUtils::round(x), expected) << x;
    }
}

}  // namespace
