#include "utils/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* format;
    std::vector<TextFormat::Arg> args;
    std::string expected;
};

TEST(TextFormatTest, FormatsTypedArgumentsAsPrintfWould)
{
    const std::vector<Case> cases = {
        {"%d and %d", {3, 4}, "3 and 4"},
        {"%i|%u|%x|%X|%o", {-5, 7u, 255, 255, 8}, "-5|7|ff|FF|10"},
        {"%ld %lld", {long(-2), LLONG_MAX}, "-2 9223372036854775807"},
        {"%c%c", {'o', 107}, "ok"},
        {"%s wins", {"Lin"}, "Lin wins"},
        {"%s", {std::string("text")}, "text"},
        {"%f", {1.5}, "1.500000"},
        {"%.2f%%", {12.345f}, "12.35%" /* rounding of 12.345f */},
        {"%.0f", {2.5}, "2"},
        {"%05d|%-4d|%+d|% d", {42, 7, 3, 3}, "00042|7   |+3| 3"},
        {"%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"},
        {"100%%", {}, "100%"},
        {"no conversions", {1, 2}, "no conversions"},
        {u8"\u7b2c%d\u7ae0", {3}, u8"\u7b2c3\u7ae0"},
        {"%hd %hhu %zu", {1, 2, size_t(3)}, "1 2 3"},
        {"%5%|%-3%|%d", {7}, "%|%|7"},  // a padded percent takes no argument
        {"%u|%x|%X", {-1, -1, int16_t(-2)}, "4294967295|ffffffff|FFFFFFFE"},
        {"%x|%u", {int64_t(-1), -1L}, "ffffffffffffffff|18446744073709551615"},
        {"%c|%c|%c|%3c", {233, 0x4E2D, 0x1F600, 'a'}, u8"\u00e9|\u4e2d|\U0001F600|  a"},
        {"%c|%c|%c", {0xD800, 0x110000, u8"\u4e2d\u6587"}, u8"||\u4e2d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::format(c.format, c.args), c.expected) << c.format;
    }
}

enum Plain { PLAIN_THREE = 3 };
enum class Scoped : uint8_t { Top = 200 };

TEST(TextFormatTest, EnumsFormatAsTheirUnderlyingValue)
{
    EXPECT_EQ(TextFormat::format("%d|%u|%d", {PLAIN_THREE, Scoped::Top, Scoped::Top}), "3|200|200");
}

// Format texts arrive by download: none of these may touch memory it was
// not given (run under the sanitizers), and each gives a defined text.
TEST(TextFormatTest, HostileFormatsStayInsideTheirArguments)
{
    const std::vector<Case> cases = {
        {"%d %d", {1}, "1 "},                        // missing argument: empty
        {"%s%s%s%s%s", {}, ""},                      // no arguments at all
        {"a%nb", {5}, "ab"},                         // %n writes nothing and takes nothing
        {"%n%d", {9}, "9"},     {"%s", {12}, "12"},  // a number where a text is asked
        {"%d", {"34"}, "34"},                        // a text where a number is asked
        {"%d", {"x"}, "0"},     {"%f", {2}, "2.000000"},
        {"%c", {""}, ""},       {"%q|%", {1}, "|"},  // unknown conversion, trailing percent
        {"%*d", {5, 6}, "d"},                        // '*' is no width here: an unknown conversion
        {"%1$s", {"a"}, "s"},                        // no positional arguments
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::format(c.format, c.args), c.expected) << c.format;
    }

    // Width and precision are capped rather than allocating or printing without bound.
    EXPECT_EQ(TextFormat::format("%999999999d", {1}).size(), size_t(TextFormat::kMaxWidth));
    const std::string precise = TextFormat::format("%.999999f", {1.0});
    EXPECT_EQ(precise.size(), size_t(2 + TextFormat::kMaxPrecision));
}

}  // namespace
