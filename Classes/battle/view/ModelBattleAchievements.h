#pragma once

#include "battle/BattleAchievement.h"

// The battle's achievement table and measurements handed to the
// battle-mode model (the boss-rush proxy), which keeps the levels, tracks
// them, tells the server and asks for the pop-up: what the start-up
// installs as the battle's BattleAchievementModel. Main thread only.
class ModelBattleAchievements : public BattleAchievementModel {
public:
    void checkAchievementByID(int type, int value) override;
    void addAchievementConfig(const AchievementConfigs& row) override;
};
