#pragma once

#include "pb/battle.pb.h"

// What a battle without a story of its own runs as its script, and which
// of its players the script's automatic play takes: decided alike for the
// battle on the screen and for its replay without one, so that both raise
// the same hooks in the same script. Main thread only.
namespace battle {

// The count-down of a battle whose mode sets no other (the live seal, the
// rushes), in seconds; a training battle has none, a story the section's.
constexpr float kDefaultFightSeconds = 600;

// The script a battle of that mode requires (the arena's, or the one of
// every other mode without a story).
const char* modeScriptOf(unsigned int mode);

// Hands the player who just entered the battle to the script's automatic
// play of troops and of skills, by mode; the local side (`own`) of a mode
// that leaves it to the player follows the player's settings, unless the
// level is played as it stands (`corpseLevel`). Raises StartAI and
// StartAISkill through the installed script hooks.
void startAutoPlay(unsigned int mode, const pb::BattlePlayerDef& def, bool own, bool corpseLevel);

}  // namespace battle
