/*
 * Reads one parsed row through typed accessors and checks which value comes back when a member
 * does not fit the type asked for. Mismatched and missing members give the caller's default,
 * whereas null reads as the type's empty value. Array access is covered by count and by element.
 */
#include "utils/JsonFields.h"

#include <gtest/gtest.h>

namespace {

// Tables arrive by download: every read of a missing, null or mistyped
// member gives a value, never an assertion.
TEST(JsonFieldsTest, ReadsGiveDefaultsForMissingNullAndMistypedMembers)
{
    rapidjson::Document row;
    row.Parse(R"({"i": 7, "r": 2.75, "big": 1e12, "s": "t", "b": true, "n": null, "a": [1, "x", 3]})");
    ASSERT_FALSE(row.HasParseError());

    EXPECT_EQ(JsonFields::intValue(row, "i", -1), 7);
    // A fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ(JsonFields::intValue(row, "r", -1), 2);
    EXPECT_EQ(JsonFields::intValue(row, "big", -1), -1) << "out of range";
    EXPECT_EQ(JsonFields::intValue(row, "s", -1), -1) << "a text";
    EXPECT_EQ(JsonFields::intValue(row, "n", -1), 0) << "null reads 0";
    EXPECT_EQ(JsonFields::intValue(row, "missing", -1), -1);
    EXPECT_FLOAT_EQ(JsonFields::floatValue(row, "i", -1), 7.0f);
    EXPECT_FLOAT_EQ(JsonFields::floatValue(row, "b", -1), -1.0f);
    EXPECT_EQ(JsonFields::stringValue(row, "s", "d"), "t");
    EXPECT_EQ(JsonFields::stringValue(row, "i", "d"), "d");
    // A null text reads as empty rather than as the default "d", in line with null reading 0 as a
    // number.
    EXPECT_EQ(JsonFields::stringValue(row, "n", "d"), "");
    EXPECT_TRUE(JsonFields::boolValue(row, "b", false));
    EXPECT_TRUE(JsonFields::boolValue(row, "i", true));

    EXPECT_EQ(JsonFields::arrayCount(row, "a"), 3u);
    EXPECT_EQ(JsonFields::arrayCount(row, "s"), 0u);
    EXPECT_EQ(JsonFields::toInt(JsonFields::arrayElement(row, "a", 1), -1), -1);
    EXPECT_EQ(JsonFields::toInt(JsonFields::arrayElement(row, "a", 2), -1), 3);
    // Index 3 is one past the last of three elements and gives a null pointer.
    EXPECT_EQ(JsonFields::arrayElement(row, "a", 3), nullptr);

    rapidjson::Document notObject;
    notObject.Parse("[1]");
    // The root is an array here, so a lookup by name must fall back to the default.
    EXPECT_EQ(JsonFields::intValue(notObject, "i", 5), 5);
    EXPECT_EQ(JsonFields::arrayCount(notObject, "a"), 0u);
}

}  // namespace
