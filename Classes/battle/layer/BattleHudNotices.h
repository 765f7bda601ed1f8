#pragma once

#include "seams/Notice.h"

// What the battle's HUD hears: the fighting-people count changed (the count itself).
namespace BattleHudNotices {
inline constexpr Notice<int> kPeopleChangeValue{"PEOPLE_NOTIFICATION_CHANGEVALUE"};
}  // namespace BattleHudNotices
