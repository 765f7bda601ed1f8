/*
 * Pins the wire format of the generated equipment messages from both sides: hand-written hex
 * bodies are parsed, and messages filled through setters are serialized and compared byte for
 * byte. A table sends whole bodies through expectWireCase, with the flag false where a required
 * field is missing or holds an undeclared enum number. The other tests look closer at defaults,
 * repeated numbers, floats and result codes, and share no state.
 */
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/equip.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

namespace {

TEST(EquipProto, WireBodies)
{
    const WireCase cases[] = {
        {"pb.msg_getEquipListRes", "", true},
        {"pb.msg_getEquipListRes", "0a 04 28 01 30 02", true},
        {"pb.msg_getEquipListRes", "0a 02 28 01", false},  // record without quality
        {"pb.msg_getEquipListRes", "0a 0b 28 01 30 02 3a 05 08 01 12 01 67", true},
        {"pb.msg_getEquipListRes", "0a 08 28 01 30 02 3a 02 08 01", false},  // gem without itemId
        {"pb.msg_strengthenEquipReq", "10 00", true},                        // unknown equipment: field 2 alone
        {"pb.msg_strengthenEquipReq", "0a 01 61 10 01", true},
        {"pb.msg_upgradeEquipQualityReq", "", true},
        {"pb.msg_equipInlayGemReq", "", true},
        {"pb.msg_equipUnInlayGemReq", "", true},
        {"pb.msg_composeGemReq", "", false},
        {"pb.msg_composeGemReq", "08 05", true},
        {"pb.msg_composeGemRes", "08 03", true},
        {"pb.msg_composeGemRes", "08 04", false},
        {"pb.msg_equipUnInlayGemRes", "08 03 12 01 61 18 02", true},
        {"pb.msg_equipInlayGemRes", "08 06", true},
        {"pb.msg_equipInlayGemRes", "08 07", false},
    };
    for (const WireCase& c : cases) {
        // The rows share one test, so this trace is what names the row behind a failure.
        SCOPED_TRACE(testing::PrintToString(c));
        vela::test::expectWireCase(c);
    }
}

TEST(EquipProto, RecordWithOnlyRequiredFieldsReadsEmptyIds)
{
    pb::CharacterEquipDef record;
    ASSERT_TRUE(record.ParseFromString(fromHex("28 01 30 02")));
    EXPECT_EQ(record.id(), "");
    EXPECT_EQ(record.itemid(), "");
    EXPECT_EQ(record.generalid(), "");
    EXPECT_EQ(record.equipid(), 0);
    EXPECT_EQ(record.quality(), 2);
}

TEST(EquipProto, GemKindsAreWrittenUnpackedAndReadInBothForms)
{
    pb::EquipTemplateDef unpacked;
    // a8 01 is 168, field 21 with wire type 0, and it comes before each number. The packed body
    // below has aa 01, 170, the same field with wire type 2, then a length of 3.
    ASSERT_TRUE(unpacked.ParsePartialFromString(fromHex("a8 01 03 a8 01 05 a8 01 07")));
    pb::EquipTemplateDef packed;
    ASSERT_TRUE(packed.ParsePartialFromString(fromHex("aa 01 03 03 05 07")));
    for (const auto* row : {&unpacked, &packed}) {
        ASSERT_EQ(row->needinlaygemlist_size(), 3);
        EXPECT_EQ(row->needinlaygemlist(0), 3);
        EXPECT_EQ(row->needinlaygemlist(2), 7);
        EXPECT_EQ(toHex(row->SerializePartialAsString()), "a8 01 03 a8 01 05 a8 01 07");
    }
}

TEST(EquipProto, TemplateFloatsAreLittleEndianAndLateFieldsTakeTwoByteTags)
{
    pb::EquipTemplateDef row;
    row.set_strengthenattackinc(1.5f);
    row.set_strengthenevadeinc(1.5f);
    row.add_quality16needgoodslist()->set_count(1);
    row.set_pos(1);
    // Fields are written by number: 13, 20, 37, 38. 1.5f is 0x3fc00000, sent lowest byte first.
    // The tag of field 37 is 37 * 8 + 2 = 298, hence aa 02.
    EXPECT_EQ(toHex(row.SerializePartialAsString()), "6d 00 00 c0 3f a5 01 00 00 c0 3f aa 02 02 10 01 b0 02 01");
}

TEST(EquipProto, RepliesReadOkUntilTheirCodeArrives)
{
    pb::msg_composeGemRes reply;
    EXPECT_EQ(reply.res(), pb::msg_composeGemRes::OK);
    reply.set_res(pb::msg_composeGemRes::FAILED);
    reply.Clear();
    EXPECT_EQ(reply.res(), pb::msg_composeGemRes::OK);
    EXPECT_FALSE(reply.has_res());
    // The code is required, so an empty body fails although the getter reads OK; has_res() tells
    // the two apart.
    EXPECT_FALSE(reply.ParseFromString(""));
}

TEST(EquipProto, ResultCodeRanges)
{
    vela::test::expectEnumRanges({
        {pb::msg_strengthenEquipRes_ResCode_IsValid, 1, 4},
        {pb::msg_upgradeEquipQualityRes_ResCode_IsValid, 1, 3},
        {pb::msg_equipInlayGemRes_ResCode_IsValid, 1, 6},
        {pb::msg_equipUnInlayGemRes_ResCode_IsValid, 1, 3},
        {pb::msg_composeGemRes_ResCode_IsValid, 1, 3},
    });
}

}  // namespace
