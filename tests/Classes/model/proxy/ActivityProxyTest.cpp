/*
 * Checks how the activity proxy joins activity templates with the player's records and what
 * follows from the pair: whether an activity is in its time, shown, completed, gained or
 * claimable. Templates and records come in separate replies and meet by template id, so tests
 * deliver both and move `now` where time matters. Updates are seen through watchers, notices and
 * view lines, and the claiming test reads its request from a peer. The last test covers the
 * general activity and the share records, which arrive by other ways.
 */
#include "model/proxy/ActivityProxy.h"

#include "ActivityFixture.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "pb/messageId.pb.h"

namespace {

using Strings = std::vector<std::string>;
using vela::test::localTime;

// The unit of begin and end depends on timeType: the tests pass clock seconds for COMMON, and
// minutes for DAILY, LOOP and OPEN_AREA. The default target of 0 lets a record complete without
// progress.
pb::ActivityDef activity(int id, pb::ActivityType type, pb::ActivityTimeType timeType, int64_t begin, int64_t end,
                         int target = 0)
{
    pb::ActivityDef def;
    def.set_templateid(id);
    def.set_name("a");
    def.set_icores("i");
    def.set_type(type);
    def.set_timetype(timeType);
    def.set_begintime(begin);
    def.set_endtime(end);
    def.set_targetvalue(target);
    pb::PrizeDef* prize = def.mutable_prize();
    prize->set_prizeexp(5);
    prize->set_prizegold(0);
    prize->set_prizemoney(3);
    prize->set_prizevoucher(0);
    prize->set_prizeactionpoint(0);
    // Goods 99 is there to show that an unknown template is left out when the prize is shown.
    for (auto [templateId, count] : {std::pair{7, 2}, std::pair{99, 1}}) {  // 99: not in the goods table
        pb::PrizeDef::PrizeGoodsItem* goods = prize->add_prizegoodsitems();
        goods->set_templateid(templateId);
        goods->set_count(count);
        goods->set_gender(0);
    }
    return def;
}

// `created` is in clock seconds. It decides whether a daily record is from today and when a LOOP
// window starts.
pb::PlayerActivityDef record(int id, int value, bool gained, int64_t created)
{
    pb::PlayerActivityDef def;
    def.set_templateid(id);
    def.set_currentvalue(value);
    def.set_isgainprize(gained);
    def.set_createtime(created);
    return def;
}

class ActivityProxyTest : public vela::test::ActivityFixture {
protected:
    void SetUp() override
    {
        ActivityFixture::SetUp();
        proxy().init();
    }
    void deliverTemplates(std::initializer_list<pb::ActivityDef> activities)
    {
        pb::msg_getActivityListRes reply;
        for (const pb::ActivityDef& def : activities) {
            *reply.add_activitylist() = def;
        }
        vela::test::deliverReply(pb::GET_ACTIVITY_LIST, reply);
    }
    void deliverRecords(std::initializer_list<pb::PlayerActivityDef> records)
    {
        pb::msg_getPlayerActivityListRes reply;
        for (const pb::PlayerActivityDef& def : records) {
            *reply.add_activitylist() = def;
        }
        vela::test::deliverReply(pb::GET_PLAYER_ACTIVITY_LIST, reply);
    }
};

TEST_F(ActivityProxyTest, TemplatesAndRecordsMergeInPlace)
{
    deliverTemplates({activity(1, pb::ACTIVITY_TYPE_LEVEL, pb::ACTIVITY_TIME_TYPE_COMMON, 0, now + 60)});
    // Held across the second delivery to show that a template is updated in place: the address
    // stays valid and the new target of 9 is seen through it.
    const pb::ActivityDef* held = proxy().getActivityTemplate(1);
    pb::ActivityDef changed = activity(1, pb::ACTIVITY_TYPE_LEVEL, pb::ACTIVITY_TIME_TYPE_COMMON, 0, now + 60, 9);
    deliverTemplates({changed});
    EXPECT_EQ(proxy().getActivityTemplate(1), held);
    EXPECT_EQ(held->targetvalue(), 9);

    std::vector<int> updated;
    vela::test::Watcher watcher("ActivityProxyUpdate", [&](vela::VLObject* object) {
        auto* id = dynamic_cast<vela::VLInteger*>(object);
        // An object that is no boxed integer is noted as 0, so a wrong payload shows up in the
        // comparison.
        updated.push_back(id ? id->getValue() : 0);
    });
    // The first record for an id is stored silently; an update is posted when a record already
    // held is delivered again or pushed. That gives one entry for the value 4 and one for 6.
    deliverRecords({record(1, 0, false, now)});
    EXPECT_TRUE(updated.empty());
    deliverRecords({record(1, 4, false, now)});
    pb::msg_updatePlayerActivityRes pushed;
    pushed.set_templateid(1);
    pushed.set_currentvalue(6);
    vela::test::deliverReply(pb::UPDATE_PLAYER_ACTIVITY, pushed);
    pushed.set_templateid(77);  // not held: nothing
    vela::test::deliverReply(pb::UPDATE_PLAYER_ACTIVITY, pushed);
    EXPECT_EQ(updated, (std::vector<int>{1, 1}));
    EXPECT_EQ(proxy().getActivity(1)->currentvalue(), 6);

    for (int id : {pb::GET_ACTIVITY_LIST, pb::GET_PLAYER_ACTIVITY_LIST, pb::UPDATE_PLAYER_ACTIVITY}) {
        // Replies without a body leave the templates and records alone and post nothing.
        vela::test::deliverReply(id, nullptr);
    }
    EXPECT_EQ(updated.size(), 2u);
    EXPECT_EQ(proxy().getActivity(1)->currentvalue(), 6);
}

TEST_F(ActivityProxyTest, ADailyRecordOfAnotherDateIsClearedAndDropsAtTheDayChange)
{
    // 0 to 1439 are the minutes of a whole day, so the window is open at whatever time `now` has.
    deliverTemplates({activity(2, pb::ACTIVITY_TYPE_LOGIN, pb::ACTIVITY_TIME_TYPE_DAILY, 0, 1439),
                      activity(3, pb::ACTIVITY_TYPE_LOGIN, pb::ACTIVITY_TIME_TYPE_DAILY, 0, 1439)});
    // Yesterday, and the same day of the month one month earlier: both another date.
    deliverRecords({record(2, 5, true, localTime(2015, 3, 6, 20)), record(3, 5, true, localTime(2015, 2, 7, 20))});
    for (int id : {2, 3}) {
        const pb::PlayerActivityDef* held = proxy().getActivity(id);
        // The progress of 5 and the gained flag belonged to the other date, so both are wiped on
        // arrival. The activity does not count as completed even though the cleared 0 equals the
        // target of 0.
        EXPECT_EQ(held->currentvalue(), 0) << id;
        EXPECT_FALSE(held->isgainprize()) << id;
        EXPECT_FALSE(proxy().activityIsCompleted(proxy().getActivityTemplate(id))) << id;
        EXPECT_FALSE(proxy().activityIsGained(proxy().getActivityTemplate(id))) << id;
    }
    std::vector<int> removed;
    vela::test::Watcher watcher("ActivityProxyDailyReset", [&](vela::VLObject* object) {
        auto* ids = dynamic_cast<vela::VLArray*>(object);
        // A fatal assertion returns from this lambda alone, which is why the lambda returns
        // nothing.
        ASSERT_NE(ids, nullptr);
        for (unsigned i = 0; i < ids->count(); ++i) {
            removed.push_back(dynamic_cast<vela::VLInteger*>(ids->objectAtIndex(i))->getValue());
        }
    });
    // Gives activity 3 a record from today before the reset, so the reset drops just activity 2
    // and names it in the notice.
    deliverRecords({record(3, 1, false, now)});
    proxy().dailyReset();
    EXPECT_EQ(removed, std::vector<int>{2});
    EXPECT_EQ(proxy().getActivity(2), nullptr);
    EXPECT_NE(proxy().getActivity(3), nullptr);
}

TEST_F(ActivityProxyTest, TimeWindowsAndShowingRules)
{
    // Ten minutes before `now`, the base for the OPEN_AREA window.
    TimeData::getInstance()->m_zoneOpenTime = now - 600;
    const pb::ActivityDef loop = activity(4, pb::ACTIVITY_TYPE_LOGIN, pb::ACTIVITY_TIME_TYPE_LOOP, 0, 30);
    const pb::ActivityDef zone = activity(5, pb::ACTIVITY_TYPE_LOGIN, pb::ACTIVITY_TIME_TYPE_OPEN_AREA, 5, 10);
    const pb::ActivityDef noon = activity(200003, pb::ACTIVITY_TYPE_TIME, pb::ACTIVITY_TIME_TYPE_DAILY, 0, 0);
    const pb::ActivityDef night = activity(200004, pb::ACTIVITY_TYPE_TIME, pb::ACTIVITY_TIME_TYPE_DAILY, 0, 0);
    deliverTemplates({loop, zone, noon, night});
    EXPECT_FALSE(proxy().activityTimeIsValid(proxy().getActivityTemplate(4)));  // no record yet
    // Created now, so the LOOP window of activity 4 starts at this moment.
    deliverRecords({record(4, 0, false, now)});
    // `now` moves in the loops below, so the starting point is kept apart.
    const int32_t start = now;
    // LOOP counts whole minutes: 30 min 59 s is still minute 30 and valid, 31 min is past the end.
    // OPEN_AREA compares seconds, both ends included: 300 and 600 after opening are valid, 299 and
    // 601 are not.
    struct Case {
        int32_t at;
        int id;
        bool valid;
    } windows[] = {
        {start + 30 * 60 + 59, 4, true},
        {start + 31 * 60, 4, false},
        {start - 300, 5, true},
        {start - 301, 5, false},
        {start, 5, true},
        {start + 1, 5, false},
    };
    for (const Case& c : windows) {
        now = c.at;
        EXPECT_EQ(proxy().activityTimeIsValid(proxy().getActivityTemplate(c.id)), c.valid) << c.id << " " << c.at;
    }
    // Both templates have begin and end at 0, so these hours do not come from them. The rows sit
    // on the edges: 13:59 is the first activity's, 14:00 is nobody's, 14:01 is the second's, and
    // 0:00 and 19:00 show neither.
    struct Shown {
        int hour;
        int minute;
        bool noon;
        bool night;
    } shown[] = {{0, 0, false, false},
                 {13, 59, true, false},
                 {14, 0, false, false},
                 {14, 1, false, true},
                 {19, 0, false, false}};
    for (const Shown& s : shown) {
        now = localTime(2015, 3, 7, s.hour, s.minute);
        EXPECT_EQ(proxy().isActivityShow(proxy().getActivityTemplate(200003)), s.noon) << s.hour << ":" << s.minute;
        EXPECT_EQ(proxy().isActivityShow(proxy().getActivityTemplate(200004)), s.night) << s.hour << ":" << s.minute;
    }
    EXPECT_FALSE(proxy().isActivityShow(nullptr));
}

TEST_F(ActivityProxyTest, GainingPlaysThePrizeAndKeepsTheRecordClaimed)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    deliverTemplates({activity(6, pb::ACTIVITY_TYPE_LEVEL, pb::ACTIVITY_TIME_TYPE_COMMON, 0, now + 60)});
    proxy().sendGainActivityMsg(6);   // no record: not completed
    proxy().sendGainActivityMsg(60);  // not held
    deliverRecords({record(6, 0, false, now)});
    // The record's 0 reaches the target of 0, so of the three calls this one is sent.
    proxy().sendGainActivityMsg(6);
    EXPECT_EQ(peer.awaitLines("envelope", 1), Strings{"envelope 20019 1 body=0806"});

    vela::test::PostRecorder posts({"ActivityGainSucceed", "UpdateRemindFlagState"});
    // Three replies that must not count as a gain, among them a success that names no activity.
    // Together they raise one alert and post nothing.
    const std::pair<int, bool> refused[] = {{2, true}, {3, true}, {1, false}};
    for (auto [result, withId] : refused) {
        pb::msg_gainPlayerActivityRes reply;
        reply.set_result(static_cast<pb::msg_gainPlayerActivityRes::ResultType>(result));
        if (withId) {
            reply.set_templateid(6);
        }
        vela::test::deliverReply(pb::GAIN_PLAYER_ACTIVITY, reply);
    }
    EXPECT_EQ(takeEvents(), Strings{"alert BAG_FULL"});
    EXPECT_TRUE(posts.posts.empty());
    pb::msg_gainPlayerActivityRes gained;
    gained.set_result(pb::msg_gainPlayerActivityRes::SUCCEED);
    gained.set_templateid(6);
    vela::test::deliverReply(pb::GAIN_PLAYER_ACTIVITY, gained);
    // Gold is 0 and goods 99 has no template, so neither appears.
    EXPECT_EQ(takeEvents(), Strings{"drop expx5 moneyx3 goods:g7x2"});
    EXPECT_EQ(posts.names(), (Strings{"ActivityGainSucceed", "UpdateRemindFlagState"}));
    // The record is kept after the claim, as its gained flag is what stops the activity from being
    // offered again.
    ASSERT_NE(proxy().getActivity(6), nullptr);
    EXPECT_TRUE(proxy().activityIsGained(proxy().getActivityTemplate(6)));
    EXPECT_FALSE(proxy().isActivityCanGain(proxy().getActivityTemplate(6))) << "claimed: not offered again";
    NetConnection::getInstance()->close();
}

TEST_F(ActivityProxyTest, TheGeneralActivityAndShareRecords)
{
    // The first part is claimable from 3000 on, the second from 100 on, but the second counts only
    // once the first is gained: 2999 with 100 is refused, while a gained first part with 100 is
    // accepted.
    const struct {
        int first;
        bool firstGained;
        int second;
        bool claimable;
    } cases[] = {{3000, false, 100, true},
                 {2999, false, 100, false},
                 {0, true, 100, true},
                 {0, true, 99, false},
                 {-1, false, 0, true}};  // progress compares unsigned
    for (const auto& c : cases) {
        pb::msg_generalActivityRes reply;
        reply.set_generaltemplateid(5);
        reply.set_opentime(1);
        reply.set_activity1value(c.first);
        reply.set_activity1isgain(c.firstGained);
        reply.set_activity2value(c.second);
        reply.set_activity2isgain(false);
        // Each reply overwrites the values of the one before, so the cases do not depend on each
        // other.
        vela::test::deliverReply(pb::GENERAL_ACTIVITY, reply);
        EXPECT_EQ(proxy().isCanGainGeneralActivity(), c.claimable) << c.first << " " << c.second;
    }
    EXPECT_TRUE(proxy().isShowGeneralActivity());
    pb::msg_gainGeneralActivityPrizeRes prize;
    prize.set_res(pb::msg_gainGeneralActivityPrizeRes::OK);
    // Id 2 names the second part, whose gained flag the daily reset then takes back.
    prize.set_activityid(2);
    vela::test::deliverReply(pb::GAIN_GENERAL_ACTIVITY_PRIZE, prize);
    EXPECT_TRUE(proxy().m_generalActivity2IsGain);
    proxy().dailyReset();
    EXPECT_FALSE(proxy().m_generalActivity2IsGain);
    EXPECT_EQ(proxy().m_generalActivity2Value, 0);

    pb::CharacterShareDef share;
    share.set_shareplatform(1);
    share.set_sharecount(1);
    share.set_lastsharetime(1);
    proxy().addShareRecord(&share);
    // The same platform again with a higher count: the record is replaced, not added, so one
    // record with count 2 remains. The null call changes nothing.
    share.set_sharecount(2);
    proxy().addShareRecord(&share);
    proxy().addShareRecord(nullptr);
    ASSERT_EQ(proxy().shareRecords().size(), 1u);
    EXPECT_EQ(proxy().shareRecords()[0].sharecount(), 2);
}

}  // namespace
