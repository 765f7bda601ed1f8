/*
 * Pins rounding up to a power of two: zero stays zero, exact powers are kept, and anything above
 * 0x80000000 gives 0, because the next power needs a 33rd bit.
 */
#include "support/VLUtils.h"

#include <gtest/gtest.h>

namespace vela {

TEST(VLUtilsTest, NextPowerOfTwo)
{
    const struct {
        unsigned int x, pot;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {1000, 1024},
        {1024, 1024},
        {1025, 2048},
        {0x40000001u, 0x80000000u},
        {0x80000000u, 0x80000000u},
        {0x80000001u, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vlNextPOT(c.x), c.pot) << c.x;
    }
}

}  // namespace vela
