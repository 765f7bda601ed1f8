#pragma once

#include "battle/BattleDataManager.h"

// The limits and answers a city's rules turn on, shared by the city's
// source files (the battle modes are in BattleKinds.h).
namespace city_rules {

// The most soldiers a city holds, whatever a script or a skill sets: the
// views show the count as an int.
constexpr double kMaxSoldierCount = 2147483647.0;
// Below this share of its maximum (and below 2 soldiers) a city sends nothing.
constexpr float kSendRateLimit = 0.1f;
// The answers of CCity::isCanSendTroopsTo: 1 lets the order go, the others
// say why not. 6 and 10 are never given by the city; the touch input still
// has a tip for each.
enum SendResult {
    kSendAllowed = 1,
    kSendVetoed = 2,
    kSendStateForbids = 3,
    kCannotAttack = 4,
    kCannotReinforce = 5,
    kSendTired = 6,
    kSendTooFew = 7,
    kTargetCannotBeAttacked = 8,
    kTargetCannotBeReinforced = 9,
    kSendClosed = 10,
    kSendUnderRepair = 11,
};
// The wave timer of a fresh order: past any interval, so the first wave leaves at once.
constexpr float kFreshOrderTimer = 100.0f;

inline const BattleDef* constants()
{
    return CBattleDataManager::sharedBattleDataManager()->getBattleDef();
}

}  // namespace city_rules
