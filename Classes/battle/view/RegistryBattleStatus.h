#pragma once

#include "battle/BattleDataManager.h"
#include "model/data/BattleStatus.h"

// The model's BattleStatus answered by the battle's registry: a battle runs
// while a battle root layer is bound. What the start-up installs.
class RegistryBattleStatus : public BattleStatus {
public:
    bool isBattleRunning() const override { return CBattleDataManager::sharedBattleDataManager()->isBattleRunning(); }
};
