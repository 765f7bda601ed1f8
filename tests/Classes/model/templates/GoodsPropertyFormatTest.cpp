/*
 * Checks how a property name is looked up in a type's format text and turned into a numbered slot,
 * and how values are then read and written through that slot. A slot beginning with "tp" points to
 * a number in the goods template, one beginning with "p" to a text parameter of the single item.
 * The fixture supplies one type, template and item for the reading and writing tests, while the
 * lookup test brings its own formats. Failed lookups and null arguments give 0 or false.
 */
#include "model/templates/GoodsPropertyFormat.h"

#include "TableFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// A fashion type: strengthening level in p1, hiding the face in template slot 2.
const char* const kFormat =
    "<StrengthenLevel>p1</StrengthenLevel><IsHideFaceDecorator>TP2</IsHideFaceDecorator>"
    "<VipLevel>tp9</VipLevel><AddExp>p9</AddExp>";

// In kFormat, StrengthenLevel points to p1 and IsHideFaceDecorator to template slot 2, so the
// right answers are 12 and 40. The 11 in property1 and the 30 in p2 are decoys: either of them in
// a result means that the slot was looked up on the wrong side.
class GoodsPropertyFormatTest : public testing::Test {
protected:
    GoodsPropertyFormatTest()
    {
        type.set_typeformat(kFormat);
        goods.set_property2(40);
        goods.set_property1(11);
        item.set_p1("12");
        item.set_p2("30");
    }

    pb::GoodsSecondType type;
    pb::GoodsTemplateDef goods;
    pb::CharacterGoodsItemDef item;
};

}  // namespace

TEST_F(GoodsPropertyFormatTest, FindSlot)
{
    // When nothing matches, kind is NONE and index is 0.
    struct Case {
        const char* format;
        const char* name;
        GoodsPropertySlot::Kind kind;
        int index;
    };
    // Slots run from 1 to 8, so tp8 and p8 are found while tp0 and tp9 are not, and p12 must not
    // pass as p1. The slot letters may be in either case, but the property name must match
    // exactly. Text around an entry is ignored, whereas a blank inside it spoils the match.
    const Case cases[] = {
        {"<GiftBagType>tp1</GiftBagType>", "GiftBagType", GoodsPropertySlot::TEMPLATE, 1},
        {"<A>tp8</A>", "A", GoodsPropertySlot::TEMPLATE, 8},
        {"<A>TP2</A>", "A", GoodsPropertySlot::TEMPLATE, 2},
        {"<A>P3</A>", "A", GoodsPropertySlot::ITEM, 3},
        {"x <A>p8</A> y", "A", GoodsPropertySlot::ITEM, 8},
        {"<A>tp1</A><B>p2</B>", "B", GoodsPropertySlot::ITEM, 2},
        {"<A>tp9</A>", "A", GoodsPropertySlot::NONE, 0},
        {"<A>tp0</A>", "A", GoodsPropertySlot::NONE, 0},
        {"<A>p12</A>", "A", GoodsPropertySlot::NONE, 0},
        {"<A> p1</A>", "A", GoodsPropertySlot::NONE, 0},
        {"<A>x1</A>", "A", GoodsPropertySlot::NONE, 0},
        {"<A></A>", "A", GoodsPropertySlot::NONE, 0},
        {"<B>tp1</B>", "A", GoodsPropertySlot::NONE, 0},
        {"", "A", GoodsPropertySlot::NONE, 0},
        {"<a>tp1</a>", "A", GoodsPropertySlot::NONE, 0},
        // The capture is greedy: a property named twice spans both entries.
        {"<A>tp1</A><A>tp2</A>", "A", GoodsPropertySlot::NONE, 0},
        // An entry only matches its own whole name.
        {"<CharacterLevel>tp2</CharacterLevel>", "Level", GoodsPropertySlot::NONE, 0},
        // The name is literal text, not a pattern.
        {"<a.b>tp1</a.b>", "a.b", GoodsPropertySlot::TEMPLATE, 1},
        {"<axb>tp1</axb>", "a.b", GoodsPropertySlot::NONE, 0},
        {"<A(>p4</A(>", "A(", GoodsPropertySlot::ITEM, 4},
    };
    for (const Case& c : cases) {
        GoodsPropertySlot slot = GoodsPropertyFormat::findSlot(c.format, c.name);
        EXPECT_EQ(slot.kind, c.kind) << c.format << " " << c.name;
        EXPECT_EQ(slot.index, c.index) << c.format << " " << c.name;
    }
}

TEST_F(GoodsPropertyFormatTest, TemplateReadsOnlyTemplateSlots)
{
    EXPECT_EQ(GoodsPropertyFormat::readTemplate(&goods, &type, "IsHideFaceDecorator"), 40);
    // StrengthenLevel sits in an item slot, so the template reader answers 0 and does not fall
    // back on property1, which holds 11.
    EXPECT_EQ(GoodsPropertyFormat::readTemplate(&goods, &type, "StrengthenLevel"), 0);
    EXPECT_EQ(GoodsPropertyFormat::readTemplate(&goods, &type, "VipLevel"), 0);
    EXPECT_EQ(GoodsPropertyFormat::readTemplate(&goods, &type, "Unknown"), 0);
    EXPECT_EQ(GoodsPropertyFormat::readTemplate(&goods, nullptr, "IsHideFaceDecorator"), 0);
    EXPECT_EQ(GoodsPropertyFormat::readTemplate(nullptr, &type, "IsHideFaceDecorator"), 0);
}

TEST_F(GoodsPropertyFormatTest, ItemReadsItsParametersAndItsTemplate)
{
    EXPECT_EQ(GoodsPropertyFormat::readItem(item, &goods, &type, "StrengthenLevel"), 12);
    // A template slot is followed into the template even when reading an item: 40, not the 30 in
    // p2.
    EXPECT_EQ(GoodsPropertyFormat::readItem(item, &goods, &type, "IsHideFaceDecorator"), 40);
    EXPECT_EQ(GoodsPropertyFormat::readItem(item, &goods, &type, "AddExp"), 0);
    // Without a template the answer is 0, although p1 alone would hold the value 12.
    EXPECT_EQ(GoodsPropertyFormat::readItem(item, nullptr, &type, "StrengthenLevel"), 0);
    EXPECT_EQ(GoodsPropertyFormat::readItem(item, &goods, nullptr, "StrengthenLevel"), 0);
}

TEST_F(GoodsPropertyFormatTest, ParameterTextReadsItsLeadingInteger)
{
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    // Leading blanks and a sign are accepted and reading stops at the first other character, so
    // "1.9" gives 1 and "  -7x" gives -7. Text without digits gives 0. Values out of range are
    // held at the int32 limits, both for numbers that still fit 64 bits (99999999999) and for one
    // that does not.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+5", 5},
        {"007", 7},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"1.9", 1},
        {"2147483647", kMax},
        {"99999999999", kMax},
        {"-99999999999", kMin},
        {"99999999999999999999999", kMax},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(GoodsPropertyFormat::parameterValue(text), value) << '"' << text << '"';
    }

    // An item whose p1 was never set reads as empty text, hence 0.
    pb::CharacterGoodsItemDef absent;
    EXPECT_EQ(GoodsPropertyFormat::readItem(absent, &goods, &type, "StrengthenLevel"), 0);
}

TEST_F(GoodsPropertyFormatTest, WriteStoresDecimalTextInItemSlotsOnly)
{
    EXPECT_TRUE(GoodsPropertyFormat::writeItem(item, &type, "StrengthenLevel", 7));
    EXPECT_EQ(item.p1(), "7");
    // Reads the value back through the same slot, so writing and reading must agree on the text
    // form.
    EXPECT_EQ(GoodsPropertyFormat::readItem(item, &goods, &type, "StrengthenLevel"), 7);
    EXPECT_TRUE(GoodsPropertyFormat::writeItem(item, &type, "StrengthenLevel", -3));
    EXPECT_EQ(item.p1(), "-3");

    // Taken after the successful writes, so the comparison below covers the refused ones alone.
    pb::CharacterGoodsItemDef before = item;
    EXPECT_FALSE(GoodsPropertyFormat::writeItem(item, &type, "IsHideFaceDecorator", 1));
    EXPECT_FALSE(GoodsPropertyFormat::writeItem(item, &type, "AddExp", 1));
    EXPECT_FALSE(GoodsPropertyFormat::writeItem(item, &type, "Unknown", 1));
    EXPECT_FALSE(GoodsPropertyFormat::writeItem(item, nullptr, "StrengthenLevel", 1));
    // Compares the whole record, so a refused write that landed in some other parameter would show
    // too.
    EXPECT_TRUE(vela::test::sameRecord(before, item));
    EXPECT_EQ(goods.property2(), 40);
}
