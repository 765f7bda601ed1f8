/*
 * Covers splitting, lower-casing, cutting UTF-8 text by characters and building HTML text.
 * Splitting and lower-casing write into a string or vector the caller passes, while the other two
 * return new strings. The expected values fix the edge cases callers can meet, such as empty
 * input, counts past the end and markup inside the text.
 */
#include "utils/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtilsTest, SplitKeepsInnerEmptyPiecesOnly)
{
    // A single empty piece is dropped at either end, so ",,a" still keeps its second empty piece
    // and "," gives nothing.
    const std::vector<std::pair<std::string, Pieces>> cases = {
        {"a,b,,c", {"a", "b", "", "c"}},
        {",a", {"a"}},
        {"a,", {"a"}},
        {",,a", {"", "a"}},
        {"abc", {"abc"}},
        {"", {}},
        {",", {}},
    };
    for (const auto& [text, expected] : cases) {
        // The old entry must be gone afterwards: the split replaces the vector's content instead
        // of appending to it.
        Pieces pieces = {"stale"};
        StringUtils::StringSplit(text, ',', pieces);
        EXPECT_EQ(pieces, expected) << '"' << text << '"';
    }
}

TEST(StringUtilsTest, LowerCasesAsciiOnly)
{
    // The non-ASCII characters are made of bytes above 0x7F, which must pass through untouched;
    // even the capital umlaut keeps its case.
    std::string text = u8"ABC\u4e2dÄz";
    StringUtils::toLowerString(text);
    EXPECT_EQ(text, u8"abc\u4e2dÄz");
}

TEST(StringUtilsTest, Utf8SubStringNeverCutsACharacter)
{
    const std::string han = u8"\u4e2d\u6587";  // two 3-byte characters
    const std::string emoji = u8"\U0001F600";  // one 4-byte character
    const std::string umlaut = u8"\u00e9";     // one 2-byte character
    // The count is in characters, not bytes: 3 characters of the first text are 1 + 1 + 3 = 5
    // bytes. A count past the end gives the whole text, and zero or less gives an empty one.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"ab" + han + "cd", 3, "ab" + han.substr(0, 3)},
        {emoji + emoji + "x", 1, emoji},
        {umlaut + "a" + umlaut, 2, umlaut + "a"},
        {"a" + emoji + umlaut, 3, "a" + emoji + umlaut},
        {"short", 10, "short"},
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    for (const auto& [text, count, expected] : cases) {
        EXPECT_EQ(StringUtils::getUTF8SubString(text, count, 0), expected) << text << " / " << count;
    }
}

TEST(StringUtilsTest, HtmlTextWrapsAndEscapes)
{
    EXPECT_EQ(StringUtils::formatHtmlText("Hi", "#ffffff", false, false, nullptr), "<font color='#ffffff'>Hi</font>");
    HtmlParameter link(3, "n", "h");
    EXPECT_EQ(StringUtils::formatHtmlText("Hi", "#ffffff", false, false, &link),
              "<font color='#ffffff'><a id='3' name='n' href='h'>Hi</a></font>");
    // The nesting order is fixed, with bold outside underline and underline outside the font tag;
    // a link, when given, sits innermost.
    EXPECT_EQ(StringUtils::formatHtmlText("Hi", "red", true, true, nullptr),
              "<b><u><font color='red'>Hi</font></u></b>");

    // A player's name and chat line cannot close the tags or add attributes.
    HtmlParameter hostile(7, "x' href='evil", "</a><img src=x>");
    // Attribute values are delimited by single quotes, so a quote inside the name has to become
    // &#39; to stay part of the value.
    EXPECT_EQ(StringUtils::formatHtmlText("<b>&\"", "red", false, false, &hostile),
              "<font color='red'><a id='7' name='x&#39; href=&#39;evil' href='&lt;/a&gt;&lt;img src=x&gt;'>"
              "&lt;b&gt;&amp;&quot;</a></font>");
}

}  // namespace
