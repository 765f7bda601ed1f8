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
    if (count <= 0) {
        return 0;
    }
    int started = 0;
    size_t last = 0;  // where the last character taken starts
    for (size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) {
            continue;
        }
        if (++started > count) {
            return i;
        }
        last = i;
    }
    return started > 0 && text.size() - last < sequenceLength(text[last]) ? last : text.size();
}

}  // namespace vela::ui
