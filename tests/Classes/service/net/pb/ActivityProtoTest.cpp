// Wire checks of the activity, task and sign-in schema files.
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/activity.pb.h"
#include "pb/signIn.pb.h"
#include "pb/task.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

// A complete PrizeDef: its five required amounts at 0 (10 bytes).
#define PRIZE_HEX "08 00 10 00 18 00 20 00 30 00"

// A task prize claim carries the choice only when one was made; a
// negative choice is a ten-byte varint.
TEST(ActivityProto, TaskPrizeClaimWritesChoiceOnlyWhenSet)
{
    pb::msg_gainTaskPrizeReq req;
    req.set_taskid("abc");
    EXPECT_EQ(toHex(req.SerializeAsString()), "0a 03 61 62 63");
    req.set_templateidifoptional(7);
    EXPECT_EQ(toHex(req.SerializeAsString()), "0a 03 61 62 63 10 07");
    req.set_templateidifoptional(-1);
    // The value is written as a 64-bit number: nine groups of seven set bits give the nine ff
    // bytes, and the one bit left gives 01.
    EXPECT_EQ(toHex(req.SerializeAsString()), "0a 03 61 62 63 10 ff ff ff ff ff ff ff ff ff 01");
}

// Repeated numbers arrive packed or one key per value and always go out
// one key per value.
TEST(ActivityProto, RepeatedNumbersAcceptBothForms)
{
    // The two byte strings stand for the same values; unpacked is also the expected output for
    // both.
    struct Forms {
        const char* type;
        const char* packed;
        const char* unpacked;
    };
    // Only the wire type in the key differs: 0a is field 1 with a length, 08 is field 1 as a
    // varint. For field 20 the keys take two bytes, a2 01 (162 = 20 * 8 + 2) and a0 01 (160 = 20 *
    // 8), and the values are 1001 and 8001. The sign-in row starts with 80 80 80 80 10, which is
    // 16 * 2^28 = 2^32, so a 32-bit field could not hold it.
    const Forms cases[] = {
        {"pb.msg_sevenDaysPrizeGainRecords", "0a 03 01 02 03", "08 01 08 02 08 03"},
        {"pb.msg_activityInfo", "a2 01 04 e9 07 c1 3e", "a0 01 e9 07 a0 01 c1 3e"},
        {"pb.msg_signInRecords", "0a 06 80 80 80 80 10 05", "08 80 80 80 80 10 08 05"},
    };
    for (const Forms& c : cases) {
        vela::test::expectWireCase({c.type, c.unpacked, true});
        // The generated pool knows a type only when its schema code is linked in and registered,
        // so a misspelled or unlinked name ends the test here instead of crashing on the next
        // call.
        const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(c.type);
        ASSERT_NE(descriptor, nullptr) << c.type;
        // New() hands the caller a heap object, which the unique_ptr frees on each turn of the
        // loop.
        std::unique_ptr<google::protobuf::Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
        ASSERT_TRUE(message->ParseFromString(fromHex(c.packed))) << c.type;
        EXPECT_EQ(toHex(message->SerializeAsString()), c.unpacked) << c.type;
    }
}

// The task conditions have gaps: 10, 13 to 50 and 52 are not values.
TEST(ActivityProto, TaskConditionNumbersHaveGaps)
{
    // The loop runs one number past both ends, 0 and 67, so a value added right next to the range
    // is noticed as well as one added in a gap.
    for (int v = 0; v <= 67; ++v) {
        const bool declared = (v >= 1 && v <= 9) || v == 11 || v == 12 || v == 51 || (v >= 53 && v <= 66);
        EXPECT_EQ(pb::TaskAccomplishCondition_IsValid(v), declared) << v;
    }
}

TEST(ActivityProto, EnumRanges)
{
    // A row holds a generated IsValid function with the lowest and highest number of its enum.
    // That fits enums without gaps; the task conditions need their own loop above.
    vela::test::expectEnumRanges({
        {pb::ActivityType_IsValid, 1, 17},
        {pb::ActivityTimeType_IsValid, 1, 5},
        {pb::ActivityTypeId_IsValid, 0, 3},
        {pb::PrizeMailIds_IsValid, 1001, 1003},
        {pb::msg_gainPlayerActivityRes_ResultType_IsValid, 1, 3},
        {pb::msg_gainMailPrizeRes_ResultType_IsValid, 1, 3},
        {pb::msg_exchangeCDKeyRes_ResultType_IsValid, 1, 5},
        {pb::msg_gainSevenDaysPrizeRes_ResCode_IsValid, 1, 3},
        {pb::msg_gainGeneralActivityPrizeRes_ResCode_IsValid, 1, 2},
        {pb::msg_gainActivityPrizeRes_ResCode_IsValid, 1, 2},
        {pb::TaskQuality_IsValid, 1, 4},
        {pb::TaskType_IsValid, 1, 4},
        {pb::msg_gainTaskPrizeRes_ResultType_IsValid, 1, 3},
        {pb::msg_vipQuickAccomplishTaskRes_ResultType_IsValid, 1, 3},
        {pb::msg_GainDailyTaskPrizeReq_DailyTaskType_IsValid, 1, 1},
        {pb::msg_GainDailyTaskPrizeRes_ResultType_IsValid, 1, 4},
        {pb::msg_GainDisposableTaskPrizeReq_DisposableTaskPrizeID_IsValid, 10001, 10003},
        {pb::msg_GainDisposableTaskPrizeRes_ResultType_IsValid, 1, 4},
        {pb::msg_gainSignInPrizeRes_ResCode_IsValid, 1, 3},
    });
    // The activity ids are not in number order: 13001 to 13006 stand
    // before 9001, and 10000 is the last.
    const auto* ids = pb::ActivityId_descriptor();
    // value(i) counts in declaration order, not by number. Indexes 32 to 37 hold 13001 to 13006,
    // so 9001 follows at 38, and 45 is the last of 46 entries. Adding or moving an id changes the
    // count or these indexes, and they must be updated together.
    ASSERT_EQ(ids->value_count(), 46);
    EXPECT_EQ(ids->value(32)->number(), 13001);
    EXPECT_EQ(ids->value(38)->number(), 9001);
    EXPECT_EQ(ids->value(45)->number(), pb::LIU_LIANG_PRIZE);
    // The line before would still hold if the enum entry were renumbered, since both sides would
    // change; this one fixes the number itself.
    EXPECT_EQ(pb::LIU_LIANG_PRIZE, 10000);
}

// The fixture has no state; it exists to give the three tables below one parameter type and one
// shared test body.
class ActivityWire : public testing::TestWithParam<WireCase> {};

TEST_P(ActivityWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

// A row is a type name, a body in hex and whether it must parse. PRIZE_HEX is joined in as literal
// text, so the lengths around it are fixed by hand: 4a 0a announces its 10 bytes, and the outer 0a
// 20 counts 32 bytes in all. A longer prize means changing both. In the two refused ActivityDef
// rows, 20 12 is type 18, one past 17, and 28 06 is time type 6, one past 5. The refused mail row
// spells out an 8-byte prize that lacks its last amount, 30 00.
INSTANTIATE_TEST_SUITE_P(
    Activity, ActivityWire,
    testing::Values(
        WireCase{"pb.msg_getActivityListRes", "", true},
        // 64-bit begin time, type 17 and the nested prize.
        WireCase{"pb.msg_getActivityListRes",
                 "0a 20 08 01 12 00 1a 00 20 11 28 05 30 80 80 80 80 10 38 00 40 00 4a 0a " PRIZE_HEX, true},
        WireCase{"pb.ActivityDef", "08 01 12 00 1a 00 20 12 28 05 30 00 38 00 40 00 4a 0a " PRIZE_HEX, false},
        WireCase{"pb.ActivityDef", "08 01 12 00 1a 00 20 01 28 06 30 00 38 00 40 00 4a 0a " PRIZE_HEX, false},
        // A goods entry without gender makes its prize incomplete.
        WireCase{"pb.PrizeDef", "08 00 10 00 18 00 20 00 2a 06 08 01 10 01 18 00 30 00", true},
        WireCase{"pb.PrizeDef", "08 00 10 00 18 00 20 00 2a 04 08 01 10 01 30 00", false},
        WireCase{"pb.msg_getPlayerActivityListRes", "0a 08 08 01 10 00 18 00 20 00", true},
        WireCase{"pb.msg_getPlayerActivityListRes", "0a 06 08 01 10 00 18 00", false},
        // currentValue is number 3; under number 2 it is unknown and 3 is missing.
        WireCase{"pb.msg_updatePlayerActivityRes", "08 05 18 07", true},
        WireCase{"pb.msg_updatePlayerActivityRes", "08 05 10 07", false},
        WireCase{"pb.msg_gainPlayerActivityRes", "08 01 10 05", true},
        WireCase{"pb.msg_gainPlayerActivityRes", "08 04", false},
        WireCase{"pb.msg_getPrizeMailListRes",
                 "0a 1d 0a 00 12 00 1a 00 22 00 2a 0a " PRIZE_HEX " 30 00 38 00 40 00 48 ea 07", true},
        WireCase{"pb.msg_getPrizeMailListRes",
                 "0a 18 0a 00 12 00 1a 00 22 00 2a 08 08 00 10 00 18 00 20 00 30 00 38 00 40 00", false},
        WireCase{"pb.msg_readPrizeMailReq", "0a 01 61", true}, WireCase{"pb.msg_gainMailPrizeRes", "08 03", true},
        WireCase{"pb.msg_gainMailPrizeRes", "08 04", false}, WireCase{"pb.msg_exchangeCDKeyReq", "0a 00", true},
        WireCase{"pb.msg_exchangeCDKeyReq", "", false}, WireCase{"pb.msg_exchangeCDKeyRes", "08 05", true},
        WireCase{"pb.msg_exchangeCDKeyRes", "08 06", false}, WireCase{"pb.msg_gainMonthCardVipPrize", "08 01", true},
        WireCase{"pb.msg_gainMonthCardVipPrize", "", false},
        WireCase{"pb.msg_openMonthCardVipRes", "08 00 10 1e", true},
        WireCase{"pb.msg_openMonthCardVipRes", "10 1e", false},
        WireCase{"pb.msg_gainSevenDaysPrizeRes", "08 04", false},
        WireCase{"pb.msg_sevenDaysPrizeGainRecords", "", true},
        WireCase{"pb.msg_generalActivityRes", "08 00 10 00 18 00 20 00 28 00 30 00", true},
        WireCase{"pb.msg_generalActivityRes", "08 00 10 00 18 00 20 00 28 00", false},
        WireCase{"pb.msg_gainGeneralActivityPrizeRes", "08 01 10 03", true},
        WireCase{"pb.msg_gainGeneralActivityPrizeRes", "08 01", false}, WireCase{"pb.msg_activityInfo", "", true},
        WireCase{"pb.msg_activityInfo", "08 02 a8 01 01 e0 01 01 e8 01 00", true},
        WireCase{"pb.msg_gainActivityPrizeReq", "08 90 4e 10 05 1a 01 31", true},
        WireCase{"pb.msg_gainActivityPrizeRes", "08 01", true},
        WireCase{"pb.msg_gainActivityPrizeRes", "08 03", false}));

// The refused task drops its seventh field, 3a 00, and its length falls from 0e to 0c. In the
// prize reply, 12 00 is an empty but present string or message, which is enough: 08 01 alone fails
// for want of it, while 08 04 12 00 fails because the result ends at 3. The disposable ids are 92
// 4e = 18 + 78 * 128 = 10002, which is declared, and 94 4e = 10004, which is past 10003. The log
// time 80 80 80 80 08 is 2^31, one more than a signed 32-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    Task, ActivityWire,
    testing::Values(WireCase{"pb.msg_characterTask", "", true},
                    WireCase{"pb.msg_characterTask", "0a 0e 0a 00 10 01 18 00 20 00 28 00 30 00 3a 00", true},
                    WireCase{"pb.msg_characterTask", "0a 0c 0a 00 10 01 18 00 20 00 28 00 30 00", false},
                    WireCase{"pb.msg_gainTaskPrizeRes", "08 03 12 00", true},
                    WireCase{"pb.msg_gainTaskPrizeRes", "08 04 12 00", false},
                    WireCase{"pb.msg_gainTaskPrizeRes", "08 01", false},
                    WireCase{"pb.msg_accomplishTask", "0a 01 74", true},
                    WireCase{"pb.msg_vipQuickAccomplishTaskTimes", "", true},
                    WireCase{"pb.msg_vipQuickAccomplishTaskTimes", "0a 06 08 03 10 05 18 01", true},
                    WireCase{"pb.msg_vipQuickAccomplishTaskTimes", "0a 00", false},
                    WireCase{"pb.msg_getVipQuickAccomplishTaskTimesLog", "08 80 80 80 80 08", true},
                    WireCase{"pb.msg_GainDisposableTaskPrizeReq", "08 92 4e", true},
                    WireCase{"pb.msg_GainDisposableTaskPrizeReq", "08 94 4e", false},
                    WireCase{"pb.msg_GainDailyTaskPrizeReq", "08 01", true},
                    WireCase{"pb.msg_GainDailyTaskPrizeRes", "08 04", true}));

// The configs nest three deep: 0a 0c wraps 12 bytes, 12 08 wraps 8 and 1a 06 wraps 6. Leaving out
// the innermost 18 00 shortens every length by 2, to 0a, 06 and 04, so the body is still well
// formed and fails only because a required field deep inside is missing. An empty configs body is
// complete, but an empty entry, 0a 00, is not.
INSTANTIATE_TEST_SUITE_P(
    SignIn, ActivityWire,
    testing::Values(WireCase{"pb.msg_signInConfigs", "", true},
                    WireCase{"pb.msg_signInConfigs", "0a 0c 08 01 12 08 1a 06 08 01 10 01 18 00", true},
                    WireCase{"pb.msg_signInConfigs", "0a 0a 08 01 12 06 1a 04 08 01 10 01", false},
                    WireCase{"pb.msg_signInConfigs", "0a 00", false}, WireCase{"pb.msg_signInRecords", "", true},
                    WireCase{"pb.msg_gainSignInPrizeRes", "08 01 10 80 80 80 80 10 18 03", true},
                    WireCase{"pb.msg_gainSignInPrizeRes", "08 04", false},
                    WireCase{"pb.msg_gainSignInPrizeRes", "", false},
                    WireCase{"pb.msg_gainSignInPrizeRecords", "08 00 10 00", true},
                    WireCase{"pb.msg_gainSignInPrizeRecords", "", false}));
