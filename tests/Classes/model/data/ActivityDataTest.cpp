/*
 * Tests how ActivityData decides which activity prizes are gained or completed and which activity
 * pages are open. The answers combine two JSON tables with the character's fields, the activity
 * message received and the clock. The fixture supplies all of these: it ships the tables, has a
 * new instance parse them, and replaces the clock with clockNow, so a case moves time by assigning
 * to that field.
 */
#include "model/data/ActivityData.h"

#include "DataFiles.h"
#include "ServerReplies.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// A local time (the model's tests run at UTC+8).
int32_t at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    struct tm date {};
    // tm_year counts from 1900 and tm_mon from 0. The -1 below leaves the question of daylight
    // saving time to mktime.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    date.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&date));
}

class ActivityDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        ActivityData::destroyInstance();
        // The lambda holds the fixture's address, so TearDown has to take the clock back before
        // the fixture is gone.
        TimeData::setClock([this] { return clockNow; });
        TimeData::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        self().set_createtime("2015-03-01 10:00:00");
        // Id 3001 has two rows, and the later one, titled second, is the one kept.
        dataFiles.ship("dbc/activity_prize.json", R"({"Items": [
            {"ActivityId": 3001, "ActivityType": 4, "Money": 1},
            {"ActivityId": 1002, "ActivityType": 1, "Gold": 5, "Goods1TemplateId": 7, "Goods1Count": 2},
            {"ActivityId": 3001, "ActivityType": 4, "Money": 2, "Title": "second"},
            {"ActivityId": 3002, "ActivityType": 4},
            {"ActivityId": 2001, "ActivityType": 9}]})");
        // DateType selects the window: 0 has none, 1 uses calendar dates, 2 days since the zone
        // opened, 3 days since the character was created. The 9 matches none of these and behaves
        // as open. Types 6, 7 and 9 have no Order.
        dataFiles.ship("dbc/activity_type.json", R"({"Items": [
            {"TypeId": 1, "DateType": 0, "Order": 3},
            {"TypeId": 4, "DateType": 1, "BeginDate": "2015-03-01 00:00:00", "EndDate": "2015-03-08 00:00:00",
             "Order": 1},
            {"TypeId": 5, "DateType": 2, "BeginDate": "0", "EndDate": "6", "Order": 2},
            {"TypeId": 6, "DateType": 3, "BeginDate": "0", "EndDate": "6"},
            {"TypeId": 7, "DateType": 1, "BeginDate": "2015-03-01 00:00:00", "EndDate": "2015-04-01 00:00:00"},
            {"TypeId": 9, "DateType": 9}]})");
        vela::test::loadKeysAsTexts(dataFiles, {"PERPETUAL"});
        data().parseJsonData("dbc/");
    }
    void TearDown() override
    {
        TimeData::setClock(nullptr);
        ActivityData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }
    // Looked up at each call, because SetUp destroys the instance and a reference bound at
    // construction would dangle.
    ActivityData& data() { return *ActivityData::getInstance(); }
    pb::CharDef& self() { return *PlayerInfoData::getInstance()->mutableCharDef(); }

    int32_t clockNow = at(2015, 3, 7, 9, 5, 2);
    vela::test::DataFiles dataFiles{false};
};

TEST_F(ActivityDataTest, TablesByIdAndPagesByOrder)
{
    ASSERT_NE(data().getActivityPrizeTemplate(3001), nullptr);
    EXPECT_EQ(data().getActivityPrizeTemplate(3001)->title, "second");
    EXPECT_EQ(data().getActivityPrizeTemplate(1002)->goodsTemplateIds[0], 7);
    EXPECT_EQ(data().getActivityPrizeTemplate(1), nullptr);
    std::vector<int> prizes;
    for (const ActivityPrize* prize : data().getPrizeListByType(4)) {
        prizes.push_back(prize->activityId);
    }
    EXPECT_EQ(prizes, (std::vector<int>{3001, 3002}));
    const std::vector<const ActivityType*> pages = data().getActivityTypeList();
    ASSERT_EQ(pages.size(), 6u);
    // The three pages without an Order come first, so 4, 5 and 1, with orders 1, 2 and 3, follow
    // from index 3.
    EXPECT_EQ(pages[3]->typeId, 4);
    EXPECT_EQ(pages[4]->typeId, 5);
    EXPECT_EQ(pages[5]->typeId, 1);
}

TEST_F(ActivityDataTest, CompletionByCountersLevelsAndHours)
{
    // 1001 counts as gained with nothing recorded. The later login-day prizes build on each other:
    // 1003 stays closed, three login days or not, until 1002 is gained.
    EXPECT_TRUE(data().isGainedPrize(1001));
    EXPECT_FALSE(data().isGainedPrize(1002));
    pb::msg_activityInfo info;
    info.set_cumulativelogindays(3);
    info.set_rechargeday2(true);
    data().setActivityInfo(info);
    EXPECT_FALSE(data().isActivityCompleted(1003));  // 1002 not gained yet
    data().addGainedPrizeActivityId(1002);
    EXPECT_TRUE(data().isActivityCompleted(1003));
    EXPECT_FALSE(data().isActivityCompleted(1004));
    EXPECT_TRUE(data().isActivityCompleted(9002));
    // A message without the fields keeps them.
    data().setActivityInfo(pb::msg_activityInfo());
    EXPECT_EQ(data().getCumulativeLoginDays(), 3);
    EXPECT_TRUE(data().isActivityCompleted(9002));
    // One login-day prize a day.
    self().set_lastgainsevendayprizetime(clockNow - 60);
    // A gain one minute ago falls on the same day and blocks the next login-day prize.
    EXPECT_FALSE(data().isActivityCompleted(1003));
    self().set_lastgainsevendayprizetime(0);

    // Pairs on either side of a threshold: 2001 needs level 10, 3001 a recharge of 300, 13001
    // level 7. The rule hangs on the id, so 2011 works without a row in the prize table, while the
    // unknown 12345 is not completed even with high values.
    struct Case {
        int id;
        int level;
        int recharged;
        bool completed;
    } cases[] = {
        {2001, 9, 0, false},   {2001, 10, 0, true},       {2011, 59, 0, false},  {2011, 60, 0, true},
        {3001, 1, 299, false}, {3001, 1, 300, true},      {3002, 1, 300, false}, {3006, 1, 10000, true},
        {4001, 1, 0, false},   {4001, 1, 1, true},        {13001, 6, 0, false},  {13001, 7, 0, true},
        {13006, 30, 0, true},  {12345, 99, 99999, false},
    };
    for (const Case& c : cases) {
        self().set_level(c.level);
        self().set_rechargetotalmoney(c.recharged);
        EXPECT_EQ(data().isActivityCompleted(c.id), c.completed) << c.id << " " << c.level << " " << c.recharged;
    }

    // The window includes 12:00:00 and excludes 14:00:00.
    const std::pair<int32_t, bool> noon[] = {{at(2015, 3, 7, 11, 59, 59), false},
                                             {at(2015, 3, 7, 12), true},
                                             {at(2015, 3, 7, 13, 59), true},
                                             {at(2015, 3, 7, 14), false}};
    for (auto [time, completed] : noon) {
        clockNow = time;
        EXPECT_EQ(data().isActivityCompleted(7001), completed) << time;
    }
}

TEST_F(ActivityDataTest, FreeActionPowerIsGainedForTheDayOfItsLastGain)
{
    pb::msg_activityInfo info;
    info.set_lastgainfreenoonactionpowertime(at(2015, 3, 7, 12, 30));
    info.set_lastgainfreenightactionpowertime(at(2014, 3, 7, 18, 30));  // a year ago, same day of month
    data().setActivityInfo(info);
    // Only the date is compared: a gain at 12:30 counts though the clock stands at 9:05. The night
    // gain shares day and month with today but not the year.
    EXPECT_TRUE(data().isGainedPrize(7001));
    EXPECT_FALSE(data().isGainedPrize(7002));
    EXPECT_EQ(data().gainedPrizeActivityIds(), std::vector<int>{7001});
    data().dailyResetActivity();
    EXPECT_FALSE(data().isGainedPrize(7001));
    EXPECT_TRUE(data().gainedPrizeActivityIds().empty());
    EXPECT_EQ(data().getCumulativeLoginDays(), 1);
}

TEST_F(ActivityDataTest, MonthCardDays)
{
    self().set_monthcardvipstarttime(at(2015, 3, 7, 8));
    self().set_monthcardvipvaliddays(30);
    EXPECT_EQ(data().cardVipRemainDays(), 30);
    EXPECT_TRUE(data().isMonthCardVip());
    EXPECT_TRUE(data().isActivityCompleted(8001));
    EXPECT_FALSE(data().isGainedPrize(8001));
    // Any time on the current date counts, even one before the card's start at 8:00.
    self().set_monthcardviplastgainprizetime(at(2015, 3, 7, 0, 0, 1));
    EXPECT_TRUE(data().isGainedPrize(8001));
    clockNow = at(2015, 4, 6, 9);
    EXPECT_EQ(data().cardVipRemainDays(), 0);
    EXPECT_FALSE(data().isMonthCardVip());
    // 7 March is the first of the 30 days and 5 April the last, so one day remains here and none
    // on 6 April.
    clockNow = at(2015, 4, 5, 23);
    EXPECT_EQ(data().cardVipRemainDays(), 1);
    self().set_monthcardvipvaliddays(0);
    EXPECT_FALSE(data().isMonthCardVip());
}

TEST_F(ActivityDataTest, ValidityWindowsByDateType)
{
    // The zone opens at 15:00, yet page 5 is valid from that day's midnight: its days 0 to 6 are
    // the dates 1 to 7 March.
    TimeData::getInstance()->m_zoneOpenTime = at(2015, 3, 1, 15);
    struct Case {
        int typeId;
        int32_t now;
        // A page of an unknown date type is valid, while a type without a row, such as 42, is not.
        // The calendar end of page 4 is inclusive to the second.
        bool valid;
    } cases[] = {
        {4, at(2015, 2, 28, 23, 59, 59), false},
        {4, at(2015, 3, 1), true},
        {4, at(2015, 3, 8), true},
        {4, at(2015, 3, 8, 0, 0, 1), false},
        // Zone days: from the opening day's midnight to 23:59:59 six days later.
        {5, at(2015, 3, 1), true},
        {5, at(2015, 3, 7, 23, 59, 59), true},
        {5, at(2015, 3, 8), false},
        {5, at(2015, 2, 28, 23), false},
        // Character days: until the midnight that starts the sixth day after creation.
        {6, at(2015, 3, 7), true},
        {6, at(2015, 3, 7, 0, 0, 1), false},
        {1, at(2030, 1, 1), true},
        {9, at(2015, 3, 7), true},
        {42, at(2015, 3, 7), false},
    };
    for (const Case& c : cases) {
        clockNow = c.now;
        EXPECT_EQ(data().isActivityValidity(c.typeId), c.valid) << c.typeId << " at " << c.now;
    }
    // Page 4 closes once both its prizes are gained, page 9 does not.
    clockNow = at(2015, 3, 5);
    data().addGainedPrizeActivityId(3001);
    EXPECT_TRUE(data().isActivityValidity(4));
    data().addGainedPrizeActivityId(3002);
    EXPECT_FALSE(data().isActivityValidity(4));
    data().addGainedPrizeActivityId(2001);
    EXPECT_TRUE(data().isActivityValidity(9));
    EXPECT_FALSE(data().typePrizesIsCanGain(4));
    // No prize of type 6 is listed, and such a page still answers true.
    EXPECT_TRUE(data().typePrizesIsCanGain(6));
}

TEST_F(ActivityDataTest, ValidityTextsEndOnTheDayBeforeTheEnd)
{
    dataFiles.ship("Language/keys.json", R"({"name": "keys", "dictionary": [
        {"key": "ACITIVYT_VALIDITY_STR", "value": "%d-%d-%d to %d-%d-%d"}, {"key": "PERPETUAL", "value": "always"}]})");
    ASSERT_TRUE(LanguageManager::parseLanguagePackage("Language/keys.json"));
    // The end is midnight of 8 March, so the last full day is the 7th; for page 7 the step back
    // crosses from 1 April into March.
    EXPECT_EQ(data().getActivityDateStr(4), "2015-3-1 to 2015-3-7");
    EXPECT_EQ(data().getActivityDateStr(7), "2015-3-1 to 2015-3-31");
    EXPECT_EQ(data().getActivityDateStr(1), "always");
    EXPECT_EQ(data().getActivityDateStr(9), "always");
    EXPECT_EQ(data().getActivityDateStr(42), "");
}

TEST_F(ActivityDataTest, TheHallBadgeWantsAPrizeCompletedAndNotGainedOnAnOpenPage)
{
    EXPECT_FALSE(data().isCanGainReward());
    self().set_level(10);  // 2001 on the always-open page 9
    EXPECT_TRUE(data().isCanGainReward());
    data().addGainedPrizeActivityId(2001);
    EXPECT_FALSE(data().isCanGainReward());
    clockNow = at(2015, 3, 7, 18, 10);  // the night's free action power
    // The night prize has no row in the prize table and still lights the badge.
    EXPECT_TRUE(data().isCanGainReward());
}

}  // namespace
