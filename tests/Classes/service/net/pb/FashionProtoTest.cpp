/*
 * Checks the generated fashion messages against hex bodies and against their own serialized
 * output. A table covers complete and incomplete bodies, including a nested strengthen row that
 * lacks its last field. Separate tests follow an undeclared result code into the unknown fields,
 * show when an optional flag reaches the wire, and probe the limits of the result enums.
 */
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/fashion.pb.h"

#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

namespace {

// A strengthen row with fields 1 to 15 set to 1, and the same with field 16
// (two-byte tag 80 01) too.
const std::string kRowTo15 =
    "08 01 10 01 18 01 20 01 28 01 30 01 38 01 40 01 48 01 50 01 58 01 60 01 68 01 70 01 78 01";
// Must stay below kRowTo15: strings in one source file are initialised in the order they are
// defined.
const std::string kFullRow = kRowTo15 + " 80 01 01";

TEST(FashionProto, WireBodies)
{
    // The length byte counts the row: 15 fields of two bytes make 30 (1e), and the three bytes of
    // field 16 make 33 (21). A change to either row needs a new length here. The named strings
    // keep the c_str() pointers valid until the loop ends.
    const std::string fullTable = "0a 21 " + kFullRow;
    const std::string tableMissingEvade = "0a 1e " + kRowTo15;
    const WireCase cases[] = {
        {"pb.msg_fashionStrengthenLevelConfigs", "", true},
        {"pb.msg_fashionStrengthenLevelConfigs", fullTable.c_str(), true},
        {"pb.msg_fashionStrengthenLevelConfigs", tableMissingEvade.c_str(), false},
        {"pb.msg_strengthenFashionRes", "", false},
        {"pb.msg_strengthenFashionRes", "08 03", true},
        {"pb.msg_strengthenFashionRes", "08 09", false},
        {"pb.OpenFashionInsetCellCost", "10 01 18 02", false},
        {"pb.OpenFashionInsetCellCost", "08 01 10 01 18 02", true},
        {"pb.AvatarInfo", "", true},
        // hat (1), backgroundTemplateId (16), hatBeginDate (21, tag 168), suitValidDays (40)
        {"pb.AvatarInfo", "0a 01 68 80 01 07 a8 01 80 80 80 80 10 c0 02 1e", true},
        {"pb.msg_avatarInfo", "", false},
        {"pb.msg_avatarInfo", "0a 00", true},
        {"pb.msg_equipFashion", "0a 01 61", true},
        {"pb.msg_equipFashion", "10 01", false},
        {"pb.msg_swapFashionAttr", "0a 01 61", false},
        {"pb.msg_swapFashionAttr", "0a 01 61 12 01 62", true},
        {"pb.msg_insetFashionGemReq", "0a 01 61 10 02", false},
        {"pb.msg_insetFashionGemReq", "0a 01 61 10 02 1a 01 67", true},
        {"pb.msg_preventDropConfig", "", false},
        {"pb.msg_preventDropConfig", "08 64", true},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        vela::test::expectWireCase(c);
    }
}

TEST(FashionProto, StrengthenResultOutsideItsCodesGoesToUnknownFields)
{
    pb::msg_strengthenFashionRes res;
    // A strict parse would return false here, because 9 leaves the required code unset.
    ASSERT_TRUE(res.ParsePartialFromString(fromHex("08 09")));
    EXPECT_FALSE(res.has_res());
    ASSERT_EQ(res.unknown_fields().field_count(), 1);
    EXPECT_EQ(res.unknown_fields().field(0).number(), 1);
    EXPECT_EQ(res.unknown_fields().field(0).varint(), 9u);

    // Parsing clears the message first, so the unknown 9 from above is gone.
    ASSERT_TRUE(res.ParseFromString(fromHex("08 03")));
    EXPECT_EQ(res.res(), pb::msg_strengthenFashionRes::LACK_GOLD);
    EXPECT_FALSE(res.has_fashionitemid());
    EXPECT_FALSE(res.has_strengthenlevel());
}

TEST(FashionProto, EquipRequestCarriesTheSwapOnlyWhenConfirmed)
{
    pb::msg_equipFashion request;
    request.set_fashionitemid("a");
    EXPECT_EQ(toHex(request.SerializeAsString()), "0a 01 61");
    // An optional field is written once it has been set, here as field 2 (tag 10).
    request.set_swapattr(true);
    EXPECT_EQ(toHex(request.SerializeAsString()), "0a 01 61 10 01");
}

TEST(FashionProto, ResultCodeRanges)
{
    vela::test::expectEnumRanges({
        {pb::msg_strengthenFashionRes_ResCode_IsValid, 1, 3},
        {pb::msg_openFashionInsetCellRes_ResCode_IsValid, 1, 4},
        {pb::msg_insetFashionGemRes_ResCode_IsValid, 1, 4},
        {pb::msg_removeFashionGemRes_ResCode_IsValid, 1, 3},
        {pb::msg_unequipFashionRes_ResCode_IsValid, 1, 3},
    });
}

}  // namespace
