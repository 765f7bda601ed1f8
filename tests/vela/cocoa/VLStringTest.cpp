/*
 * Checks VLString's number parsing, its construction from bytes and formats, and its comparison
 * and copying. Strings from the create functions are autoreleased and end with the purge in
 * TearDown, while those on the stack end with their scope.
 */
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {

namespace {
class VLStringTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::purgePoolManager(); }
};
}  // namespace

TEST_F(VLStringTest, NumericConversionsFollowTheCLibrary)
{
    struct Case {
        const char* text;
        int intValue;
        float floatValue;
        bool boolValue;
    };
    // Only the empty string, "0" and "false" in this exact spelling are false, so "00" and "False"
    // are true. For "1.5e2" the integer parse stops at the point and gives 1, while the float
    // parse reads the exponent and gives 150.
    const Case cases[] = {
        {"", 0, 0.0f, false},       {"0", 0, 0.0f, false},   {"false", 0, 0.0f, false},  {"False", 0, 0.0f, true},
        {"no", 0, 0.0f, true},      {"00", 0, 0.0f, true},   {"12abc", 12, 12.0f, true}, {"abc", 0, 0.0f, true},
        {"1.5e2", 1, 150.0f, true}, {"-7", -7, -7.0f, true},
    };
    for (const Case& c : cases) {
        VLString text(c.text);
        EXPECT_EQ(text.intValue(), c.intValue) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(text.floatValue(), c.floatValue) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(text.doubleValue(), static_cast<double>(c.floatValue)) << '"' << c.text << '"';
        EXPECT_EQ(text.boolValue(), c.boolValue) << '"' << c.text << '"';
    }
    // Minus one wraps around to 2^32 - 1.
    EXPECT_EQ(VLString("-1").uintValue(), 4294967295u);
}

TEST_F(VLStringTest, DataEndsAtTheFirstZeroByte)
{
    const unsigned char bytes[] = {'a', 'b', 0, 'c', 'd'};
    VLString* text = VLString::createWithData(bytes, sizeof(bytes));
    EXPECT_STREQ(text->getCString(), "ab");
    EXPECT_EQ(text->length(), 2u);
    EXPECT_EQ(VLString::createWithData(nullptr, 3), nullptr);
}

TEST_F(VLStringTest, FormatIsCutToItsBuffer)
{
    EXPECT_STREQ(VLString::createWithFormat("%d-%s", 7, "x")->getCString(), "7-x");
    const std::string huge(200 * 1024, 'z');
    VLString* cut = VLString::createWithFormat("%s", huge.c_str());
    // The buffer has 102400 bytes and one goes to the terminating zero, so 102399 of the 204800
    // characters remain.
    EXPECT_EQ(cut->length(), 100u * 1024 - 1);
}

TEST_F(VLStringTest, EqualityIsByValueAndOnlyBetweenStrings)
{
    VLString one("1");
    VLString other("1");
    VLString longer("10");
    // It holds the same 1 as the first string, but a different type is never equal.
    VLInteger number(1);
    EXPECT_TRUE(one.isEqual(&other));
    EXPECT_FALSE(one.isEqual(&longer));
    EXPECT_FALSE(one.isEqual(&number));
    EXPECT_FALSE(one.isEqual(nullptr));
    EXPECT_EQ(one.compare("1"), 0);
    EXPECT_LT(one.compare("2"), 0);

    VLObject* copy = one.copy();
    EXPECT_TRUE(one.isEqual(copy));
    // The copy isn't autoreleased; its one reference is the caller's to release.
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();
    EXPECT_EQ(number.copy(), nullptr);
}

}  // namespace vela
