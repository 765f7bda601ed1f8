#include "Studio/GUI/UIWidgets/UIUTF8.h"

namespace vela::ui {

namespace {
bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The bytes the sequence that this byte leads declares.
size_t sequenceLength(char byte)
{
    const unsigned char lead = static_cast<unsigned char>(byte);
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The length of the whole sequence starting at `at`, or 0 when it starts
// with a continuation byte, runs past the end or misses a continuation byte.
size_t wholeSequenceAt(const std::string& text, size_t at)
{
    if (!startsCharacter(text[at])) {
        return 0;
    }
    const size_t length = sequenceLength(text[at]);
    if (text.size() - at < length) {
        return 0;
    }
    for (size_t i = at + 1; i < at + length; ++i) {
        if (startsCharacter(text[i])) {
            return 0;
        }
    }
    return length;
}
}  // namespace

int utf8CharCount(const std::string& text)
{
    int count = 0;
    for (char byte : text) {
        count += startsCharacter(byte) ? 1 : 0;
    }
    return count;
}

size_t utf8PrefixBytes(const std::string& text, int count)
{
    size_t end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        const size_t length = wholeSequenceAt(text, end);
        if (length == 0) {
            break;
        }
        end += length;
    }
    return end;
}

}  // namespace vela::ui
