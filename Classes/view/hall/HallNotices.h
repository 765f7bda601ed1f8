#pragma once

#include "cocoa/VLBoxedValues.h"
#include "seams/Notice.h"
#include "tips/TipsNotices.h"

// The notices that open the hall's heads-up display, and the hall's screens:
// the transcript modes.
namespace HallNotices {
inline constexpr Notice<> kShowCharacterInfoView{"ShowCharacterInfoView"};
inline constexpr Notice<> kShowSettingPanel{"ShowSettingPanel"};
inline constexpr Notice<> kShowTranscriptModePanel{"ShowTranscriptModePanel"};

// The toolbar and the shortcut bar, kept for the hall's life.
inline constexpr Notice<> kShowToolBar{"ShowToolBar"};
inline constexpr Notice<> kShowShortcutBar{"ShowShortcutBar"};
// Folds or unfolds the toolbar; the guide's unfold asks for a state (true: unfolded).
inline constexpr Notice<> kShowToolbar{"ShowToolbar"};
inline constexpr Notice<bool> kUnfoldToolBar{"UnfoldToolBar"};
// The toolbar folded or unfolded: the hall's pop-up panel closes, the mini
// chat shows and slides (1: the toolbar is now folded, 0: unfolded).
inline constexpr Notice<> kHideMainPopupPanel{"HideMainPopupPanel"};
inline constexpr Notice<> kShowMiniChatView{"ShowMiniChatView"};
inline constexpr Notice<int> kTweenShowMiniChatView{"TweenShowMiniChatView"};
// Nothing left to remind of on the toolbar: the hall points the newcomer on.
inline constexpr Notice<> kUpdateGuideHandInfo{"UPDATE_GUIDE_HAND_INFO"};

// The module panels the toolbar opens; the bag on a tab.
inline constexpr const Notice<int>& kShowBagPanel = TipsNotices::kShowBagPanel;
inline constexpr Notice<> kShowGeneralPanel{"ShowGeneralPanel"};
// The leader's soldier management (the activity list's way to more fighting power).
inline constexpr Notice<> kShowSoldierPanel{"ShowSoldierPanel"};
inline constexpr Notice<> kShowTaskPanel{"ShowTaskPanel"};
// The panels the shortcut bar opens; the activity centre on a tab when the
// object is an integer.
inline constexpr Notice<vela::VLInteger*> kShowActivityCenter{"ShowActivityCenter"};
inline constexpr Notice<> kShowPrizeCenterPanel{"ShowPrizeCenterPanel"};
// The hall's sign-in reminder: the activity panel on its sign-in view.
inline constexpr Notice<> kActivityPanelShowSignInView{"ActivityPanelShowSignInView"};
// The activity list's go-to of a level activity: the hall opens the campaign.
inline constexpr Notice<> kActivityPanelShowPveView{"ActivityPanelShowPveView"};
}  // namespace HallNotices
