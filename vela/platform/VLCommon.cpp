#include "platform/VLCommon.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace vela {

namespace {
constexpr int kMaxLogLength = 16 * 1024;
}

void VLLog(const char* format, ...)
{
    char buffer[kMaxLogLength + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, kMaxLogLength, format, args);
    va_end(args);
    std::printf("Vela: %s\n", buffer);
    std::fflush(stdout);
}

void VLLuaLog(const char* text)
{
    std::string_view rest = text ? text : "";
    rest = rest.substr(0, kMaxLogLength);
    do {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        VLLog("[LUA-print] %.*s", static_cast<int>(line.size()), line.data());
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    } while (!rest.empty());
}

}  // namespace vela
