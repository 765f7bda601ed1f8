/*
 * Pins down the conversion of UTF-8 to UTF-16 and the helpers that work on UTF-16 units.
 * Conversion is all or nothing: well-formed text gives a zero-terminated buffer and its length,
 * while one bad sequence anywhere gives null. The helpers classify white space, trim it from the
 * end of a vector in place, and search backwards for a unit.
 */
#include "support/VLUTF8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vela {

using Units = std::vector<unsigned short>;

TEST(VLUTF8Test, WellFormedTextConvertsToTerminatedUnits)
{
    // Code points above U+FFFF become two units. F0 9F 98 80 is U+1F600: less 0x10000 that leaves
    // 0xF600, whose upper ten bits give D83D and lower ten DE00. U+FFFD is here because it is a
    // legal character in the input and must not be taken for a decoding failure.
    const struct {
        const char* text;
        Units units;
    } cases[] = {
        {"", {}},
        {"Az~", {'A', 'z', '~'}},
        {"\xC3\xA9", {0x00E9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xEF\xBF\xBD", {0xFFFD}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // U+10FFFF, the last code point
        {"a\xE4\xB8\xAD b", {'a', 0x4E2D, ' ', 'b'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int length = -1;
        // The caller owns the returned array and frees it with delete[].
        std::unique_ptr<unsigned short[]> units(vl_utf8_to_utf16(c.text, &length));
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(length, static_cast<int>(c.units.size()));
        EXPECT_EQ(vl_utf16_vec_from_utf16_str(units.get()), c.units);
        // The length leaves out the terminator, which sits just past the last unit.
        EXPECT_EQ(units[c.units.size()], 0);
    }
}

TEST(VLUTF8Test, MalformedTextGivesNull)
{
    const char* cases[] = {
        "\xC3",                      // truncated two-byte sequence
        "ab\xE2\x82",                // truncated three-byte sequence at the end
        "\xC3\x41",                  // lead byte without its continuation
        "\x80",                      // lone continuation byte
        "\xC0\x80",                  // overlong NUL
        "\xC1\xBF",                  // overlong two-byte
        "\xE0\x80\xAF",              // overlong three-byte
        "\xF0\x80\x80\xAF",          // overlong four-byte
        "\xED\xA0\x80",              // lone high surrogate D800
        "\xED\xBF\xBF",              // lone low surrogate DFFF
        "\xED\xA0\xBD\xED\xB8\x80",  // surrogate pair encoded as two sequences
        "\xF4\x90\x80\x80",          // above U+10FFFF
        "\xF8\x88\x80\x80\x80",      // five-byte form
        "\xFE",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        int length = -1;
        EXPECT_EQ(vl_utf8_to_utf16(text, &length), nullptr);
        // A failed conversion leaves the caller's length as it was.
        EXPECT_EQ(length, -1);
    }
    EXPECT_EQ(vl_utf8_to_utf16(nullptr), nullptr);
}

TEST(VLUTF8Test, WhiteSpaceHandling)
{
    for (unsigned short space :
         {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000}) {
        EXPECT_TRUE(isspace_unicode(space)) << std::hex << space;
    }
    // These sit just outside the accepted ranges or merely look blank, such as the zero-width
    // space 200B and the byte order mark FEFF.
    for (unsigned short other : {0x08, 0x0E, 0x61, 0x200B, 0x2027, 0xFEFF}) {
        EXPECT_FALSE(isspace_unicode(other)) << std::hex << other;
    }

    // Only the trailing units go; the space between a and b stays. Each trim is repeated to show
    // that a trimmed or empty vector is left alone.
    Units words = {'a', ' ', 'b', ' ', 0x3000};
    vl_utf8_trim_ws(&words);
    EXPECT_EQ(words, (Units{'a', ' ', 'b'}));
    vl_utf8_trim_ws(&words);
    EXPECT_EQ(words, (Units{'a', ' ', 'b'}));
    Units blanks = {' ', '\t', 0x00A0};
    vl_utf8_trim_ws(&blanks);
    EXPECT_TRUE(blanks.empty());
    vl_utf8_trim_ws(&blanks);
    EXPECT_TRUE(blanks.empty());

    // The result is the index of the last unit that differs from the given one, or -1 when there
    // is none.
    EXPECT_EQ(vl_utf8_find_last_not_char({'x', 'y', 'y'}, 'y'), 0);
    EXPECT_EQ(vl_utf8_find_last_not_char({'x', 'y', 'y'}, 'x'), 2);
    EXPECT_EQ(vl_utf8_find_last_not_char({'y', 'y'}, 'y'), -1);
    EXPECT_EQ(vl_utf8_find_last_not_char({}, 'y'), -1);
}

}  // namespace vela
