#include "battle/BattleCountdown.h"

#include "battle/BattleStarConditions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// A time beyond int's range shows the range's bound, when set and when a step runs it down (the
// whole seconds are rounded up from a float that no longer fits an int).
TEST(BattleCountdownTest, ATimeBeyondTheIntRangeShowsItsBound)
{
    const struct {
        float seconds;
        int shown;
    } table[] = {
        {2147483647.0f, INT_MAX}, {1e30f, INT_MAX}, {-1e30f, INT_MIN}, {INFINITY, INT_MAX}, {NAN, 0}, {2.5f, 3},
    };
    for (const auto& row : table) {
        CBattleStarConditions::sharedStarConditions()->clear();
        BattleCountdown countdown;
        countdown.setTime(row.seconds, false);
        EXPECT_EQ(countdown.getShownSecond(), row.shown) << row.seconds;
        if (std::abs(row.seconds) > 1e9f) {
            EXPECT_EQ(countdown.step(1.0 / 24, false), BattleCountdown::Tick::kSame) << row.seconds;
            EXPECT_EQ(countdown.getShownSecond(), row.shown) << row.seconds;
        }
    }
}

}  // namespace
