#include "platform/VLCommon.h"

#include <cstdarg>
#include <cstdio>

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
    std::printf("%s\n", text);
    std::fflush(stdout);
}

}  // namespace vela
