/*
 * Checks that the JSON getters hand back a member's value or the caller's default, whatever kind
 * of value they are asked to look in. The first test reads from an object with good, null and
 * mistyped members; the second looks into values that are no objects, then goes through index
 * lookups and the purge of the shared helper.
 */
#include "Json/DictionaryHelper.h"

#include <gtest/gtest.h>

using vela::extension::DictionaryHelper;

namespace {

// The parse check does not stop the test; it names the text, so a mistyped literal is not mistaken
// for a getter's failure.
rapidjson::Document parse(const char* text)
{
    rapidjson::Document document;
    document.Parse(text);
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

}  // namespace

TEST(DictionaryHelperTest, GettersReadMembersAndFallBackForMissingNullOrWrongTypes)
{
    DictionaryHelper& h = *DictionaryHelper::shareHelper();
    rapidjson::Document d = parse(R"({"a": 7, "f": 1.5, "s": "", "t": true, "n": null, "big": 3000000000,
        "arr": [1, null, 3], "empty": [], "dup": 1, "dup": 2, "str": "x"})");
    EXPECT_EQ(7, h.getIntValue_json(d, "a", 9));
    // An integer may be read as a float, but not the reverse: 1.5 asked for as an int below gives
    // the default, not 1.
    EXPECT_FLOAT_EQ(7.0f, h.getFloatValue_json(d, "a", 9));
    EXPECT_EQ(9, h.getIntValue_json(d, "b", 9));
    EXPECT_FLOAT_EQ(1.5f, h.getFloatValue_json(d, "f", 9));
    EXPECT_STREQ("", h.getStringValue_json(d, "s", "def"));
    EXPECT_TRUE(h.getBooleanValue_json(d, "t", false));
    // Of two members with the same name the first one counts.
    EXPECT_EQ(1, h.getIntValue_json(d, "dup", 9));
    // An empty array has a true count of 0; the default of 4 is for a member that is missing or no
    // array.
    EXPECT_EQ(0, h.getArrayCount_json(d, "empty", 4));
    EXPECT_EQ(4, h.getArrayCount_json(d, "missing", 4));
    EXPECT_EQ(9, h.getIntValueFromArray_json(d, "arr", 1, 9));
    EXPECT_EQ(3, h.getIntValueFromArray_json(d, "arr", 2, 9));
    EXPECT_EQ(9, h.getIntValueFromArray_json(d, "arr", 3, 9));
    EXPECT_EQ(9, h.getIntValueFromArray_json(d, "arr", -1, 9));

    // Null members and members of the wrong type count as absent.
    EXPECT_EQ(9, h.getIntValue_json(d, "n", 9));
    // Existence asks for the key alone, so a null member exists although the getters treat it as
    // absent.
    EXPECT_TRUE(h.checkObjectExist_json(d, "n"));
    EXPECT_EQ(9, h.getIntValue_json(d, "f", 9));
    // 3000000000 is above the int maximum of 2147483647 and must not wrap to a negative number.
    EXPECT_EQ(9, h.getIntValue_json(d, "big", 9));
    EXPECT_EQ(9, h.getIntValue_json(d, "str", 9));
    EXPECT_FLOAT_EQ(9, h.getFloatValue_json(d, "str", 9));
    EXPECT_TRUE(h.getBooleanValue_json(d, "a", true));
    EXPECT_STREQ("def", h.getStringValue_json(d, "a", "def"));
    EXPECT_EQ(4, h.getArrayCount_json(d, "a", 4));
    EXPECT_EQ(9, h.getIntValueFromArray_json(d, "a", 0, 9));
}

TEST(DictionaryHelperTest, LookupsOnNullOrNonObjectValuesGiveDefaultsAndNeverAssert)
{
    DictionaryHelper& h = *DictionaryHelper::shareHelper();
    // rapidjson itself asserts when a member is looked up in a value that is no object, so the
    // helper has to test the kind first.
    for (const char* text : {"null", "[1, 2, 3]", "5", "\"text\""}) {
        rapidjson::Document d = parse(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(9, h.getIntValue_json(d, "a", 9));
        EXPECT_STREQ("def", h.getStringValue_json(d, "a", "def"));
        EXPECT_FALSE(h.checkObjectExist_json(d, "a"));
        EXPECT_TRUE(h.getSubDictionary_json(d, "a").IsNull());
        // A failed lookup gives a null value that can be passed on, so chained lookups need no
        // check between them.
        EXPECT_EQ(9, h.getIntValue_json(h.getSubDictionary_json(d, "a"), "b", 9));
    }
    rapidjson::Document array = parse("[1, 2, 3]");
    // With an int the lookup goes by index; three elements make 2 the last valid one.
    EXPECT_TRUE(h.checkObjectExist_json(array, 2));
    EXPECT_FALSE(h.checkObjectExist_json(array, 3));
    EXPECT_FALSE(h.checkObjectExist_json(array, -1));
    EXPECT_TRUE(h.getSubDictionary_json(array, 7).IsNull());
    rapidjson::Document object = parse(R"({"a": 1})");
    // An index does not reach into an object, even one that has a member.
    EXPECT_FALSE(h.checkObjectExist_json(object, 0));
    rapidjson::Document null = parse("null");
    EXPECT_FALSE(h.checkObjectExist_json(null));
    EXPECT_FALSE(h.checkObjectExist_json(null, 0));
    // Purging leaves the helper a reader may still hold usable.
    DictionaryHelper* held = DictionaryHelper::shareHelper();
    DictionaryHelper::purgeDictionaryHelper();
    EXPECT_EQ(held, DictionaryHelper::shareHelper());
    EXPECT_EQ(1, held->getIntValue_json(object, "a"));
}
