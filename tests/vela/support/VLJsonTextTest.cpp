#include "support/VLJsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vela::json {
namespace {

std::string nested(int levels)
{
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

// Texts of `levels` levels of arrays and objects taken in turn, the innermost
// holding `inner`.
std::string mixed(int levels, const std::string& inner)
{
    std::string open;
    std::string close;
    for (int level = 0; level < levels; ++level) {
        open += level % 2 == 0 ? "[" : "{\"k\": ";
        close.insert(0, level % 2 == 0 ? "]" : "}");
    }
    return open + inner + close;
}

// Objects count as arrays do, and brackets inside strings count for
// nothing; a text that is broken is reported with the reader's own error.
TEST(JsonTextTest, DepthCountsArraysAndObjectsOutsideStrings)
{
    const std::string strings = R"(["[[[{", "\"[[", "\\"])";
    const struct {
        std::string text;
        bool ok;
        rapidjson::ParseErrorCode error;
    } cases[] = {
        {mixed(kMaxJsonDepth - 1, strings), true, rapidjson::kParseErrorNone},
        {mixed(kMaxJsonDepth, strings), false, rapidjson::kParseErrorTermination},
        {mixed(kMaxJsonDepth + 1, "1"), false, rapidjson::kParseErrorTermination},
        {mixed(kMaxJsonDepth, "1"), true, rapidjson::kParseErrorNone},
        {"[1, ]", false, rapidjson::kParseErrorValueInvalid},
        {"", false, rapidjson::kParseErrorDocumentEmpty},
    };
    for (const auto& c : cases) {
        rapidjson::Document document;
        const rapidjson::ParseResult result = parse(document, c.text.data(), c.text.size(), "mixed.json");
        EXPECT_EQ(!result.IsError(), c.ok) << c.text.substr(0, 40);
        EXPECT_EQ(result.Code(), c.error) << c.text.substr(0, 40);
        EXPECT_EQ(document.HasParseError(), !c.ok);
    }
    rapidjson::Document document;
    const char broken[] = "{\"a\": [1, 2}";
    EXPECT_EQ(parse(document, broken, sizeof broken - 1, "broken.json").Offset(), 11u);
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

// Loaders parse on worker threads: a text at the limit must not need more
// stack than one has.
TEST(JsonTextTest, TextsAtTheLimitParseOnAWorkerThread)
{
    const std::string text = mixed(kMaxJsonDepth, "1");
    bool ok = false;
    std::thread([&] {
        rapidjson::Document document;
        ok = !parse(document, text.data(), text.size(), "deep.json").IsError();
    }).join();
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace vela::json
