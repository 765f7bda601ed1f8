// Wire checks of the social schema files: friends and chat, and gifts.
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/gift.pb.h"
#include "pb/im.pb.h"

#include <gtest/gtest.h>

using vela::test::toHex;
using vela::test::WireCase;

// A complete ImPlayerInfo: empty id and name, BOY, level 0 (8 bytes).
#define PLAYER_INFO_HEX "0a 00 12 00 18 01 20 00"

// A private line as the client sends it: channel, sender, receiver and
// the "0|" kind prefix, with the receiver's name after the text.
TEST(ImProto, PrivateChatLineWritesItsFieldsInNumberOrder)
{
    pb::msg_chatMsg line;
    line.set_type(pb::CHAT);
    line.set_content("0|hi");
    line.set_srccharid("a");
    line.set_srccharname("b");
    line.set_dstcharid("c");
    line.set_tocharname("d");
    EXPECT_EQ(toHex(line.SerializeAsString()), "08 03 12 01 61 1a 01 62 3a 01 63 42 04 30 7c 68 69 52 01 64");
}

TEST(ImProto, EnumRanges)
{
    vela::test::expectEnumRanges({
        {pb::ChatType_IsValid, 0, 3},
        {pb::msg_processAddFriendRequestsRes_ResCode_IsValid, 1, 3},
        {pb::msg_delFriendRes_ResCode_IsValid, 1, 2},
        {pb::msg_sendGiftRes_ResCode_IsValid, 1, 3},
        {pb::msg_gainGiftRes_ResCode_IsValid, 1, 2},
    });
}

class ImWire : public testing::TestWithParam<WireCase> {};

TEST_P(ImWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Im, ImWire,
    testing::Values(
        WireCase{"pb.msg_friendList", "", true}, WireCase{"pb.msg_friendList", "0a 08 " PLAYER_INFO_HEX, true},
        // One friend without level, or with gender 3, fails the whole list.
        WireCase{"pb.msg_friendList", "0a 06 0a 00 12 00 18 01", false},
        WireCase{"pb.msg_friendList", "0a 08 0a 00 12 00 18 03 20 00", false},
        // Optional fields up to 11: a 64-bit gift time and the worn fashion.
        WireCase{"pb.ImPlayerInfo", PLAYER_INFO_HEX " 28 01 30 05 3a 01 73 40 80 80 80 80 10 4a 00 50 02 58 07", true},
        WireCase{"pb.msg_addFriendRequests", "0a 08 " PLAYER_INFO_HEX, true},
        WireCase{"pb.msg_searchPlayerReq", "10 0c", true}, WireCase{"pb.msg_searchPlayerRes", "", true},
        WireCase{"pb.msg_searchPlayerRes", "0a 00", false},
        WireCase{"pb.msg_processAddFriendRequestsReq", "08 00 10 01", true},
        WireCase{"pb.msg_processAddFriendRequestsReq", "08 01", false},
        WireCase{"pb.msg_processAddFriendRequestsRes", "08 01 10 01 1a 01 61", true},
        WireCase{"pb.msg_processAddFriendRequestsRes", "08 04", false},
        WireCase{"pb.msg_delFriendRes", "08 01 12 01 61", true}, WireCase{"pb.msg_delFriendRes", "08 03", false},
        WireCase{"pb.msg_chatMsg", "08 00", true}, WireCase{"pb.msg_chatMsg", "08 04", false},
        WireCase{"pb.msg_chatMsg", "", false}, WireCase{"pb.msg_chatMsg", "08 02 20 01 28 03 30 64 4a 01 74", true},
        WireCase{"pb.msg_updateOnlineStatus", "0a 04 0a 00 10 01", true},
        WireCase{"pb.msg_updateOnlineStatus", "0a 02 0a 00", false}, WireCase{"pb.msg_updatePlayerInfo", "", true},
        WireCase{"pb.msg_friendGreeting", "0a 01 61 10 80 80 80 80 10", true},
        WireCase{"pb.msg_friendGreetingLogs", "0a 05 0a 01 61 10 05", true},
        WireCase{"pb.msg_friendGreetingLogs", "0a 02 10 05", false}, WireCase{"pb.msg_gainGreeting", "", false},
        WireCase{"pb.msg_getRecommendFriends", "", true},
        WireCase{"pb.msg_getRecommendFriends", "0a 06 0a 00 12 00 18 01", false}));

INSTANTIATE_TEST_SUITE_P(
    Gift, ImWire,
    testing::Values(WireCase{"pb.msg_sendGiftReq", "0a 01 61 10 02", true},
                    WireCase{"pb.msg_sendGiftReq", "0a 01 61", false}, WireCase{"pb.msg_sendGiftRes", "08 03", true},
                    WireCase{"pb.msg_sendGiftRes", "08 04", false}, WireCase{"pb.msg_sendGiftLogs", "", true},
                    WireCase{"pb.msg_sendGiftLogs", "0a 0e 0a 00 12 00 18 02 20 80 80 80 80 10 28 01", true},
                    WireCase{"pb.msg_sendGiftLogs", "0a 06 0a 00 12 00 18 02", false},
                    WireCase{"pb.msg_gainGiftReq", "", false},
                    // fromCharId is number 3; a string under the unused 2 is kept as unknown.
                    WireCase{"pb.msg_gainGiftRes", "08 01 1a 01 61", true},
                    WireCase{"pb.msg_gainGiftRes", "08 01 12 01 61", true},
                    WireCase{"pb.msg_gainGiftRes", "08 03", false}));
