#pragma once

#include "seams/Notice.h"

// What the hall tells the newcomer guide and the mediator, and what the
// guide tells the hall.
namespace HallSceneNotices {
inline constexpr Notice<> kResetMainPopupPanelMediatorState{"ResetMainPopupPanelMediatorState"};
inline constexpr Notice<> kHallSceneEntered{"HallSceneEntered"};
inline constexpr Notice<> kHallSceneLeaved{"HallSceneLeaved"};
inline constexpr Notice<> kShowTaskHalo{"ShowTaskHalo"};
// On while the newcomer guide runs.
inline constexpr Notice<bool> kRookieGuideActivated{"ROOKIE_GUIDE_ACTIVATED"};
}  // namespace HallSceneNotices
