// Wire checks of the matching, ranking and arena schema files.
#include "BattlePlayerBytes.h"
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/match.pb.h"
#include "pb/rank.pb.h"
#include "pb/rank_sports.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

TEST(MatchProto, EliteSearchCarriesTheGeneralsInSlotOrderUnpacked)
{
    pb::msg_matchPlayersReq online;
    online.set_mode(pb::ONLINE_MODE);
    EXPECT_EQ(toHex(online.SerializeAsString()), "08 02");

    pb::msg_matchPlayersReq elite;
    elite.set_mode(pb::ELITE_MATCH_MODE);
    // Adding appends, so the order of this loop is the order on the wire; nothing sorts the ids or
    // removes duplicates.
    for (int id : {11, 12, 13, 14}) {
        elite.add_elitematchselectgenerals(id);
    }
    // Mode 4 comes first as 08 04, then key 10, number 2 as a varint, is repeated before each id:
    // 0b, 0c, 0d and 0e are 11 to 14.
    EXPECT_EQ(toHex(elite.SerializeAsString()), "08 04 10 0b 10 0c 10 0d 10 0e");
}

// The week's generals are read packed as well and written one key each.
TEST(MatchProto, WeeklyGeneralsAcceptPackedLists)
{
    pb::msg_getThisWeekEliteMatchGeneralsRes res;
    // Key 0a with length 2 packs 5 and 6 into list number 1, and key 22 with length 1 packs 7 into
    // number 4. Numbers 2 and 3 do not occur, and an absent list simply stays empty.
    ASSERT_TRUE(res.ParseFromString(fromHex("0a 02 05 06 22 01 07")));
    ASSERT_EQ(res.quality5generals_size(), 2);
    EXPECT_EQ(res.quality2generals(0), 7);
    // Written back, the same lists use the varint keys 08 and 20, so the bytes differ from the
    // input although the content is equal. That is why packed input is checked here against its
    // own expected output.
    EXPECT_EQ(toHex(res.SerializeAsString()), "08 05 08 06 20 07");
}

TEST(MatchProto, EnumRanges)
{
    // Each row pairs a generated validity function with the lowest and highest number of its enum.
    // The bounds must agree with the wire cases below: the two sports shops differ by one value,
    // so 08 04 is valid for msg_buySportsShopItemRes, which ends at 4, and refused for
    // msg_buyRankSportsShopItemRes, which ends at 3.
    vela::test::expectEnumRanges({
        {pb::MatchMode_IsValid, 1, 4},
        {pb::msg_matchPlayersRes_ResCode_IsValid, 1, 2},
        {pb::msg_AcceptInviteMatchRes_ResCode_IsValid, 1, 2},
        {pb::msg_buyHonourShopItemRes_ResultType_IsValid, 0, 4},
        {pb::msg_buyRankSportsShopItemRes_ResultType_IsValid, 0, 3},
        {pb::msg_buySportsShopItemRes_ResultType_IsValid, 0, 4},
        {pb::msg_buyRankSportsTimesRes_ResCode_IsValid, 1, 4},
    });
    // The rankings have no list 3.
    for (int v = 0; v <= 6; ++v) {
        // The gap at 3 cannot be expressed as one lowest and highest pair, so each number is
        // tried, including the outer neighbours 0 and 6. The streamed value names the number that
        // failed.
        EXPECT_EQ(pb::RankType_IsValid(v), v == 1 || v == 2 || v == 4 || v == 5) << v;
    }
}

// An empty fixture, shared by the Match, Rank and RankSports lists; each list needs its own
// prefix, since the prefix tells the generated tests apart.
class MatchWire : public testing::TestWithParam<WireCase> {};

TEST_P(MatchWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

// Lengths nest here. The complete battle player takes 14 bytes (0e), and the matched player around
// it 2 + 2 + 14 + 2 + 2 = 22 (16 in hex). The nameless one takes 12 (0c) inside 2 + 2 + 12 = 16
// (10 in hex). If the shared battle player bytes change size, both the inner and the outer length
// must follow.
INSTANTIATE_TEST_SUITE_P(
    Match, MatchWire,
    testing::Values(
        // A matched player needs a complete battle player.
        WireCase{"pb.msg_matchPlayersRes", "08 01 12 16 08 00 12 0e " VL_BATTLE_PLAYER_HEX " 18 03 20 05 18 01 20 04",
                 true},
        WireCase{"pb.msg_matchPlayersRes", "08 01 12 02 08 00", false},
        WireCase{"pb.msg_matchPlayersRes", "08 01 12 10 08 00 12 0c " VL_BATTLE_PLAYER_NO_NAME_HEX, false},
        WireCase{"pb.msg_matchPlayersRes", "08 03", false}, WireCase{"pb.msg_matchPlayersRes", "08 02", true},
        WireCase{"pb.msg_getTrainingModeConfig", "08 00 10 00 18 00", true},
        WireCase{"pb.msg_getTrainingModeConfig", "08 00 10 00", false},
        WireCase{"pb.msg_inviteBattleReq", "0a 01 61", true},
        WireCase{"pb.msg_InviteMatchBro", "0a 00 12 00 18 00 20 00 28 01", true},
        WireCase{"pb.msg_InviteMatchBro", "0a 00 12 00 18 00", false},
        WireCase{"pb.msg_AcceptInviteMatchReq", "", false}, WireCase{"pb.msg_AcceptInviteMatchRes", "08 02", true},
        WireCase{"pb.msg_AcceptInviteMatchRes", "08 03", false},
        WireCase{"pb.msg_getThisWeekEliteMatchGeneralsRes", "", true}, WireCase{"pb.msg_honourShopItemsRes", "", true},
        WireCase{"pb.msg_honourShopItemsRes", "0a 08 08 01 10 02 18 03 20 04", true},
        WireCase{"pb.msg_honourShopItemsRes", "0a 06 08 01 10 02 18 03", false},
        WireCase{"pb.msg_buyHonourShopItemReq", "", false},
        // SUCCEED is written as a present 0.
        WireCase{"pb.msg_buyHonourShopItemRes", "08 00 10 03", true},
        WireCase{"pb.msg_buyHonourShopItemRes", "08 05", false}, WireCase{"pb.msg_updateHonourValueRes", "08 64", true},
        WireCase{"pb.msg_updateHonourValueRes", "", false}));

// The full player record runs through numbers 1 to 15, from key 08 to key 78, the last number that
// fits a one-byte key; the battle player is number 12, key 62. List type 3 fails the ranking list
// because RankType does not declare it.
INSTANTIATE_TEST_SUITE_P(
    Rank, MatchWire,
    testing::Values(
        WireCase{"pb.msg_getRankPlayerList", "", true}, WireCase{"pb.msg_getRankPlayerList", "0a 04 08 04 10 01", true},
        WireCase{"pb.msg_getRankPlayerList", "0a 04 08 03 10 01", false},
        WireCase{"pb.msg_getRankPlayerList", "0a 02 08 01", false},
        WireCase{"pb.RankPlayerDef",
                 "08 05 10 02 1a 01 61 22 01 62 2a 00 30 01 38 0a 40 03 48 09 50 08 5a 00 62 0e " VL_BATTLE_PLAYER_HEX
                 " 68 02 70 06 78 07",
                 true},
        WireCase{"pb.RankPlayerDef", "08 01 10 01 62 0c " VL_BATTLE_PLAYER_NO_NAME_HEX, false}));

// The time 80 80 80 80 10 is 16 * 2^28 = 2^32, the first value that no longer fits 32 bits. The
// stored record needs that time, while msg_rankSportsLog is complete with number 1 alone and fails
// without it.
INSTANTIATE_TEST_SUITE_P(
    RankSports, MatchWire,
    testing::Values(
        // The fight log file's content: a 64-bit time, and every field required.
        WireCase{"pb.RankSportsLogRecords", "", true},
        WireCase{"pb.RankSportsLogRecords", "0a 0c 0a 00 10 01 18 01 20 80 80 80 80 10", true},
        WireCase{"pb.RankSportsLogRecords", "0a 06 0a 00 10 01 18 01", false},
        WireCase{"pb.msg_buyRankSportsShopItemReq", "08 01 10 02", true},
        WireCase{"pb.msg_buyRankSportsShopItemReq", "08 01", false},
        WireCase{"pb.msg_buyRankSportsShopItemRes", "08 00", true},
        WireCase{"pb.msg_buyRankSportsShopItemRes", "08 04", false},
        WireCase{"pb.msg_buyRankSportsShopItemRes", "", false},
        WireCase{"pb.msg_sportsShopItemsRes", "0a 0a 08 01 10 02 18 03 20 04 28 01", true},
        WireCase{"pb.msg_sportsShopItemsRes", "0a 06 08 01 10 02 18 03", false},
        WireCase{"pb.msg_buySportsShopItemRes", "08 04 10 09", true},
        WireCase{"pb.msg_buySportsShopItemRes", "08 05", false}, WireCase{"pb.msg_rankSportsVSPlayers", "", true},
        WireCase{"pb.msg_rankSportsVSPlayers", "0a 04 08 04 10 07", true},
        WireCase{"pb.msg_rankSportsVSPlayers", "0a 02 08 04", false},
        WireCase{"pb.msg_rankSportsLog", "0a 01 61", true},
        WireCase{"pb.msg_rankSportsLog", "0a 00 10 05 18 80 80 80 80 10", true},
        WireCase{"pb.msg_rankSportsLog", "10 05", false}, WireCase{"pb.msg_buyRankSportsTimesReq", "", false},
        WireCase{"pb.msg_buyRankSportsTimesRes", "08 04 10 05", true},
        WireCase{"pb.msg_buyRankSportsTimesRes", "08 05", false}, WireCase{"pb.msg_getSelfSportsRankRes", "", true},
        WireCase{"pb.msg_getSelfSportsRankRes", "08 01", true}));
