#pragma once

#include "cocoa/VLBoxedValues.h"
#include "seams/Notice.h"

// The notices that open the hall's heads-up display, and the hall's screens:
// the hall itself (through the fade), the activity centre (on an activity
// type's tab, or null for the first) and the transcript modes.
namespace HallNotices {
inline constexpr Notice<> kShowCharacterInfoView{"ShowCharacterInfoView"};
inline constexpr Notice<> kShowSettingPanel{"ShowSettingPanel"};
inline constexpr Notice<> kShowToolBar{"ShowToolBar"};
inline constexpr Notice<> kShowShortcutBar{"ShowShortcutBar"};
inline constexpr Notice<> kSwitchToHall{"SwitchToHall"};
inline constexpr Notice<vela::VLInteger*> kShowActivityCenter{"ShowActivityCenter"};
inline constexpr Notice<> kShowTranscriptModePanel{"ShowTranscriptModePanel"};
}  // namespace HallNotices
