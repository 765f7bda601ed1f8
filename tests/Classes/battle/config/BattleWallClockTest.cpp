/*
 * Checks battleWallClockMillis against a millisecond count far beyond 32-bit range.
 */
#include "battle/config/BattleWallClock.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleWallClockTest, IsWallClockMillisecondsIn64Bits)
{
    EXPECT_GT(battleWallClockMillis(), int64_t(1700000000) * 1000);
}

}  // namespace
