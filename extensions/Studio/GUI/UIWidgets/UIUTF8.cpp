#include "Studio/GUI/UIWidgets/UIUTF8.h"

namespace vela::ui {

namespace {
bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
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
    for (size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i]) && ++started > count) {
            return i;
        }
    }
    return text.size();
}

}  // namespace vela::ui
