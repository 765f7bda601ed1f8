#include "RunnerAchievements.h"

#include <algorithm>

void RunnerAchievements::checkAchievementByID(int type, int value)
{
    // No level of either kind is reached by a value of 0 or less.
    if (value <= 0) {
        return;
    }
    int64_t& kept = values[type];
    kept = type < kFirstRunningTotal ? std::max<int64_t>(kept, value) : kept + value;
}

std::string RunnerAchievements::listed(const std::map<int, int64_t>& measured)
{
    std::string text;
    for (const auto& [type, value] : measured) {
        text += (text.empty() ? "" : ",") + std::to_string(type) + "=" + std::to_string(value);
    }
    return text.empty() ? "-" : text;
}
