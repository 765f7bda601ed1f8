#pragma once

// The smallest complete pb::BattlePlayerDef on the wire: its seven
// required fields, strings empty and numbers 0 (14 bytes, length 0e).
// Schemas that embed a battle player use it as the embedded record.
#define VL_BATTLE_PLAYER_HEX "0a 00 12 00 18 00 20 00 28 00 30 00 50 00"

// The same record without charName (12 bytes, length 0c).
#define VL_BATTLE_PLAYER_NO_NAME_HEX "0a 00 18 00 20 00 28 00 30 00 50 00"
