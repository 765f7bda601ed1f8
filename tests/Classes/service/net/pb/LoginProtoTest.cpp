// Wire checks of the account schema files: login, recharge and VIP.
#include "WireBytes.h"

#include "pb/login.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

// A release-build verification sets every field but the client version,
// the session texts as present empty strings and both flags as 0.
TEST(LoginProto, VerificationWritesEverySetFieldInNumberOrder)
{
    // Calling a setter marks a field as present whatever the value, so the empty strings and the
    // false flags below still reach the wire as a key followed by 00. Keys go out by field number,
    // not by the order of the setters. A key is the number times 8 plus the wire type: the user
    // name, number 1 of type 2, gives 0a, and debugUser, number 5 of type 0, gives 28.
    pb::msg_verifyUser req;
    req.set_username("ch_7");
    req.set_debuguser(false);
    req.set_channel("ch");
    req.set_token("");
    req.set_kavrine_openid("");
    req.set_kavrine_pf("");
    req.set_kavrine_pfkey("");
    req.set_kavrine_platform("");
    req.set_kavrine_vbaccesstoken("");
    req.set_kavrine_vbpaytoken("");
    req.set_kavrine_yfaccesstoken("");
    req.set_kavrine_yfrefreshtoken("");
    req.set_reconnect(false);
    // From number 16 on a key needs two bytes, low seven bits first: 82 01 is 2 + 128 = 130,
    // number 16 as text, and the closing 98 01 is 152, number 19 as a varint. Leaving out one
    // setter would drop its key and change the result.
    EXPECT_EQ(toHex(req.SerializeAsString()),
              "0a 04 63 68 5f 37 28 00 32 02 63 68 3a 00 52 00 5a 00 62 00 6a 00 72 00 7a 00 "
              "82 01 00 8a 01 00 98 01 00");
}

TEST(LoginProto, LoginReplyCarriesServerTimeAsInt64)
{
    pb::msg_loginRes res;
    // The varint after key 30 adds up seven bits at a time: 0 + 94 * 2^7 + 32 * 2^14 + 75 * 2^21 +
    // 5 * 2^28 = 1500000000. The assertion ends the test on a failed parse, so the values below
    // are not read from a half-filled message.
    ASSERT_TRUE(res.ParseFromString(fromHex("08 01 30 80 de a0 cb 05")));
    EXPECT_EQ(res.code(), pb::msg_loginRes::OK);
    EXPECT_EQ(res.servertime(), 1500000000);
}

TEST(LoginProto, CreationRequestWritesGenderAndName)
{
    pb::msg_createCharacterReq girl;
    girl.set_gender(pb::GIRL);
    girl.set_charname("abc");
    EXPECT_EQ(toHex(girl.SerializeAsString()), "08 02 12 03 61 62 63");

    // Presence follows the setter call here too: the empty name is written as 12 00 instead of
    // being left out.
    pb::msg_createCharacterReq unnamed;
    unnamed.set_gender(pb::BOY);
    unnamed.set_charname("");
    EXPECT_EQ(toHex(unnamed.SerializeAsString()), "08 01 12 00");
}

// Skills arrive packed or one tag per element and always go out unpacked.
TEST(LoginProto, CharacterSkillsAcceptBothRepeatedForms)
{
    pb::CharDef packed;
    pb::CharDef unpacked;
    // Key fa 03 is 122 + 3 * 128 = 506, number 63 with type 2, so one length byte covers both
    // elements. The partial calls skip the check for required fields, which lets the test fill
    // nothing but the skills.
    ASSERT_TRUE(packed.ParsePartialFromString(fromHex("fa 03 02 07 08")));
    // Key f8 03 is 504, the same number 63 with type 0, repeated before each element.
    ASSERT_TRUE(unpacked.ParsePartialFromString(fromHex("f8 03 07 f8 03 08")));
    ASSERT_EQ(packed.skills_size(), 2);
    EXPECT_EQ(packed.skills(0), 7);
    EXPECT_EQ(packed.skills(1), 8);
    EXPECT_EQ(toHex(packed.SerializePartialAsString()), "f8 03 07 f8 03 08");
    EXPECT_EQ(toHex(unpacked.SerializePartialAsString()), "f8 03 07 f8 03 08");
}

TEST(LoginProto, PlayerInfoReachesCharacterThroughRenamedAccessor)
{
    pb::msg_playerInfo info;
    // The schema field is named char, a C++ keyword, so the generated accessors carry a trailing
    // underscore. The mutable accessor creates the nested record and marks it present, which is
    // what the has check below relies on.
    info.mutable_char_()->set_charid("c1");
    EXPECT_TRUE(info.has_char_());
    EXPECT_EQ(info.char_().charid(), "c1");
}

// The fixture holds no state; it only ties the parameter type to the test body that the Login,
// Recharge and Vip lists share. It sits in the global namespace, so another file linked into the
// same program must not define a different class under this name.
class AccountWire : public testing::TestWithParam<WireCase> {};

TEST_P(AccountWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

// In a nested record the byte after the key is its length and must change with the content. The
// login record grows from 04 to 06 when 1a 00 is added; a stale length would make the case fail
// for bad framing instead of a missing field. Result codes are tested at the edge of their enum:
// 08 05 passes and 08 06 does not, because an undeclared number leaves the required code unset.
INSTANTIATE_TEST_SUITE_P(
    Login, AccountWire,
    testing::Values(
        WireCase{"pb.msg_loginRes", "", false}, WireCase{"pb.msg_loginRes", "08 05", true},
        WireCase{"pb.msg_loginRes", "08 06", false},
        // An unnamed field number is kept and written after the known ones.
        WireCase{"pb.msg_loginRes", "08 01 3a 00 90 03 01", true},
        WireCase{"pb.msg_getPlayerThumbnailInfoReq", "", true}, WireCase{"pb.msg_gainCard", "", true},
        WireCase{"pb.msg_getPlayerDetailInfoReq", "0a 03 61 62 63", true},
        WireCase{"pb.msg_getPlayerDetailInfoReq", "0a 00", true},
        // A share record alone: the account and character records are missing.
        WireCase{"pb.msg_playerInfo", "1a 06 08 01 10 02 18 03", false},
        WireCase{"pb.msg_updateFortune", "08 0a 10 14 18 00", true},
        WireCase{"pb.msg_updateFortune", "08 0a 10 14 18 00 20 3c", true},
        WireCase{"pb.msg_updateFortune", "08 0a 10 14", false},
        WireCase{"pb.msg_updateCharLevel", "0a 00 10 05 18 1e 20 78", true},
        WireCase{"pb.msg_updateActionPower", "", false}, WireCase{"pb.msg_createCharacterRes", "08 04", true},
        WireCase{"pb.msg_createCharacterRes", "08 05", false}, WireCase{"pb.msg_getRandomNameReq", "08 00", true},
        WireCase{"pb.msg_upgradeCharacterStarLevelRes", "08 03", true},
        WireCase{"pb.msg_upgradeCharacterStarLevelRes", "08 04", false}, WireCase{"pb.msg_serverTime", "10 01", false},
        WireCase{"pb.msg_serverTime", "10 01 18 02", true}, WireCase{"pb.msg_loginRecords", "", true},
        WireCase{"pb.msg_loginRecords", "0a 04 08 01 12 00", false},
        WireCase{"pb.msg_loginRecords", "0a 06 08 01 12 00 1a 00", true}, WireCase{"pb.msg_fightingPower", "", false},
        // Detail records: gender 3 and an incomplete battle player fail the
        // reply; an empty worn-fashion record does not.
        WireCase{"pb.msg_getPlayerDetailInfoRes", "", true},
        WireCase{"pb.msg_getPlayerDetailInfoRes", "0a 0a 0a 00 12 00 18 02 20 01 28 01", true},
        WireCase{"pb.msg_getPlayerDetailInfoRes", "0a 0a 0a 00 12 00 18 03 20 01 28 01", false},
        WireCase{"pb.msg_getPlayerDetailInfoRes", "0a 0c 0a 00 12 00 18 02 20 01 28 01 3a 00", false},
        WireCase{"pb.msg_getPlayerDetailInfoRes", "0a 0c 0a 00 12 00 18 02 20 01 28 01 42 00", true}));

// The first-recharge record needs all twelve numbers, keys 08 to 60 in steps of 8, even though
// each value is 0; without the final 60 00 it is refused.
INSTANTIATE_TEST_SUITE_P(
    Recharge, AccountWire,
    testing::Values(WireCase{"pb.msg_rechargeReq", "", true}, WireCase{"pb.msg_rechargeReq", "0a 01 33", true},
                    WireCase{"pb.msg_rechargeRes", "08 01 12 03 61 62 63 1a 01 33", true},
                    WireCase{"pb.msg_rechargeRes", "08 01 12 01 78", true},
                    WireCase{"pb.msg_rechargeRes", "08 02", true}, WireCase{"pb.msg_rechargeRes", "08 03", false},
                    WireCase{"pb.msg_rechargeRes", "", false},
                    WireCase{"pb.msg_rechargeConfigs", "0a 08 08 01 10 3c 18 01 20 06", true},
                    WireCase{"pb.msg_rechargeConfigs", "0a 06 08 01 10 3c 18 01", false},
                    WireCase{"pb.msg_firstRechargePrizeGainRecord",
                             "08 00 10 00 18 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 00 60 00", true},
                    WireCase{"pb.msg_firstRechargePrizeGainRecord",
                             "08 00 10 00 18 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 00", false},
                    WireCase{"pb.msg_rechargeOk", "", true}, WireCase{"pb.msg_rechargeOk", "08 03", true},
                    WireCase{"pb.msg_confirmRechargeRes", "08 03", true},
                    WireCase{"pb.msg_confirmRechargeRes", "08 04", false}));

// The config grows from 8 to 10 bytes with 28 00, so a fifth field holding 0 is enough to complete
// it.
INSTANTIATE_TEST_SUITE_P(Vip, AccountWire,
                         testing::Values(WireCase{"pb.msg_getVIPConfigs", "0a 08 08 01 10 02 18 03 20 04", false},
                                         WireCase{"pb.msg_getVIPConfigs", "0a 0a 08 01 10 02 18 03 20 04 28 00", true},
                                         WireCase{"pb.msg_updateVipLevel", "", false},
                                         WireCase{"pb.msg_updateVipLevel", "08 0f", true}));
