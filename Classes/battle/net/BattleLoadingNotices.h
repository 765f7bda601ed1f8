#pragma once

#include "cocoa/VLBoxedValues.h"
#include "seams/Notice.h"

// What the battle's resource loader tells the loading screens.
namespace BattleLoadingNotices {
// The loader issued its requests.
inline constexpr Notice<> kStartLoadBattle{"START_LOAD_BATTLE"};
// The combined progress as a whole percentage, after each counted callback.
inline constexpr Notice<vela::VLInteger*> kUpdateFightingLoadingProgress{"UpdateFightingLoadingProgress"};
}  // namespace BattleLoadingNotices
