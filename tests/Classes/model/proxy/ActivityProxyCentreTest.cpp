/*
 * Checks what the activity proxy does with replies about prize claims, the month card, the
 * permanent membership and the first seven days. SetUp ships a prize table and a seven-day prize
 * file, then loads them and starts the proxy, in that order. The tests deliver replies straight to
 * the handlers and compare the view lines, the posted notices and the fields of the proxy and the
 * character. The claims test also connects to a peer to see its requests as sent.
 */
#include "ActivityFixture.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "cocoa/VLBoxedValues.h"
#include "model/data/RookieGuideData.h"
#include "pb/messageId.pb.h"
#include "support/user_default/VLUserDefault.h"

namespace {

using Strings = std::vector<std::string>;
using vela::test::localTime;

class ActivityProxyCentreTest : public vela::test::ActivityFixture {
protected:
    void SetUp() override
    {
        ActivityFixture::SetUp();
        // Row 1002 covers two edge cases: a goods slot with count 0, and template 9 in two slots
        // with different counts. Row 8002 supplies the 50 money dropped for the permanent
        // membership.
        files.ship("dbc/activity_prize.json", R"({"Items": [
            {"ActivityId": 1002, "ActivityType": 1, "Money": 4, "Gold": 6,
             "Goods1TemplateId": 7, "Goods1Count": 1, "Goods2TemplateId": 8, "Goods2Count": 0,
             "Goods3TemplateId": 9, "Goods3Count": 3, "Goods4TemplateId": 9, "Goods4Count": 5},
            {"ActivityId": 8002, "ActivityType": 16, "Money": 50}]})");
        // Id 1 appears twice and one money element is empty, to test duplicates and blank values.
        files.ship("config/first_seven_day_prize.xml", R"(<root><prizes>
            <prize><id>1</id><gold>5</gold><money></money><templateId>7</templateId><count>2</count></prize>
            <prize><id>2</id><other>9</other></prize>
            <prize><id>1</id><gold>6</gold></prize></prizes></root>)");
        ActivityData::getInstance()->parseJsonData("dbc/");
        proxy().init();
        RookieGuideData::destroyInstance();
    }
    // Stands in for the server's OK. The handler works from the activity id in the reply, so no
    // request has to come first.
    void claim(int activityId)
    {
        pb::msg_gainActivityPrizeRes reply;
        reply.set_res(pb::msg_gainActivityPrizeRes::OK);
        reply.set_activityid(activityId);
        vela::test::deliverReply(pb::GAIN_ACTIVITY_PRIZE, reply);
    }
    // Unboxes the number carried by each reward notice, in posting order, and passes over the
    // other names recorded.
    std::vector<int> rewards(const vela::test::PostRecorder& posts) const
    {
        std::vector<int> types;
        for (const auto& post : posts.posts) {
            if (post.name == "ActivityGainRewardSuccess") {
                types.push_back(dynamic_cast<vela::VLInteger*>(post.object)->getValue());
            }
        }
        return types;
    }
};

TEST_F(ActivityProxyCentreTest, ClaimsDropTheRowOrTheChosenGoods)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    vela::test::PostRecorder posts({"ActivityGainRewardSuccess", "UpdateRemindFlagState"});
    proxy().sendGainActivityPrize(1001, 0, "");  // always gained
    proxy().sendGainActivityPrize(1002, 0, "");
    claim(1002);
    // Goods 8 has count 0 and is left out; the two slots of goods 9 stay separate items instead of
    // adding up to 8.
    EXPECT_EQ(takeEvents(), Strings{"drop moneyx4 goldx6 goods:g7x1 goods:g9x3 goods:g9x5"});
    EXPECT_EQ(character().lastgainsevendayprizetime(), now);
    EXPECT_FALSE(ActivityData::getInstance()->isActivityCompleted(1003));

    proxy().sendGainActivityPrize(1003, 9, "123");
    claim(1003);  // no row: nothing dropped
    // A chosen template narrows the drop to the first slot that holds it: 3 of goods 9, without
    // the later 5 and without the money and gold.
    proxy().m_selectGoodsTemplateId = 9;
    claim(1002);
    EXPECT_EQ(takeEvents(), (Strings{"drop", "drop goods:g9x3"}));
    claim(7001);
    // 7001 has no row in the table either, yet it drops a fixed 60 of POWER.
    EXPECT_EQ(takeEvents(), Strings{"drop goods:POWERx60"});
    // Four claims, three rewards: 1002 twice with its type 1, then 7 for 7001. The claim of 1003,
    // having no row, announces none.
    EXPECT_EQ(rewards(posts), (std::vector<int>{1, 1, 7}));
    // Two envelopes for three calls, as the request for 1001 is held back before it is sent. The
    // number after the message id counts the envelopes.
    EXPECT_EQ(peer.awaitLines("envelope", 2),
              (Strings{"envelope 20130 1 body=08ea07", "envelope 20130 2 body=08eb0710091a03313233"}));

    posts.posts.clear();
    pb::msg_gainActivityPrizeRes failed;
    failed.set_res(pb::msg_gainActivityPrizeRes::FAILED);
    vela::test::deliverReply(pb::GAIN_ACTIVITY_PRIZE, failed);
    // A reply without a body is ignored, so the single alert below belongs to the FAILED one.
    vela::test::deliverReply(pb::GAIN_ACTIVITY_PRIZE, nullptr);
    EXPECT_EQ(takeEvents(), Strings{"alert GAIN_ACTIVITY_PRZIE_FAILED"});
    EXPECT_TRUE(posts.posts.empty());

    // An OK without its activity id names no prize row: nothing dropped, the reminders refreshed.
    pb::msg_gainActivityPrizeRes unnamed;
    unnamed.set_res(pb::msg_gainActivityPrizeRes::OK);
    vela::test::deliverReply(pb::GAIN_ACTIVITY_PRIZE, unnamed);
    EXPECT_EQ(takeEvents(), Strings{"drop"});
    EXPECT_EQ(posts.names(), Strings{"UpdateRemindFlagState"});
    // The connection is a shared instance, so it is closed before another test uses it.
    NetConnection::getInstance()->close();
}

TEST_F(ActivityProxyCentreTest, TheMonthCardAndTheLifeLongMember)
{
    vela::test::PostRecorder posts(
        {"ActivityGainRewardSuccess", "ActivityOpenMonthCardVip", "ActivityGainMonthCardVipPrizeSucceed"});
    pb::msg_openMonthCardVipRes opened;
    opened.set_opentime(now);
    vela::test::deliverReply(pb::OPEN_MONTH_CARD_VIP, opened);
    EXPECT_FALSE(ActivityData::getInstance()->isMonthCardVip());  // no days given: no card
    opened.set_validdays(30);
    vela::test::deliverReply(pb::OPEN_MONTH_CARD_VIP, opened);
    EXPECT_TRUE(ActivityData::getInstance()->isMonthCardVip());

    character().set_monthcardvipgainmoneysum(300);
    // Ten hours before `now` but on the previous date: the daily prize goes by calendar day, not
    // by 24 hours.
    character().set_monthcardviplastgainprizetime(localTime(2015, 3, 6, 23));
    EXPECT_FALSE(proxy().isDailyGainMonthCardPrize());
    pb::msg_gainMonthCardVipPrize prize;
    prize.set_result(false);
    vela::test::deliverReply(pb::GAIN_MONTH_CARD_VIP_PRIZE, prize);
    prize.set_result(true);
    // The reply carries the running total, not the amount gained. The drop shows the difference,
    // 400 - 300 = 100, so the old sum has to be read before it is overwritten.
    prize.set_monthcardvipgainprizemoneysum(400);
    vela::test::deliverReply(pb::GAIN_MONTH_CARD_VIP_PRIZE, prize);
    EXPECT_EQ(takeEvents(), (Strings{"alert GAIN_FAILED", "drop moneyx100"}));
    EXPECT_EQ(proxy().getMonthCardVipGainMoneySum(), 400);
    EXPECT_TRUE(proxy().isDailyGainMonthCardPrize());
    // One minute past midnight is enough to make the prize due again.
    now = localTime(2015, 3, 8, 0, 1);
    EXPECT_FALSE(proxy().isDailyGainMonthCardPrize());

    // The two permanent membership messages do their work without a body, unlike the prize claim
    // above.
    vela::test::deliverReply(pb::OPEN_PERMANENT_VIP, nullptr);
    EXPECT_TRUE(character().issvip());
    vela::test::deliverReply(pb::GAIN_PERMANENT_VIP_PRIZE, nullptr);
    EXPECT_EQ(takeEvents(), Strings{"drop moneyx50"});
    EXPECT_EQ(character().permanentvipgainprizetime(), now);
    EXPECT_EQ(posts.names(),
              (Strings{"ActivityOpenMonthCardVip", "ActivityGainRewardSuccess", "ActivityOpenMonthCardVip",
                       "ActivityGainRewardSuccess", "ActivityGainMonthCardVipPrizeSucceed", "ActivityGainRewardSuccess",
                       "ActivityGainRewardSuccess", "ActivityGainRewardSuccess"}));
    // 15 goes with the month card and 16 with the membership. Both opening replies count, even the
    // one without days, while the refused prize posts nothing.
    EXPECT_EQ(rewards(posts), (std::vector<int>{15, 15, 15, 16, 16}));
}

TEST_F(ActivityProxyCentreTest, TheFirstSevenDays)
{
    ASSERT_EQ(proxy().m_firstSevenDayPrizes.size(), 2u);
    // The second prize with id 1 replaces the first as a whole: gold is 6, and the count of 2 from
    // the first does not carry over.
    EXPECT_EQ(proxy().m_firstSevenDayPrizes.at(1).gold, 6);
    EXPECT_EQ(proxy().m_firstSevenDayPrizes.at(1).count, 0);
    vela::test::PostRecorder posts({"UPDATE_FIRST_SEVEN_DAY_PRIZE_RECORD", "GAIN_FIRST_SEVEN_DAY_SUCCEED",
                                    "GAIN_FIRST_SEVEN_DAY_FAILED", "FORCE_REMOVE_MODULE_ACTIVATION_VIEW"});
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    // The key ends in the character id set by the fixture, so the check time is kept per
    // character.
    const char* key = "last_check_first_seven_day_prize_time_me";
    // Failure 2 comes after success 1 on purpose: the stored time going back to 0 shows that a
    // failure clears it, not just that it leaves it unset.
    for (int res : {3, 1, 2}) {
        pb::msg_gainSevenDaysPrizeRes reply;
        reply.set_res(static_cast<pb::msg_gainSevenDaysPrizeRes::ResCode>(res));
        vela::test::deliverReply(pb::GAIN_SEVEN_DAYS_PRIZE, reply);
        EXPECT_EQ(settings->getIntegerForKey(key), res == 1 ? now : 0) << res;
    }
    // The character was made two days ago: today is day 3, as the records count.
    EXPECT_EQ(proxy().m_gainedSevenDays, std::vector<int>{3});
    EXPECT_EQ(takeEvents(),
              (Strings{"box FIRST_SEVEN_DAY_PRIZE_BAG_FULL", "box PRIZE_GAIN_SUCCEED", "alert PRIZE_GAIN_FAILED"}));
    EXPECT_EQ(posts.names(), (Strings{"GAIN_FIRST_SEVEN_DAY_FAILED", "UPDATE_FIRST_SEVEN_DAY_PRIZE_RECORD",
                                      "GAIN_FIRST_SEVEN_DAY_SUCCEED", "GAIN_FIRST_SEVEN_DAY_FAILED"}));
    posts.posts.clear();
    // This answer belongs to the success box, the last one shown, since result 2 raised an alert
    // instead. It is called twice with the active module changed in between, and one removal
    // notice is expected for both calls.
    views.boxAnswer(CONFIRM_BOX_CONFIRM);
    RookieGuideData::getInstance()->setCurrentActivedModule("MainTask");
    views.boxAnswer(CONFIRM_BOX_CANCEL);
    EXPECT_EQ(posts.names(), Strings{"FORCE_REMOVE_MODULE_ACTIVATION_VIEW"});

    posts.posts.clear();
    pb::msg_sevenDaysPrizeGainRecords records;
    records.add_days(1);
    records.set_lastgaintime(now + 10);  // in the future: kept, not posted
    vela::test::deliverReply(pb::SEVEN_DAYS_PRIZE_GAIN_RECORDS, records);
    records.set_lastgaintime(now - 10);
    vela::test::deliverReply(pb::SEVEN_DAYS_PRIZE_GAIN_RECORDS, records);
    // Days are appended without a check for duplicates, so day 1 from both replies stands twice
    // behind the 3 gained earlier.
    EXPECT_EQ(proxy().m_gainedSevenDays, (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(posts.names(), Strings{"UPDATE_FIRST_SEVEN_DAY_PRIZE_RECORD"});
    EXPECT_TRUE(proxy().m_sevenDayRecordReceived);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
}

}  // namespace
