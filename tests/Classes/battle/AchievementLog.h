#pragma once

// Every measurement that reaches the battle-mode model, as (type, value),
// while the log is installed (with SeamStandIn or install()).
#include "battle/BattleAchievement.h"

#include <utility>
#include <vector>

struct AchievementLog : BattleAchievementModel {
    using Reports = std::vector<std::pair<int, int>>;
    void checkAchievementByID(int type, int value) override { reports.emplace_back(type, value); }
    // The reports of one type, in order.
    std::vector<int> valuesOf(int type) const
    {
        std::vector<int> values;
        for (const auto& [reported, value] : reports) {
            if (reported == type) {
                values.push_back(value);
            }
        }
        return values;
    }
    Reports reports;
};
