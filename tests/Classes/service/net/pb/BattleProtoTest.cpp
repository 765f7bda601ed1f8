#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/battle.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

TEST(BattleProto, FreshStartRequestReadsStoryAndWritesOnlyWhatIsSet)
{
    pb::msg_StartBattleReq req;
    EXPECT_EQ(req.battlemode(), pb::STORY);
    EXPECT_FALSE(req.has_battlemode());
    EXPECT_FALSE(req.IsInitialized());

    req.set_battlemode(pb::ROBOT_SPORTS);
    EXPECT_EQ(toHex(req.SerializeAsString()), "08 03");
}

// A value outside the enum is kept as an unknown varint and written back,
// while the required field counts as missing.
TEST(BattleProto, UndeclaredResultValueIsKeptAsUnknownField)
{
    pb::msg_StartBattleRes res;
    ASSERT_TRUE(res.ParsePartialFromString(fromHex("08 05")));
    EXPECT_FALSE(res.has_result());
    EXPECT_EQ(res.result(), pb::msg_StartBattleRes::SUCCEED);
    ASSERT_EQ(res.unknown_fields().field_count(), 1);
    EXPECT_EQ(res.unknown_fields().field(0).number(), 1);
    EXPECT_EQ(res.unknown_fields().field(0).varint(), 5u);
    EXPECT_EQ(toHex(res.SerializePartialAsString()), "08 05");

    EXPECT_FALSE(pb::msg_StartBattleRes().ParseFromString(fromHex("08 05")));
}

// generals (27) is declared after 28 and 29 but goes out in number order.
TEST(BattleProto, ResultWritesGeneralsBetweenRankAndArenaExperience)
{
    pb::PlayerBattleResult result;
    result.set_cursportsrank(1);
    result.set_ranksportsexp(2);
    result.add_generals();
    EXPECT_EQ(toHex(result.SerializePartialAsString()), "d0 01 01 da 01 00 e0 01 02");
}

TEST(BattleProto, EnumRanges)
{
    vela::test::expectEnumRanges({
        {pb::BattleMode_IsValid, 1, 9},
        {pb::PlayerBattleResultType_IsValid, 0, 5},
        {pb::BattlePlayerLeaveReason_IsValid, 0, 3},
        {pb::msg_StartBattleRes_ResultType_IsValid, 0, 1},
        {pb::msg_StartBattlefieldRaidsRes_ResultType_IsValid, 0, 2},
    });
    // The lottery result has gaps: 2, 3, 5 and 6 are not values.
    for (int v = 0; v <= 8; ++v) {
        const bool declared = v == 0 || v == 1 || v == 4 || v == 7;
        EXPECT_EQ(pb::msg_SelectGameAwardRes_ResultType_IsValid(v), declared) << v;
    }
}

class BattleWire : public testing::TestWithParam<WireCase> {};

TEST_P(BattleWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Bodies, BattleWire,
                         testing::Values(WireCase{"pb.msg_StartBattleRes", "08 00 10 07", true},
                                         WireCase{"pb.msg_StartBattleRes", "10 07", false},
                                         // A leave reason outside the enum makes the broadcast unparseable.
                                         WireCase{"pb.msg_BattlePlayerLeaveBro", "0a 01 61 10 03", true},
                                         WireCase{"pb.msg_BattlePlayerLeaveBro", "0a 01 61 10 09", false},
                                         WireCase{"pb.msg_GameLotteryEndBro", "", true},
                                         WireCase{"pb.msg_SelectGameAwardBro", "08 02", false},
                                         WireCase{"pb.msg_SelectGameAwardBro", "08 02 12 00", true},
                                         // A tower prize without its section fails the whole reply.
                                         WireCase{"pb.msg_StartTowerBattlefieldRaidsRes", "08 00 12 02 08 03", true},
                                         WireCase{"pb.msg_StartTowerBattlefieldRaidsRes", "08 00 12 02 12 00", false},
                                         // A tick package needs both counters, and each order its own required fields.
                                         WireCase{"pb.msg_BattlePlayerActBro", "08 01 10 02", true},
                                         WireCase{"pb.msg_BattlePlayerActBro", "08 01", false},
                                         WireCase{"pb.msg_BattlePlayerActBro", "08 01 10 02 52 02 0a 00", false}));
