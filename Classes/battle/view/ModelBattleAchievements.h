#pragma once

#include "battle/BattleAchievement.h"

// The battle's achievement measurements handed to the battle-mode model,
// which tracks the levels, tells the server and asks for the pop-up: what
// the start-up installs as the battle's BattleAchievementModel. Main thread
// only.
class ModelBattleAchievements : public BattleAchievementModel {
public:
    void checkAchievementByID(int type, int value) override;
};
