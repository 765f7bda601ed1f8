/*
 * Tests the generated goods, bag, card-drawing and exchange messages together. A reflection helper
 * builds the smallest complete goods template, which the tests on required fields and undeclared
 * enum numbers then alter and parse again. Further tests cover defaults, packed lists and enum
 * limits, and a parameterized suite runs hex bodies through expectWireCase in four groups.
 */
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/bag.pb.h"
#include "pb/draw_card.pb.h"
#include "pb/exchange.pb.h"
#include "pb/goods.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

namespace {

// A goods template with its 22 required fields set and nothing else.
pb::GoodsTemplateDef completeTemplate()
{
    pb::GoodsTemplateDef goods;
    // Reflection sets the fields by number, so the helper needs no list of setters. It relies on
    // numbers 1 to 22 all being declared: a gap would give a null field and crash in the switch.
    const auto* descriptor = goods.GetDescriptor();
    for (int number = 1; number <= 22; ++number) {
        const auto* field = descriptor->FindFieldByNumber(number);
        switch (field->cpp_type()) {
        case google::protobuf::FieldDescriptor::CPPTYPE_STRING:
            // Storing a default value still marks the field as present, and presence is what
            // IsInitialized() checks.
            goods.GetReflection()->SetString(&goods, field, "");
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_ENUM:
            // 0 must be a declared value of the enum, as it is for quality. For a proto2 enum an
            // undeclared number would go to the unknown fields and leave the required field unset.
            goods.GetReflection()->SetEnumValue(&goods, field, 0);
            break;
        default:
            // Takes everything else to be int32. Reflection aborts on a type mismatch, so a
            // required field of another type, such as int64 or float, needs a case of its own.
            goods.GetReflection()->SetInt32(&goods, field, 0);
        }
    }
    return goods;
}

}  // namespace

TEST(GoodsProto, TemplateNeedsItsTwentyTwoRequiredFields)
{
    pb::GoodsTemplateDef goods;
    // The getters return the first declared value for unset enums, so they cannot show that the
    // template is incomplete; IsInitialized() does.
    EXPECT_EQ(goods.quality(), pb::QUALITY_WHITE);
    EXPECT_EQ(goods.buylimittype(), pb::NO_LIMIT);
    EXPECT_FALSE(goods.IsInitialized());
    EXPECT_TRUE(completeTemplate().IsInitialized());
}

// An undeclared quality leaves the required field unset; an undeclared
// purchase limit only drops the optional field. Both numbers are kept.
TEST(GoodsProto, UndeclaredEnumNumbersInATemplateAreKeptAsUnknownFields)
{
    pb::GoodsTemplateDef withoutQuality = completeTemplate();
    // The helper has set quality to 0. Left in place, that value would survive the undeclared
    // number appended below, and the field would still count as present.
    withoutQuality.clear_quality();
    const std::string body = withoutQuality.SerializePartialAsString();

    pb::GoodsTemplateDef badQuality;
    // 30 is 48, field 6 with wire type 0, and 6 is one above the highest quality.
    EXPECT_FALSE(badQuality.ParseFromString(body + fromHex("30 06")));
    // The same bytes are parsed again without the check for required fields, so that the result
    // can be inspected. Each parse starts by clearing the message, which is why one unknown field
    // is expected and not two.
    ASSERT_TRUE(badQuality.ParsePartialFromString(body + fromHex("30 06")));
    EXPECT_FALSE(badQuality.has_quality());
    EXPECT_EQ(badQuality.unknown_fields().field_count(), 1);

    // f0 02 is 368, field 46 with wire type 0, and 3 is one above the highest limit. Appending it
    // at the end matches where unknown fields are written, so the round trip below can compare
    // whole bodies.
    const std::string withLimit = completeTemplate().SerializeAsString() + fromHex("f0 02 03");
    pb::GoodsTemplateDef badLimit;
    ASSERT_TRUE(badLimit.ParseFromString(withLimit));
    EXPECT_FALSE(badLimit.has_buylimittype());
    EXPECT_EQ(badLimit.buylimittype(), pb::NO_LIMIT);
    EXPECT_EQ(toHex(badLimit.SerializeAsString()), toHex(withLimit));
}

TEST(GoodsProto, FromChapterIsField45OfTheTemplate)
{
    pb::GoodsTemplateDef goods;
    auto* from = goods.add_from();
    from->set_chapter(3);
    from->set_section(5);
    EXPECT_EQ(toHex(from->SerializeAsString()), "08 03 10 05");
    // ea 02 is 362, field 45 with wire type 2, followed by the length 4 and the same four bytes as
    // the entry on its own. The template's required fields are unset, hence the partial call.
    EXPECT_EQ(toHex(goods.SerializePartialAsString()), "ea 02 04 08 03 10 05");
}

TEST(GoodsProto, FreshRepliesReadOkWithoutHavingIt)
{
    // A reply that never received a code looks like a success through its getter, so callers must
    // rely on has_res() or a strict parse.
    EXPECT_EQ(pb::msg_buyGoodsRes().res(), pb::msg_buyGoodsRes::OK);
    EXPECT_FALSE(pb::msg_buyGoodsRes().has_res());
    EXPECT_EQ(pb::msg_useItemRes().res(), pb::msg_useItemRes::OK);
    EXPECT_EQ(pb::msg_drawCardRes().res(), pb::msg_drawCardRes::OK);
    EXPECT_FALSE(pb::msg_drawCardRes().has_res());
    EXPECT_EQ(pb::msg_exchangeActionPower().res(), pb::msg_exchangeActionPower::OK);
    // Bag types start at 1, so the value read from an unset tab is the first declared type and not
    // 0.
    EXPECT_EQ(pb::msg_unlockBagRes().tab(), pb::Bag::FASHION);
}

TEST(GoodsProto, PackedFashionIdsParseToTheSameList)
{
    pb::msg_tryFashions fashions;
    // 0a is field 1 with wire type 2, a packed block of three numbers. Writing goes back to the
    // unpacked form, with tag 08 before each number.
    ASSERT_TRUE(fashions.ParseFromString(fromHex("0a 03 01 02 03")));
    EXPECT_EQ(toHex(fashions.SerializeAsString()), "08 01 08 02 08 03");
}

TEST(GoodsProto, EnumRanges)
{
    vela::test::expectEnumRanges({
        {pb::BuyLimitType_IsValid, 0, 2},
        {pb::QualityTypeDef_IsValid, 0, 5},
        {pb::GiftBagType_IsValid, 1, 5},
        {pb::FirstType_FirstTypeDef_IsValid, 1, 5},
        {pb::msg_renewItemRes_ResCode_IsValid, 1, 3},
        {pb::msg_synthetizeGoodsRes_ResCode_IsValid, 1, 2},
        {pb::msg_buyGoodsRes_ResCode_IsValid, 1, 5},
        {pb::msg_sellItemRes_ResCode_IsValid, 1, 3},
        {pb::msg_useItemRes_ResCode_IsValid, 1, 4},
        {pb::DrawCardType_IsValid, 1, 2},
        {pb::msg_drawCardRes_ResCode_IsValid, 1, 2},
        {pb::msg_exchangeGold_ResCode_IsValid, 1, 3},
        {pb::msg_exchangeActionPower_ResCode_IsValid, 1, 3},
        {pb::Bag_BagType_IsValid, 1, 4},
        {pb::msg_unlockBagRes_ResCode_IsValid, 1, 2},
    });
    // The bit enums skip 3.
    EXPECT_FALSE(pb::RenewType_IsValid(3));
    // Enums with gaps cannot go through expectEnumRanges, which demands that each number between
    // the limits is valid, so they are probed one number at a time.
    EXPECT_TRUE(pb::RenewType_IsValid(4));
    EXPECT_FALSE(pb::RenewType_IsValid(5));
    EXPECT_FALSE(pb::SaleType_IsValid(3));
    EXPECT_FALSE(pb::BuyGoodsValidDaysLimit_IsValid(0));
    EXPECT_FALSE(pb::BuyGoodsValidDaysLimit_IsValid(3));
    // value(0) is the first value in declaration order, whatever its number. That position decides
    // what an unset field reads, so reordering the enum would change the default.
    EXPECT_EQ(pb::SecondTypeDef_descriptor()->value(0)->number(), pb::GENERAL_UPGRADE_PROP);
}

// Its four instantiations below follow the subjects of the included headers; the group name shows
// in each test name and tells where a failing body stands.
class GoodsWire : public testing::TestWithParam<WireCase> {};

TEST_P(GoodsWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

// ac 02 is 300 (44 + 2 * 128), so that item id takes two bytes and its record is 0c, 12 bytes
// long. A count of -1 is sent as ten bytes, nine ff and 01, because negative int32 values are
// extended to 64 bits. The formula has eight required fields: 10 is 16 bytes for all of them, 0e
// is 14 bytes with the eighth missing. In msg_renewItemReq 4 is a declared renewal type and 3 is
// not.
INSTANTIATE_TEST_SUITE_P(
    Goods, GoodsWire,
    testing::Values(
        WireCase{"pb.msg_characterGoodsItems", "", true},
        WireCase{"pb.msg_characterGoodsItems", "0a 0c 0a 03 61 62 63 10 ac 02 18 02 20 00", true},
        // One item without isBind fails the whole list.
        WireCase{"pb.msg_characterGoodsItems",
                 "0a 0b 0a 03 61 62 63 10 01 18 01 20 00 0a 09 0a 03 64 65 66 10 01 18 01", false},
        WireCase{"pb.CharacterGoodsItemDef", "0a 01 61 10 01 18 01 20 00 2a 02 31 32 62 01 37 68 03", true},
        WireCase{"pb.msg_updateCharacterGoodsCount", "0a 03 61 62 63 10 02", true},
        WireCase{"pb.msg_updateCharacterGoodsCount", "0a 03 61 62 63 10 02 18 01", true},
        WireCase{"pb.msg_updateCharacterGoodsCount", "0a 03 61 62 63 10 ff ff ff ff ff ff ff ff ff 01", true},
        WireCase{"pb.msg_updateCharacterGoodsCount", "0a 03 61 62 63 18 01", false},
        WireCase{"pb.GoodsFirstType", "08 05 12 00 18 02", true}, WireCase{"pb.GoodsFirstType", "08 05 18 02", false},
        WireCase{"pb.GoodsSecondType", "08 01 10 05 1a 00 22 00 2a 00", true},
        WireCase{"pb.GoodsSecondType", "08 01 10 05 1a 00 22 00", false}, WireCase{"pb.FirstType", "08 07", true},
        WireCase{"pb.msg_debugCreateGoods", "08 ac 02 10 02", true}, WireCase{"pb.msg_goodsTemplates", "", true},
        WireCase{"pb.msg_renewItemReq", "0a 01 61 10 04", true},
        WireCase{"pb.msg_renewItemReq", "0a 01 61 10 03", false},
        WireCase{"pb.msg_renewItemRes", "08 03 12 01 61 1a 01 62 20 07", true},
        WireCase{"pb.msg_synthetizeGoodsReq", "", true}, WireCase{"pb.msg_synthetizeGoodsReq", "08 05", true},
        WireCase{"pb.msg_synthetizeGoodsRes", "08 02 12 01 61", true},
        WireCase{"pb.msg_goodsSynthetizeFormulas", "", true},
        WireCase{"pb.msg_goodsSynthetizeFormulas", "0a 10 08 01 10 02 18 03 20 04 28 05 30 06 38 07 40 08", true},
        WireCase{"pb.msg_goodsSynthetizeFormulas", "0a 0e 08 01 10 02 18 03 20 04 28 05 30 06 38 07", false},
        WireCase{"pb.msg_buyGoodsReq", "08 ac 02 10 01 18 01", true},
        WireCase{"pb.msg_buyGoodsReq", "10 01 18 01", false}, WireCase{"pb.msg_buyGoodsRes", "", false},
        WireCase{"pb.msg_buyGoodsRes", "08 05", true}, WireCase{"pb.msg_buyGoodsRes", "08 06", false},
        WireCase{"pb.msg_priceFactor", "", false}, WireCase{"pb.msg_priceFactor", "08 0a", true},
        WireCase{"pb.msg_sellItemReq", "0a 03 61 62 63 10 02", true}, WireCase{"pb.msg_sellItemRes", "", false},
        WireCase{"pb.msg_sellItemRes", "08 02 10 01", true}, WireCase{"pb.msg_useItemReq", "", false},
        WireCase{"pb.msg_useItemRes", "", false}, WireCase{"pb.msg_useItemRes", "08 01 18 00 20 00", true},
        WireCase{"pb.msg_useItemRes", "08 01 12 04 08 01 10 02 18 0a 20 05", true},
        WireCase{"pb.msg_useItemRes", "08 01 12 02 08 01", false}, WireCase{"pb.msg_useItemRes", "08 05", false},
        WireCase{"pb.msg_buyGoodsRecords", "", true}, WireCase{"pb.BuyRecord", "10 03", true},
        WireCase{"pb.msg_tryFashions", "08 01 08 02 08 03", true}));

// Fields 1 to 5 of a record are required, and 6 and 7 may follow. The late time in field 3 is
// 4102444800, and the ten-byte value in field 4 is -1. A reply may carry no entries or several,
// but 12 02 08 01 is an entry without its second field and fails the reply.
INSTANTIATE_TEST_SUITE_P(
    DrawCard, GoodsWire,
    testing::Values(WireCase{"pb.DrawCardRecord", "08 00 10 00 18 00 20 00 28 00", true},
                    WireCase{"pb.DrawCardRecord", "08 00 10 00 18 00 20 00", false},
                    // Times are int64: a time past 2038 comes back whole.
                    WireCase{"pb.DrawCardRecord",
                             "08 01 10 00 18 80 ae 99 a4 0f 20 ff ff ff ff ff ff ff ff ff 01 28 05 30 01 38 0a", true},
                    WireCase{"pb.msg_drawCardReq", "08 01 10 00", true},
                    WireCase{"pb.msg_drawCardReq", "08 02 10 01", true}, WireCase{"pb.msg_drawCardReq", "08 03", false},
                    WireCase{"pb.msg_drawCardRes", "08 01", true},
                    WireCase{"pb.msg_drawCardRes", "08 02 12 04 08 01 10 01 12 04 08 02 10 01", true},
                    WireCase{"pb.msg_drawCardRes", "08 01 12 02 08 01", false}));

// In the exchange configs the list in field 2 may be empty, while fields 1, 3 and 4 must be there:
// 08 0a 18 05 fails for want of field 4, and the last body for want of field 1. An entry that is
// sent needs both of its own fields.
INSTANTIATE_TEST_SUITE_P(
    Exchange, GoodsWire,
    testing::Values(WireCase{"pb.msg_exchangeGold", "", false}, WireCase{"pb.msg_exchangeGold", "08 01 10 02", true},
                    WireCase{"pb.msg_exchangeGold", "08 04", false},
                    WireCase{"pb.msg_exchangeActionPower", "08 03", true},
                    WireCase{"pb.msg_exchangeActionPower", "08 01 10 78", true},
                    WireCase{"pb.msg_moneyToGoldExchangeConfigs", "08 0a 18 05 20 00", true},
                    WireCase{"pb.msg_moneyToGoldExchangeConfigs", "08 0a 12 04 08 01 10 0a 18 05 20 00", true},
                    WireCase{"pb.msg_moneyToGoldExchangeConfigs", "08 0a 12 02 08 01 18 05 20 00", false},
                    WireCase{"pb.msg_moneyToGoldExchangeConfigs", "08 0a 18 05", false},
                    WireCase{"pb.msg_actionPowerExchangeConfigs", "08 0a 12 04 08 01 10 0a 18 05 20 00", true},
                    WireCase{"pb.msg_actionPowerExchangeConfigs", "12 04 08 01 10 0a 18 05 20 00", false}));

// The same undeclared tab number 5 gives opposite results: the tab is required in
// msg_unlockBagReq, which therefore fails, and optional in msg_unlockBagRes. The nested item is
// 0b, 11 bytes: four numbers of two bytes and a three-byte id. The bare BagItemDef shows that
// leaving out the id, field 3, makes an item incomplete.
INSTANTIATE_TEST_SUITE_P(Bag, GoodsWire,
                         testing::Values(WireCase{"pb.Bag", "", true}, WireCase{"pb.Bag", "08 01", true},
                                         WireCase{"pb.msg_unlockBagReq", "08 03 10 05", true},
                                         WireCase{"pb.msg_unlockBagReq", "08 00", false},
                                         WireCase{"pb.msg_unlockBagReq", "08 05", false},
                                         WireCase{"pb.msg_unlockBagRes", "08 02", true},
                                         // An undeclared tab only drops the optional field and is written back.
                                         WireCase{"pb.msg_unlockBagRes", "08 02 10 05", true},
                                         WireCase{"pb.msg_bagItems", "", true},
                                         WireCase{"pb.msg_bagItems", "0a 0b 08 01 10 02 1a 01 61 20 03 28 04", true},
                                         WireCase{"pb.BagItemDef", "08 01 10 02 20 03 28 04", false},
                                         WireCase{"pb.msg_bagInfo", "08 1e 10 0a 18 14", true},
                                         WireCase{"pb.msg_bagInfo", "08 1e 10 0a", false}));
