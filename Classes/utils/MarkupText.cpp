#include "utils/MarkupText.h"

#include <utility>

namespace {

// U+E000 and U+E001, which no shipped text holds.
constexpr std::pair<const char*, const char*> kStandIns[] = {{"<", "\xEE\x80\x80"}, {",", "\xEE\x80\x81"}};

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement is never scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

namespace MarkupText {

std::string literal(const std::string& text)
{
    std::string out = text;
    for (const auto& [character, standIn] : kStandIns) {
        // Each one-byte character becomes three bytes: "a<b,c" grows from 5 bytes to 9.
        out = replaced(out, character, standIn);
    }
    return out;
}

std::string shown(const std::string& text)
{
    std::string out = text;
    for (const auto& [character, standIn] : kStandIns) {
        out = replaced(out, standIn, character);
    }
    return out;
}

}  // namespace MarkupText
