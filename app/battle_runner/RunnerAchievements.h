#pragma once

#include "battle/BattleAchievement.h"

#include <cstdint>
#include <map>
#include <string>

// The runner's battle-mode model: what the replay measured of the local
// side's achievements, for the server to credit. It keeps no levels (the
// table's rows are ignored): for a measured type (below kFirstRunningTotal)
// the highest value, for a running total the sum of the values, as the
// client's model adds them up; values of 0 or less are left out. Main
// thread only.
class RunnerAchievements : public BattleAchievementModel {
public:
    // The types from which the client's model adds values up.
    static constexpr int kFirstRunningTotal = 17;

    void checkAchievementByID(int type, int value) override;
    void addAchievementConfig(const AchievementConfigs& /*row*/) override {}

    // By type, the types measured in ascending order.
    const std::map<int, int64_t>& measured() const { return values; }
    // "type=value" comma-separated in ascending type order; "-" without any.
    static std::string listed(const std::map<int, int64_t>& measured);

private:
    std::map<int, int64_t> values;
};
