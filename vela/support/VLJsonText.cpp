#include "support/VLJsonText.h"

#include "platform/VLCommon.h"

#include <algorithm>

namespace vela::json {

int nestingDepth(const char* text, size_t size, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < size && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

namespace {

// Whether the text may be parsed; a refused one leaves the document with
// the parse error of an empty text.
bool admit(rapidjson::Document& document, const char* text, size_t size, const char* what)
{
    if (nestingDepth(text, size) <= kMaxJsonDepth) {
        return true;
    }
    VLLog("%s nests deeper than %d levels: refused", what, kMaxJsonDepth);
    document.Parse("", 0);
    return false;
}

}  // namespace

bool parse(rapidjson::Document& document, const char* text, size_t size, const char* what)
{
    if (!admit(document, text, size, what)) {
        return false;
    }
    document.Parse<rapidjson::kParseIterativeFlag>(text, size);
    return !document.HasParseError();
}

bool parseInsitu(rapidjson::Document& document, char* text, size_t size, const char* what)
{
    if (!admit(document, text, size, what)) {
        return false;
    }
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(text);
    return !document.HasParseError();
}

}  // namespace vela::json
