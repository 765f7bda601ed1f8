/*
 * Checks the server time, which is the device clock plus an offset, and the conversions between
 * stamps, date texts and calendar days. The fixture replaces the device clock with one that
 * returns deviceNow and resets the offset, so a test moves time by writing to that field.
 */
#include "model/data/TimeData.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// 2015-03-07 09:05:02 at UTC+8, the zone every model test runs in (LocalTimeZoneTest.cpp).
constexpr int32_t kTimeMarch7 = 1425690302;

class TimeDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        TimeData::setClock([this] { return deviceNow; });
        TimeData::getInstance()->clearPlayerState();
    }
    // The installed clock reads a field of this fixture, so it has to go before the fixture does.
    void TearDown() override { TimeData::setClock(nullptr); }

    int32_t deviceNow = kTimeMarch7;
    TimeData& timeData = *TimeData::getInstance();
};

TEST_F(TimeDataTest, ServerNowIsTheDeviceClockPlusTheOffset)
{
    EXPECT_EQ(timeData.getNowTimeStamp(), kTimeMarch7);
    int32_t stored = 0;
    EXPECT_EQ(TimeData::getLocalTimeStamp(&stored), kTimeMarch7);
    EXPECT_EQ(stored, kTimeMarch7);
    EXPECT_EQ(timeData.getNowTimeString(), "2015-03-07 09:05:02");

    timeData.setOffset(3600);
    EXPECT_EQ(timeData.getNowTimeStamp(), kTimeMarch7 + 3600);
    EXPECT_EQ(timeData.getNowTimeString(), "2015-03-07 10:05:02");
    deviceNow += 10;  // read afresh on every call
    EXPECT_EQ(timeData.getNowTimeStamp(), kTimeMarch7 + 3610);
    EXPECT_EQ(TimeData::getLocalTimeStamp(nullptr), kTimeMarch7 + 10);

    timeData.m_zoneOpenTime = 5;
    // Resets the offset too: the 3600 goes and only the ten seconds on the device clock remain.
    timeData.clearPlayerState();
    EXPECT_EQ(timeData.getNowTimeStamp(), kTimeMarch7 + 10);
    EXPECT_EQ(timeData.m_zoneOpenTime, 0);
}

TEST_F(TimeDataTest, OffsetsWiderThanThirtyTwoBitsStillGiveTheServersNow)
{
    // The second case needs an offset of 4000000000, beyond the int32 maximum of 2147483647,
    // although device and server time both fit.
    struct Case {
        int32_t device;
        int64_t server;
    } cases[] = {{kTimeMarch7, kTimeMarch7}, {-2000000000, 2000000000}, {2000000000, -2000000000}, {0, INT32_MAX}};
    for (const Case& c : cases) {
        deviceNow = c.device;
        timeData.setOffset(c.server - c.device);
        EXPECT_EQ(timeData.getNowTimeStamp(), c.server) << c.device << " -> " << c.server;
    }
}

TEST_F(TimeDataTest, TheDeviceClockByDefault)
{
    TimeData::setClock(nullptr);
    const int32_t before = static_cast<int32_t>(std::time(nullptr));
    const int32_t now = timeData.getNowTimeStamp();
    // The upper bound leaves two seconds for the clock to move on between the two reads.
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

TEST_F(TimeDataTest, StampsPrintInTheLocalZone)
{
    // The stamp -1 prints as "0", while 0 is a real time, 08:00 because of the UTC+8 zone.
    EXPECT_EQ(timeData.getTimeStringByStamp(-1), "0");
    EXPECT_EQ(timeData.getTimeStringByStamp(0), "1970-01-01 08:00:00");
    timeData.setOffset(1000000);  // the stamp is absolute
    EXPECT_EQ(timeData.getTimeStringByStamp(kTimeMarch7), "2015-03-07 09:05:02");
}

TEST_F(TimeDataTest, DateTextsConvertToLocalStamps)
{
    for (const char* text : {"2015-3-7 9:05:02", "2015-03-07T09:05:02", "opens 2015-03-07 09:05:02 sharp"}) {
        EXPECT_EQ(timeData.getTimeStampByDateString(text), kTimeMarch7) << text;
    }
    EXPECT_EQ(timeData.getTimeStampByDateString("soon"), -1);
}

TEST_F(TimeDataTest, SameDayComparesTheWholeLocalDate)
{
    // Taking off 09:05:02, or 32702 seconds, gives 1425657600, the first second of the local day;
    // the case one second below it already belongs to March 6.
    const int32_t midnight = kTimeMarch7 - (9 * 3600 + 5 * 60 + 2);
    struct Case {
        int32_t stamp;
        bool sameDay;
    } cases[] = {
        {0, false},
        {-5, false},
        {midnight, true},
        {kTimeMarch7 + 3600, true},
        {midnight - 1, false},                     // 23:59:59 yesterday
        {kTimeMarch7 - 365 * 86400, false},        // 2014-03-07: same month and day
        {kTimeMarch7 - 28 * 86400 - 3600, false},  // 2015-02-07: same day of month
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeData.isSameDay(c.stamp), c.sameDay) << timeData.getTimeStringByStamp(c.stamp);
    }
}

}  // namespace
