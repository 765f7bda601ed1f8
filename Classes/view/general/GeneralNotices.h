#pragma once

#include "cocoa/VLString.h"
#include "seams/Notice.h"

// The notices of the general views.
namespace GeneralNotices {
// Opens the role attribute panel on a general's template id (0: the leader).
inline constexpr Notice<int> kShowGeneralInfoPanel{"ShowGeneralInfoPanel"};
// Opens the role attribute panel on the leader, at an option tab (1 to 4).
inline constexpr Notice<int> kShowRoleAttributePanel{"SHOW_ROLE_ATTIBUTE_PANEL"};
// The role attribute panel left the screen: the list's cards take taps again.
inline constexpr Notice<> kRoleAttributeExit{"RoleAttributeExit"};
// Whether the generals list may scroll.
inline constexpr Notice<bool> kSetSlidingFlag{"SetSlidingFlag"};
// Opens the star upgrade view of a general (by id; empty or none: the leader).
inline constexpr Notice<vela::VLString*> kShowUpgradeStarView{"ShowUpgradeStarView"};
}  // namespace GeneralNotices
