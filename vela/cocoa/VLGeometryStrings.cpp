#include "cocoa/VLGeometryStrings.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace vela {

namespace {

// The two numbers of "{a, b}"; false unless the first braces hold exactly two
// non-empty comma-separated pieces and nothing nested.
bool splitWithForm(std::string_view text, float& first, float& second)
{
    size_t open = text.find('{');
    size_t close = text.find('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return false;
    }
    std::string_view content = text.substr(open + 1, close - open - 1);
    if (content.empty() || content.find('{') != std::string_view::npos) {
        return false;
    }
    size_t comma = content.find(',');
    if (comma == std::string_view::npos || content.find(',', comma + 1) != std::string_view::npos) {
        return false;
    }
    std::string_view left = content.substr(0, comma);
    std::string_view right = content.substr(comma + 1);
    if (left.empty() || right.empty()) {
        return false;
    }
    // atof needs a terminated string; it skips leading blanks and stops at
    // the first character that cannot continue the number.
    first = static_cast<float>(std::atof(std::string(left).c_str()));
    second = static_cast<float>(std::atof(std::string(right).c_str()));
    return true;
}

// Position of the n-th '}' (1-based), npos when there are fewer.
size_t findNthClose(std::string_view text, int n)
{
    size_t pos = text.find('}');
    for (int i = 1; i < n && pos != std::string_view::npos; ++i) {
        pos = text.find('}', pos + 1);
    }
    return pos;
}

}  // namespace

VLPoint VLPointFromString(const char* text)
{
    VLPoint point;
    if (text == nullptr || !splitWithForm(text, point.x, point.y)) {
        return VLPointZero;
    }
    return point;
}

VLSize VLSizeFromString(const char* text)
{
    VLSize size;
    if (text == nullptr || !splitWithForm(text, size.width, size.height)) {
        return VLSizeZero;
    }
    return size;
}

VLRect VLRectFromString(const char* text)
{
    if (text == nullptr) {
        return VLRectZero;
    }
    std::string_view all(text);
    size_t open = all.find('{');
    size_t close = findNthClose(all, 3);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return VLRectZero;
    }
    std::string_view content = all.substr(open + 1, close - open - 1);
    size_t originEnd = content.find('}');
    size_t comma = originEnd == std::string_view::npos ? originEnd : content.find(',', originEnd);
    if (comma == std::string_view::npos) {
        return VLRectZero;
    }
    VLRect rect;
    if (!splitWithForm(content.substr(0, comma), rect.origin.x, rect.origin.y) ||
        !splitWithForm(content.substr(comma + 1), rect.size.width, rect.size.height)) {
        return VLRectZero;
    }
    return rect;
}

}  // namespace vela
