/*
 * Hands server replies for the sign-in messages to the proxy and checks what comes of them in the
 * sign-in data, the character record, the posted notifications and the recorded view events. The
 * fixture drops the proxy and its data around each test, so no prize row, record or checked day
 * carries over. Within a test the replies build on each other, and takeEvents() between them
 * limits each expectation to the events since the call before. The last test looks the other way,
 * at the request as a peer receives it.
 */
#include "model/proxy/SignInProxy.h"

#include "ActivityFixture.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "model/data/SignInData.h"
#include "pb/messageId.pb.h"
#include "pb/signIn.pb.h"

namespace {

using Strings = std::vector<std::string>;

class SignInProxyTest : public vela::test::ActivityFixture {
protected:
    void SetUp() override
    {
        ActivityFixture::SetUp();
        SignInProxy::destroyInstance();
        SignInData::destroyInstance();
        // The tests deliver replies by message id without naming the proxy, so it has to exist
        // before the first one.
        SignInProxy::getInstance();
        loadKeysAsTexts(files, {"BAG_FULL", "PRIZE_GAINED_FAILED", "PRIZE_GAINED_SUCCEED"});
        // Two rows share month 3 and position 3, with different prizes, so a test can tell which
        // of them was taken. Position 4 exists under month 4 alone, which makes a count of 4 in
        // March a miss.
        files.ship("dbc/sign_in_prize.json", R"({"Items": [
            {"Month": 3, "Pos": 3, "Gold": 5, "TemplateId": 7, "Count": 2}, {"Month": 3, "Pos": 3, "Money": 9},
            {"Month": 4, "Pos": 4, "Money": 1}]})");
        SignInData::getInstance()->parseJsonData("dbc/");
    }
    void TearDown() override
    {
        SignInProxy::destroyInstance();
        SignInData::destroyInstance();
        ActivityFixture::TearDown();
    }
    // The codes used with this helper are 1 for success, 2 for failure and 3 for a full bag. The
    // sign-in time is the fixture's now, so a successful gain counts as today's.
    void deliverGain(int res, int total)
    {
        pb::msg_gainSignInPrizeRes reply;
        reply.set_res(static_cast<pb::msg_gainSignInPrizeRes::ResCode>(res));
        reply.set_signintime(now);
        reply.set_totalsignintimes(total);
        vela::test::deliverReply(pb::GAIN_SIGN_IN_PRIZE, reply);
    }
};

TEST_F(SignInProxyTest, AGainUpdatesTheCharacterAndDropsTheMonthsFirstRowOfTheCount)
{
    vela::test::PostRecorder posts({"REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"});
    // Both refusals carry a time and a count like a success does, yet they may neither post nor
    // mark the day as checked.
    deliverGain(3, 3);
    deliverGain(2, 3);
    EXPECT_EQ(takeEvents(), (Strings{"alert BAG_FULL", "alert PRIZE_GAINED_FAILED"}));
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_FALSE(SignInData::getInstance()->isTodayChecked());

    // Count 3 in March finds the first row: Gold 5 gives "goldx5", TemplateId 7 with Count 2 gives
    // "goods:g7x2". The Money 9 of the second row must not show up.
    deliverGain(1, 3);
    EXPECT_EQ(takeEvents(), (Strings{"alert PRIZE_GAINED_SUCCEED", "drop goldx5 goods:g7x2"}));
    EXPECT_TRUE(SignInData::getInstance()->isTodayChecked());
    EXPECT_TRUE(SignInData::getInstance()->isTodayPrizeGained());
    EXPECT_EQ(character().totalsignintimes(), 3);
    deliverGain(1, 4);  // no March row of count 4: the effect plays empty
    EXPECT_EQ(takeEvents(), (Strings{"alert PRIZE_GAINED_SUCCEED", "drop"}));
    EXPECT_EQ(posts.posts.size(), 2u);
    vela::test::deliverReply(pb::GAIN_SIGN_IN_PRIZE, nullptr);
    EXPECT_EQ(takeEvents(), Strings{});

    // An OK without its time and count keeps those the character held, and
    // drops no prize: the kept count 3 names the one gained before.
    deliverGain(1, 3);
    takeEvents();
    pb::msg_gainSignInPrizeRes bare;
    bare.set_res(pb::msg_gainSignInPrizeRes::OK);
    vela::test::deliverReply(pb::GAIN_SIGN_IN_PRIZE, bare);
    EXPECT_EQ(takeEvents(), Strings{"alert PRIZE_GAINED_SUCCEED"});
    EXPECT_EQ(character().totalsignintimes(), 3);
    EXPECT_EQ(character().lastsignintime(), now);
}

TEST_F(SignInProxyTest, ConfigurationsRecordsAndTheDaysPrizeState)
{
    vela::test::PostRecorder posts({"REFRESH_SIGN_IN_RECORD", "REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"});
    pb::msg_signInConfigs configs;
    configs.add_configs()->set_signincontinuousdays(1);
    vela::test::deliverReply(pb::SIGN_IN_CONFIGS, configs);
    // Day 1 comes back with a prize it lacked before. Size 2 together with gold 7 shows that the
    // entry was replaced, neither appended again nor left as it was.
    configs.mutable_configs(0)->mutable_prize()->set_prizegold(7);
    configs.add_configs()->set_signincontinuousdays(2);
    vela::test::deliverReply(pb::SIGN_IN_CONFIGS, configs);  // a re-login's list: day 1 again, and day 2
    ASSERT_EQ(SignInData::getInstance()->signInConfigs().size(), 2u);
    EXPECT_EQ(SignInData::getInstance()->signInConfigs()[0].prize().prizegold(), 7);

    pb::msg_signInRecords records;
    records.add_signinrecords(5);
    records.add_signinrecords(6);
    vela::test::deliverReply(pb::SIGN_IN_RECORDS, records);
    // A reply without a body keeps the records 5 and 6 but still takes the blocking view down,
    // hence two "unblock" events for two replies.
    vela::test::deliverReply(pb::SIGN_IN_RECORDS, nullptr);
    EXPECT_EQ(SignInData::getInstance()->signInRecords(), (std::vector<long long>{5, 6}));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));

    pb::msg_gainSignInPrizeRecords state;
    state.set_signindays(2);
    state.set_isgained(true);
    vela::test::deliverReply(pb::GAIN_SIGN_IN_PRIZE_RECORD, state);
    EXPECT_TRUE(SignInData::getInstance()->isTodayPrizeGained());
    // One record notification for two record replies: the one without a body posts nothing.
    EXPECT_EQ(posts.names(), (Strings{"REFRESH_SIGN_IN_RECORD", "REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"}));
}

TEST_F(SignInProxyTest, TheClaimTravelsWithoutBody)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    SignInProxy::getInstance()->sendBatchRequest();
    SignInProxy::getInstance()->sendGainSignInPrizeReq();
    // The claim arrives with sequence number 1, so the batch request before it put nothing on the
    // wire.
    EXPECT_EQ(peer.awaitLines("envelope", 1), Strings{"envelope 20037 1 body="});
    EXPECT_EQ(takeEvents(), Strings{});
    // The connection is a singleton that outlasts the test, so it is closed while the peer is
    // still in scope.
    NetConnection::getInstance()->close();
}

}  // namespace
