#include "platform/VLCommon.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace vela {

namespace {
constexpr int kMaxLogLength = 16 * 1024;

// A script's line as the log shows it: a control character but a tab (a
// carriage return, an escape) could move a terminal's cursor back over the
// prefix, so it shows as '?'.
std::string shownScriptLine(std::string_view line)
{
    std::string shown(line);
    std::replace_if(
        shown.begin(), shown.end(), [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; }, '?');
    return shown;
}
}  // namespace

std::string VLOneLine(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (const unsigned char c : text) {
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

void VLLog(const char* format, ...)
{
    char buffer[kMaxLogLength + 1] = {};
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, kMaxLogLength, format, args);
    va_end(args);
    std::string_view said(buffer, static_cast<size_t>(std::clamp(length, 0, kMaxLogLength - 1)));
    // A log line is one line: a newline in what it says (a name a player
    // chose) shows escaped, so that no text logged starts a line of its own;
    // a format's own trailing newlines are dropped.
    while (!said.empty() && said.back() == '\n') {
        said.remove_suffix(1);
    }
    std::printf("Vela: %s\n", VLOneLine(said).c_str());
    std::fflush(stdout);
}

void VLLuaLog(const char* text)
{
    std::string_view rest = text ? text : "";
    rest = rest.substr(0, kMaxLogLength);
    do {
        const size_t end = rest.find('\n');
        const std::string line = shownScriptLine(rest.substr(0, end));
        VLLog("[LUA-print] %s", line.c_str());
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    } while (!rest.empty());
}

}  // namespace vela
