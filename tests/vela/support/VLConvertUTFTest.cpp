/*
 * Converts short UTF-8 strings to 16-bit and 32-bit units and checks both the result and where the
 * cursors stop. The low-level converters advance the source and target pointers they are given,
 * while the wide wrapper reports an end pointer and an error position.
 */
#include "support/VLConvertUTF.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {

namespace {
const UTF8* bytes(const char* text)
{
    return reinterpret_cast<const UTF8*>(text);
}
}  // namespace

TEST(VLConvertUTFTest, FullOutputStopsBeforeTheSequence)
{
    const char* text = "a\xF0\x9F\x98\x80";  // 'a' then a pair of units
    const UTF8* source = bytes(text);
    UTF16 units[2] = {0, 0};
    UTF16* target = units;
    // Room for one unit is left after 'a', but the four-byte character needs two. Neither half may
    // be written, and the source stays at its first byte so a caller can resume there.
    EXPECT_EQ(ConvertUTF8toUTF16(&source, source + 5, &target, units + 2, strictConversion), targetExhausted);
    EXPECT_EQ(source, bytes(text) + 1);
    EXPECT_EQ(target, units + 1);
    EXPECT_EQ(units[0], 'a');

    source = bytes(text);
    UTF32 wide[2];
    UTF32* wideTarget = wide;
    // The same room suffices here, as each character takes a single 32-bit unit.
    EXPECT_EQ(ConvertUTF8toUTF32(&source, source + 5, &wideTarget, wide + 2, lenientConversion), conversionOK);
    EXPECT_EQ(wideTarget, wide + 2);
    EXPECT_EQ(wide[1], 0x1F600u);
}

TEST(VLConvertUTFTest, FailuresReportWhereTheyStopped)
{
    // In turn: a sequence cut off after its lead byte, an overlong form, and an encoded surrogate
    // following a valid three-byte character. Each stop is the offset where the bad sequence
    // begins.
    const struct {
        const char* text;
        size_t length;
        ConversionResult result;
        size_t stop;
    } cases[] = {
        {"ab\xC3", 3, sourceExhausted, 2},
        {"ab\xC0\x80z", 5, sourceIllegal, 2},
        {"\xE2\x82\xAC\xED\xA0\x80", 6, sourceIllegal, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const UTF8* source = bytes(c.text);
        UTF16 units[8];
        UTF16* target = units;
        EXPECT_EQ(ConvertUTF8toUTF16(&source, source + c.length, &target, units + 8, strictConversion), c.result);
        EXPECT_EQ(source - bytes(c.text), static_cast<ptrdiff_t>(c.stop));

        const UTF8* cursor = bytes(c.text);
        EXPECT_FALSE(isLegalUTF8String(&cursor, cursor + c.length));
        EXPECT_EQ(cursor - bytes(c.text), static_cast<ptrdiff_t>(c.stop));

        std::string input(c.text, c.length);
        alignas(UTF16) char out[32];
        char* end = out;
        const UTF8* errorPos = nullptr;
        EXPECT_FALSE(ConvertUTF8toWide(2, input, end, errorPos));
        // On failure the end pointer stays at the start, even though "ab" before the fault was
        // convertible.
        EXPECT_EQ(end, out);
        EXPECT_EQ(errorPos - bytes(input.c_str()), static_cast<ptrdiff_t>(c.stop));
    }
}

TEST(VLConvertUTFTest, WideWidthsOneAndFour)
{
    std::string text = "x\xE2\x82\xAC";
    char out[32];
    char* end = out;
    const UTF8* errorPos = nullptr;
    ASSERT_TRUE(ConvertUTF8toWide(1, text, end, errorPos));
    EXPECT_EQ(std::string(out, end), text);

    alignas(UTF32) char wide[32];
    end = wide;
    ASSERT_TRUE(ConvertUTF8toWide(4, text, end, errorPos));
    // The end pointer counts bytes: two characters of four bytes make 8.
    ASSERT_EQ(end - wide, 8);
    const UTF32* units = reinterpret_cast<const UTF32*>(wide);
    EXPECT_EQ(units[0], 'x');
    EXPECT_EQ(units[1], 0x20ACu);

    std::string bad = "ok\xFF";
    end = out;
    EXPECT_FALSE(ConvertUTF8toWide(1, bad, end, errorPos));
    // The error position points into the input string itself, so it is valid only while that
    // string lives unchanged.
    EXPECT_EQ(errorPos, reinterpret_cast<const UTF8*>(bad.data()) + 2);
}

TEST(VLConvertUTFDeathTest, UnknownWidthStops)
{
    char out[8];
    char* end = out;
    const UTF8* errorPos = nullptr;
    // The call runs in a child process, whose error output must contain this text.
    EXPECT_DEATH(ConvertUTF8toWide(3, "a", end, errorPos), "WideCharWidth == 1");
}

}  // namespace vela
