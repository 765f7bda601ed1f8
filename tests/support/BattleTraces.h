#pragma once

// Keeps the battle's trace lines while it lives, and puts the debug
// switches a test turns on back as they were when it goes.
#include "battle/include/BattleDebugFlag.h"

#include <algorithm>
#include <string>
#include <vector>

class BattleTraces {
public:
    BattleTraces()
    {
        lines().clear();
        flags->m_syncLogSink = keep;
    }
    ~BattleTraces() { *flags = saved; }
    BattleTraces(const BattleTraces&) = delete;
    BattleTraces& operator=(const BattleTraces&) = delete;

    static const std::vector<std::string>& all() { return lines(); }

    // The lines written with `tag`.
    static size_t of(const std::string& tag)
    {
        return static_cast<size_t>(std::count_if(lines().begin(), lines().end(), [&tag](const std::string& line) {
            return line.rfind("String - " + tag + " : ", 0) == 0;
        }));
    }

    battle::BattleDebugFlag* const flags = battle::BattleDebugFlag::getInstance();

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> kept;
        return kept;
    }
    static void keep(const char* line) { lines().push_back(line); }

    const battle::BattleDebugFlag saved = *flags;
};
