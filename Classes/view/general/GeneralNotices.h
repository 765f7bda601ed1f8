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
// The leader's skill tab marked its war skill: the red points of skills ask again.
inline constexpr Notice<> kChangeUsingSkill{"ChangeUsingSkill"};
// Posted by a guide step to open the leader's star upgrade view from the role attribute panel.
inline constexpr Notice<> kOnShowUpgradeStarPanel{"OnShowUpgradeStarPanel"};
// Opens the star upgrade view of a general (by id; empty or none: the leader).
inline constexpr Notice<vela::VLString*> kShowUpgradeStarView{"ShowUpgradeStarView"};

// The equipment workshop and the avatar panel that selects its piece.
// Focus the slot of that tag (0 to 7 the leader's, 10 to 15 a general's).
inline constexpr Notice<int> kFocusEquip{"FocusEquip"};
// The workshop shows a character (a general's id; empty: the leader): its slots focus on a tap.
inline constexpr Notice<vela::VLString*> kFocusVisiable{"FocusVisiable"};
inline constexpr Notice<> kFocusInvisiable{"FocusInvisiable"};
// The workshop closed: the ground pieces lose their grey.
inline constexpr Notice<> kInEquipUp{"InEquipUp"};
// The workshop works on the leader's piece of that item id, or a general's piece of that equipment id.
inline constexpr Notice<vela::VLString*> kSelectRolelEquip{"SelectRolelEquip"};
inline constexpr Notice<int> kSelectGeneralEquip{"SelectGeneralEquip"};
// A slot was released: the leader's piece by item id, a general's by equipment id.
inline constexpr Notice<vela::VLString*> kToucheCellSelectRoleEquip{"ToucheCellSelectRoleEquip"};
inline constexpr Notice<int> kToucheCellSelectGeneralEquip{"ToucheCellSelectGeneralEquip"};
// The general whose slot took the focus (empty: the leader).
inline constexpr Notice<vela::VLString*> kCurrentGeneralId{"CurrentGeneralId"};
// A candidate of the aide chooser was tapped (its template id).
inline constexpr Notice<int> kUpdateAideFocused{"UpdateAideFocused"};
// An aide chooser left: the aide rows open one again.
inline constexpr Notice<> kUpdateGeneralAideItemNum{"UpdateGeneralAideItemNum"};
}  // namespace GeneralNotices
