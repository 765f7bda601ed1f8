#include "battle/random/RandomSeed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draws(CRandomSeed& seed, int n, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(seed.NextInt(n));
    }
    return values;
}

TEST(RandomSeedTest, KnownSequences)
{
    CRandomSeed seed(0, 0);
    EXPECT_EQ(seed.Next(31), 1569741360u);
    EXPECT_EQ(seed.Next(31), 1785505948u);
    EXPECT_EQ(seed.Next(31), 516548029u);

    seed.SetSeed(0, 0);
    EXPECT_EQ(draws(seed, 10, 5), (std::vector<int>{0, 8, 9, 7, 5}));
    seed.SetSeed(0, 0);
    EXPECT_EQ(draws(seed, 2, 5), (std::vector<int>{1, 1, 0, 1, 1}));

    CRandomSeed registryDefault(0x7FFFFFFF, 0);
    EXPECT_EQ(draws(registryDefault, 10, 3), (std::vector<int>{8, 8, 5}));
}

TEST(RandomSeedTest, OnlyTheLowSixteenBitsOfTheHighSeedCount)
{
    CRandomSeed a(0x1234, 99);
    CRandomSeed b(0x1234 + 0x10000, 99);
    EXPECT_EQ(draws(a, 1000, 8), draws(b, 1000, 8));
    // The one replaced pair seeds like its replacement.
    CRandomSeed replaced(0x80000000u, 0);
    CRandomSeed replacement(0x8C49D501u, 0xBF01u);
    EXPECT_EQ(draws(replaced, 1000, 8), draws(replacement, 1000, 8));
}

TEST(RandomSeedTest, BoundsAndRejection)
{
    CRandomSeed seed(0, 0);
    CRandomSeed twin(0, 0);
    EXPECT_EQ(seed.NextInt(0), 0);
    EXPECT_EQ(seed.NextInt(-5), 0);
    EXPECT_EQ(seed.Next(0), 0u);  // advances all the same
    twin.Next(31);
    EXPECT_EQ(seed.NextInt(1), 0);  // advances too
    twin.Next(31);
    EXPECT_EQ(seed.Next(31), twin.Next(31));

    // Over a long run every bounded draw stays in range and the top of the
    // 31-bit range (the only value n = 2^31 - 1 rejects) is never returned.
    for (int n : {3, 7, 10, 1000, 2147483647}) {
        for (int i = 0; i < 2000; ++i) {
            const int value = seed.NextInt(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

// Seeds so that the first 31-bit draw is 2^31 - 1, by stepping the sequence
// back from a chosen state (the multiplier is odd, so it has an inverse).
TEST(RandomSeedTest, TheTopDrawIsRejectedForTheLargestBound)
{
    constexpr uint64_t kMask = (uint64_t(1) << 48) - 1;
    constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
    uint64_t inverse = 1;
    for (int i = 0; i < 6; ++i) {
        inverse = (inverse * (2 - kMultiplier * inverse)) & kMask;
    }
    const uint64_t wanted = (uint64_t(0x7FFFFFFF) << 17) | 0x1234;
    const uint64_t before = ((wanted - 0xB) * inverse) & kMask;
    const uint64_t seedBits = before ^ kMultiplier;
    const auto high = static_cast<unsigned int>(seedBits >> 32);
    const auto low = static_cast<unsigned int>(seedBits & 0xFFFFFFFF);

    CRandomSeed probe(high, low);
    ASSERT_EQ(probe.Next(31), 2147483647u);
    const int second = static_cast<int>(probe.Next(31) % 2147483647u);

    CRandomSeed seed(high, low);
    EXPECT_EQ(seed.NextInt(2147483647), second);
}

}  // namespace
