// Every test of the model runs in one fixed time zone, UTC+8, whatever the
// host's: the dates, day changes and month resets the model computes go
// through localtime and mktime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class FixedTimeZone : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("TZ", "CST-8", 1);
        tzset();
    }
};

testing::Environment* const fixedTimeZone = testing::AddGlobalTestEnvironment(new FixedTimeZone);

TEST(LocalTimeZoneTest, LocalTimeIsUtcPlusEight)
{
    const time_t midnightUtc = 0;
    const struct tm* local = std::localtime(&midnightUtc);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->tm_hour, 8);
    EXPECT_EQ(local->tm_mday, 1);
}

}  // namespace
