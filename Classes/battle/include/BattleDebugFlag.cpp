/*
 * Formats trace lines for the one shared set of switches, and only while a sink is set.
 */
#include "battle/include/BattleDebugFlag.h"

#include <cstdarg>
#include <cstdio>

namespace battle {

BattleDebugFlag* BattleDebugFlag::getInstance()
{
    static BattleDebugFlag flags;
    return &flags;
}

void BattleDebugFlag::SyncLog(const char* format, ...)
{
    const SyncLogSink sink = getInstance()->m_syncLogSink;
    if (sink == nullptr) {
        return;
    }
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    // An overlong line is cut but still ends in a null.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    sink(line);
}

}  // namespace battle
