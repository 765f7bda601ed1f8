#include "support/VLJsonText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vela::json {
namespace {

std::string nested(int levels)
{
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonTextTest, DepthCountsBracketsOutsideStrings)
{
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"12", 0},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[{", "\"[[", "\\"])", 1},
        {R"({"a": "x\"}]]]"})", 1},
        {"]]]][", 1},
        {R"(["unterminated [[[)", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nestingDepth(c.text, std::strlen(c.text)), c.depth) << c.text;
    }
    const std::string deep = nested(100000);
    EXPECT_EQ(nestingDepth(deep.data(), deep.size(), 10), 11) << "the count stops past the limit";
}

// A text nested past the limit is refused whole, with a log line, in both
// forms of the parse; one at the limit parses.
TEST(JsonTextTest, TooDeepTextsAreRefusedWithALogLine)
{
    for (bool inPlace : {false, true}) {
        for (int levels : {kMaxJsonDepth, kMaxJsonDepth + 1, 200000}) {
            std::string text = nested(levels);
            rapidjson::Document document;
            ::testing::internal::CaptureStdout();
            const bool ok = inPlace ? parseInsitu(document, text.data(), text.size(), "deep.json")
                                    : parse(document, text.data(), text.size(), "deep.json");
            const std::string printed = ::testing::internal::GetCapturedStdout();
            const bool admitted = levels <= kMaxJsonDepth;
            EXPECT_EQ(ok, admitted) << levels;
            EXPECT_EQ(document.HasParseError(), !admitted) << levels;
            EXPECT_EQ(printed.find("deep.json nests deeper than") != std::string::npos, !admitted) << printed;
        }
    }
}

}  // namespace
}  // namespace vela::json
