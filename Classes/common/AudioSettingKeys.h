#pragma once

// The settings-store keys of the player's two sound switches (booleans,
// absent means false). A stored true means switched OFF, despite the names:
// stores already written rely on it.
namespace AudioSettingKeys {

// true: background music is switched off.
constexpr const char* kMusicOff = "enable_background_music";
// true: sound effects and voice lines are switched off.
constexpr const char* kSoundOff = "enable_sound";

}  // namespace AudioSettingKeys
