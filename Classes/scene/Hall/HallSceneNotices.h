#pragma once

#include "seams/Notice.h"

// What the hall tells the mediator (its entering and leaving, which the
// guide hears, are the guide's notices: view/guide/GuideNotices.h).
namespace HallSceneNotices {
inline constexpr Notice<> kResetMainPopupPanelMediatorState{"ResetMainPopupPanelMediatorState"};
inline constexpr Notice<> kShowTaskHalo{"ShowTaskHalo"};
}  // namespace HallSceneNotices
