// Wire checks of the PVE and battle-mode schema files.
#include "BattlePlayerBytes.h"
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/battle_mode.pb.h"
#include "pb/pve.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

// Numbers past 15 take two-byte keys: 14, 16, 32 and 45 of the map record.
TEST(PveProto, MapRecordWritesOneAndTwoByteKeys)
{
    pb::PveMap map;
    map.set_difficultydesc("9");
    map.set_lostconddesc("");
    map.set_isbosslevel(true);
    map.add_star3condparams(5);
    // The keys decode as 72 = 114 = 14 * 8 + 2, 82 01 = 130 = 16 * 8 + 2, 80 02 = 256 = 32 * 8 and
    // e8 02 = 360 = 45 * 8. Numbers 14 and 16 are text, 32 and 45 varints, so the true flag is the
    // single byte 01. The partial call writes the map without requiring its other fields.
    EXPECT_EQ(toHex(map.SerializePartialAsString()), "72 01 39 82 01 00 80 02 01 e8 02 05");
}

// Star parameters may arrive packed and go out one key per element; the
// unused number 39 is kept and written back after the named fields.
TEST(PveProto, MapRecordReadsPackedStarParamsAndKeepsField39)
{
    pb::PveMap map;
    // Key b8 02 is 312 = 39 * 8, a varint that the schema does not name, and ca 02 is 330 = 41 * 8
    // + 2, a packed list of two bytes. The unknown field is put first on purpose, so that its move
    // to the end shows in the output.
    ASSERT_TRUE(map.ParsePartialFromString(fromHex("b8 02 01 ca 02 02 07 08")));
    ASSERT_EQ(map.star1condparams_size(), 2);
    EXPECT_EQ(map.star1condparams(0), 7);
    EXPECT_EQ(map.star1condparams(1), 8);
    // Number 41 now appears as c8 02, its varint key, once per element, and b8 02 01 follows
    // although 39 is the lower number: unknown fields are kept apart from the named ones and
    // appended after them.
    EXPECT_EQ(toHex(map.SerializePartialAsString()), "c8 02 07 c8 02 08 b8 02 01");
}

// An optional result outside its enum leaves the message valid, reading
// OK, and the number survives a second serialization; the required reset
// result makes the same bytes unparseable.
TEST(PveProto, UndeclaredOptionalResultReadsOkAndIsWrittenBack)
{
    pb::msg_gainStreetRushPrizeRes res;
    ASSERT_TRUE(res.ParseFromString(fromHex("08 03")));
    // The parser puts the undeclared 3 among the unknown fields instead of storing it, so the
    // field counts as absent and the getter returns its default. A caller that reads only the
    // value cannot tell this reply from a real OK; the has check makes the difference.
    EXPECT_FALSE(res.has_res());
    EXPECT_EQ(res.res(), pb::msg_gainStreetRushPrizeRes::OK);
    EXPECT_EQ(toHex(res.SerializeAsString()), "08 03");

    // Here too 3 lies outside the enum, whose range is 1 to 2, and the field stays unset. Because
    // it is required, the parse reports false.
    EXPECT_FALSE(pb::msg_resetPveBattleTimesRes().ParseFromString(fromHex("08 03")));
}

TEST(PveProto, BossRushStartNamesTheSoldierOnlyWhenChosen)
{
    pb::msg_StartBossRushModeReq req;
    // Nothing in this request is required, so it may be sent without a soldier. With no field set
    // its encoding is zero bytes long, which is a valid message and not an error.
    EXPECT_TRUE(req.IsInitialized());
    EXPECT_EQ(req.SerializeAsString(), "");
    req.set_soldierid("s1");
    EXPECT_EQ(toHex(req.SerializeAsString()), "0a 02 73 31");
}

TEST(PveProto, EnumRanges)
{
    // The rows start at 0 or at 1 depending on the enum, so a bound cannot be copied from a
    // similar reply. For example, msg_gainPveStarPrizeRes covers 0 to 1 and the wire case 08 02
    // fails, while msg_buyPveShopItemsRes covers 1 to 5, so 08 05 passes and 08 06 fails.
    vela::test::expectEnumRanges({
        {pb::msg_buyPveShopItemsRes_ResCode_IsValid, 1, 5},
        {pb::msg_buyCorpseBattleTimesRes_ResultType_IsValid, 0, 3},
        {pb::msg_gainPveStarPrizeRes_ResultType_IsValid, 0, 1},
        {pb::msg_buyTrainingModeTimesRes_ResCode_IsValid, 1, 3},
        {pb::msg_buyLiveModeTimesRes_ResCode_IsValid, 1, 3},
        {pb::msg_resetPveBattleTimesRes_ResCode_IsValid, 1, 2},
        {pb::msg_gainStreetRushPrizeRes_ResCode_IsValid, 1, 2},
        {pb::msg_setResidentGeneralsRes_ResCode_IsValid, 1, 2},
        {pb::msg_BuyGeneralBattleModeCountRes_ResultType_IsValid, 0, 2},
        {pb::msg_ResetBossRushModeRes_ResultType_IsValid, 0, 2},
        {pb::msg_GainBossRushBoxAwardRes_ResultType_IsValid, 0, 2},
        {pb::msg_BuyBossRushShopGoodsRes_ResultType_IsValid, 0, 3},
    });
}

// Carries no state of its own; the Pve and BattleMode lists both run through the single test
// below. Generated tests are numbered by position, so a case inserted in the middle of a list
// renumbers those after it.
class PveWire : public testing::TestWithParam<WireCase> {};

TEST_P(PveWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

// Absent and zero are different for a required field: msg_pveShopConfigs accepts 10 00 and refuses
// empty input, and msg_setResidentGeneralReq accepts the empty text 0a 00 but not nothing at all.
// A repeated list may be absent, yet each element it does hold must be complete. The building is
// tested as a message of its own, so its bytes have no outer key or length; the only lengths to
// keep in step are those of its defender, other nested record and texts.
INSTANTIATE_TEST_SUITE_P(
    Pve, PveWire,
    testing::Values(
        // A pass record needs times; the list fails with its one bad record.
        WireCase{"pb.msg_pvePassRecords", "", true},
        WireCase{"pb.msg_pvePassRecords", "0a 08 08 01 10 01 18 01 20 01", true},
        WireCase{"pb.msg_pvePassRecords", "0a 06 08 01 10 01 18 01", false},
        // lastBattleTime is 64-bit: 2^32 comes back unchanged.
        WireCase{"pb.msg_pveBattleRecords", "0a 0e 08 01 10 01 18 01 20 00 28 80 80 80 80 10", true},
        WireCase{"pb.msg_pveShopConfigs", "10 00", true}, WireCase{"pb.msg_pveShopConfigs", "", false},
        WireCase{"pb.msg_pveShopConfigs", "0a 02 08 01 10 00", false}, WireCase{"pb.msg_pveShopItems", "", true},
        WireCase{"pb.msg_pveShopItems", "0a 08 08 01 10 02 18 03 20 00", true},
        WireCase{"pb.msg_buyPveShopItemsRes", "08 05 10 01 18 02 20 03", true},
        WireCase{"pb.msg_buyPveShopItemsRes", "08 06", false},
        WireCase{"pb.msg_requestFriendPassRecordsRes", "0a 0c 0a 00 12 00 18 01 22 00 28 01 30 65", true},
        WireCase{"pb.msg_requestFriendPassRecordsRes", "0a 0a 0a 00 12 00 18 01 22 00 28 01", false},
        WireCase{"pb.msg_ActivationMysteryAwardBattleRes", "", false},
        WireCase{"pb.msg_buyCorpseBattleTimesRes", "08 03", true},
        WireCase{"pb.msg_buyCorpseBattleTimesRes", "08 04", false},
        WireCase{"pb.msg_gainPveStarPrizeRes", "08 00 10 04", true},
        WireCase{"pb.msg_gainPveStarPrizeRes", "08 02", false},
        WireCase{"pb.msg_buyTrainingModeTimesRes", "08 01 10 05", true},
        // Keys 08 10 18 22 2a: a building needs a complete defender.
        WireCase{"pb.msg_getStreetRushInfoRes", "", true},
        WireCase{"pb.StreetRushBuildingInfo", "08 02 10 01 18 01 22 0e " VL_BATTLE_PLAYER_HEX " 2a 01 67", true},
        WireCase{"pb.StreetRushBuildingInfo", "08 02 10 01 18 01", false},
        WireCase{"pb.StreetRushBuildingInfo", "08 02 10 01 18 01 22 0c " VL_BATTLE_PLAYER_NO_NAME_HEX, false},
        WireCase{"pb.StreetRushBuildingInfo",
                 "08 00 10 04 18 00 22 0e " VL_BATTLE_PLAYER_HEX " 32 04 08 05 10 01 38 01 42 01 61 4a 01 62", true},
        WireCase{"pb.msg_gainStreetRushPrizeRes", "", true}, WireCase{"pb.msg_setResidentGeneralsRes", "", true},
        WireCase{"pb.msg_setResidentGeneralReq", "", false}, WireCase{"pb.msg_setResidentGeneralReq", "0a 00", true}));

// The boss rush status needs number 5 even when it is 0: 1a 00 20 01 passes only with 28 00 added.
// In its longer case the nested records take 2 and 5 bytes, the latter being 0a 01 73 10 02. The
// achievement value 80 80 80 80 08 is 8 * 2^28 = 2^31; a signed 32-bit field would hold it as a
// negative number and write ten bytes, so changing the type would change the wire form.
INSTANTIATE_TEST_SUITE_P(
    BattleMode, PveWire,
    testing::Values(WireCase{"pb.msg_GeneralBattleModeDailyRecordRes", "", true},
                    WireCase{"pb.msg_GeneralBattleModeDailyRecordRes", "0a 04 08 07 10 3c", true},
                    WireCase{"pb.msg_GeneralBattleModeDailyRecordRes", "0a 02 08 07", false},
                    WireCase{"pb.msg_GetBossRushModeStatusRes", "1a 00 20 01 28 00", true},
                    WireCase{"pb.msg_GetBossRushModeStatusRes", "0a 02 08 05 12 05 0a 01 73 10 02 1a 01 73 20 03 28 07",
                             true},
                    WireCase{"pb.msg_GetBossRushModeStatusRes", "1a 00 20 01", false},
                    WireCase{"pb.msg_UpdateBossRushCitySoldiersReq", "08 03 10 00", true},
                    WireCase{"pb.msg_UpdateBossRushCitySoldiersReq", "08 03", false},
                    WireCase{"pb.msg_NotifyBossRushBoxAwardRes", "", true},
                    WireCase{"pb.msg_ResetBossRushModeRes", "08 00", true},
                    WireCase{"pb.msg_ResetBossRushModeRes", "08 03", false},
                    WireCase{"pb.msg_StartBossRushModeRes", "0a 0e " VL_BATTLE_PLAYER_HEX, true},
                    WireCase{"pb.msg_StartBossRushModeRes", "0a 0c " VL_BATTLE_PLAYER_NO_NAME_HEX, false},
                    WireCase{"pb.msg_BossRushShopGoodsListRefurbishReq", "08 01", true},
                    WireCase{"pb.msg_BossRushShopGoodsListRefurbishReq", "", false},
                    // An offer without isSell fails the whole list.
                    WireCase{"pb.msg_BossRushShopGoodsListRefurbishRes", "0a 0a 08 01 10 02 18 03 20 04 28 01", true},
                    WireCase{"pb.msg_BossRushShopGoodsListRefurbishRes", "0a 08 08 01 10 02 18 03 20 04", false},
                    WireCase{"pb.msg_BuyBossRushShopGoodsRes", "08 03", true},
                    WireCase{"pb.msg_BuyBossRushShopGoodsRes", "08 04", false},
                    WireCase{"pb.msg_BuyBossRushShopGoodsRes", "08 00 10 07", true},
                    // Achievement numbers are unsigned: 2^31 stays a five-byte varint.
                    WireCase{"pb.msg_UpdateBattleAchievementReq", "08 80 80 80 80 08 10 01", true},
                    WireCase{"pb.msg_GetBattleAchievementListRes", "", true},
                    WireCase{"pb.msg_GetBattleAchievementListRes", "0a 08 08 11 10 80 80 80 80 08", true},
                    WireCase{"pb.msg_GetBattleAchievementListRes", "0a 02 08 01", false}));
