#pragma once

#include "battle/BattleDataManager.h"

// The battle modes and limits a city's rules turn on, shared by the city's
// source files.
namespace city_rules {

// The relayed live mode: hidden cities still step, and orders with an army
// count become send plans.
constexpr int kModeLive = 7;
// Robot matches: neutral cities do not grow, robots send one unit per wave.
constexpr int kModeRobotSports = 3;
// Below this share of its maximum (and below 2 soldiers) a city sends nothing.
constexpr float kSendRateLimit = 0.1f;
// The wave timer of a fresh order: past any interval, so the first wave leaves at once.
constexpr float kFreshOrderTimer = 100.0f;

inline const BattleDef* constants()
{
    return CBattleDataManager::sharedBattleDataManager()->getBattleDef();
}

}  // namespace city_rules
