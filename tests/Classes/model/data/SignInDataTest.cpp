/*
 * Checks the sign-in calendar's month lengths, its prize table and the test for today's sign-in.
 * The fixture pins the clock to kMarch7 and clears the time and player state, so "today" is
 * 2015-03-07 and no earlier sign-in is on record; TearDown hands the clock back for other tests.
 */
#include "model/data/SignInData.h"

#include "DataFiles.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"

#include <gtest/gtest.h>

namespace {

// 2015-03-07 09:05:02 at UTC+8.
constexpr int32_t kMarch7 = 1425690302;

class SignInDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        SignInData::destroyInstance();
        TimeData::setClock([] { return kMarch7; });
        TimeData::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
    }
    void TearDown() override
    {
        SignInData::destroyInstance();
        TimeData::setClock(nullptr);
        PlayerInfoData::getInstance()->clearPlayerState();
    }
    SignInData& data() { return *SignInData::getInstance(); }
};

TEST_F(SignInDataTest, DaysPerMonth)
{
    // 1900 is no leap year but 2000 is, and month 13 answers 31 like a long month.
    const int cases[][3] = {{2015, 2, 28},  {2016, 2, 29},  {1900, 2, 28},  {2000, 2, 29}, {2015, 4, 30},
                            {2015, 12, 31}, {2015, 13, 31}, {2015, 11, 30}, {2015, 1, 31}};
    for (const auto& c : cases) {
        EXPECT_EQ(SignInData::getDayCountByYearAndMonth(c[0], c[1]), c[2]) << c[0] << "-" << c[1];
    }
}

TEST_F(SignInDataTest, PrizesByMonthInFileOrder)
{
    vela::test::DataFiles files(false);
    files.ship("dbc/sign_in_prize.json", R"({"Items": [
        {"Month": 3, "Pos": 2, "Gold": 5}, {"Month": 3, "Pos": 1, "TemplateId": 7, "Count": 2, "DoubleVipLevel": 4},
        {"Month": 4, "Pos": 1, "Money": 9}]})");
    data().parseJsonData("dbc/");
    // Rows keep the file's order, so position 2 comes before position 1. A month without rows
    // gives a null pointer, not an empty list.
    const std::vector<SignInPrizeInfo>* march = data().getSignInPrizesByMonth(3);
    ASSERT_NE(march, nullptr);
    ASSERT_EQ(march->size(), 2u);
    EXPECT_EQ((*march)[0].position, 2);
    EXPECT_EQ((*march)[1].goodsTemplateId, 7);
    EXPECT_EQ((*march)[1].doubleVipLevel, 4);
    EXPECT_EQ(data().getSignInPrizesByMonth(7), nullptr);
}

TEST_F(SignInDataTest, TodayIsCheckedByTheLastSignInsDate)
{
    pb::CharDef* self = PlayerInfoData::getInstance()->mutableCharDef();
    EXPECT_FALSE(data().isTodayChecked());
    // Taking 9 hours from 09:05:02 gives 00:05:02, the same date; ten minutes more gives 23:55:02
    // of March 6, though less than a day has passed.
    self->set_lastsignintime(kMarch7 - 9 * 3600);  // 00:05 today
    EXPECT_TRUE(data().isTodayChecked());
    self->set_lastsignintime(kMarch7 - 9 * 3600 - 600);  // 23:55 yesterday
    EXPECT_FALSE(data().isTodayChecked());
    self->set_lastsignintime(kMarch7 - 365 * 86400);  // a year ago, same day of the month
    EXPECT_FALSE(data().isTodayChecked());
}

}  // namespace
