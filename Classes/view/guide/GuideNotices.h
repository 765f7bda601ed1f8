#pragma once

#include "model/ModelNotices.h"
#include "seams/Notice.h"
#include "view/pve/PveViewNotices.h"

// What the rookie guide hears from the views and what it tells them. The
// guide observes every "heard" notice for the life of the process; the
// touch and cell notices have no poster among the built views yet and stay
// open to any (scripts included).
namespace GuideNotices {
// Heard: the hall entered and left the screen (HallScene).
inline constexpr Notice<> kHallSceneEntered{"HallSceneEntered"};
inline constexpr Notice<> kHallSceneLeaved{"HallSceneLeaved"};
// Heard: a touch began on the arrow mask.
inline constexpr Notice<> kTouchScreen{"TouchScreen"};
// Heard elsewhere: a view switched to a child tab, by the tab's name (MallNotices::kSwitchChildTab).
// Heard: a view asks the guide to test its parameterless conditions.
inline constexpr const Notice<>& kCheckNoParameterGuideCondition = ModelNotices::kCheckNoParameterGuideCondition;
inline constexpr Notice<> kTouchPveSectionItem{"TOUCH_PVE_SECTION_ITEM"};
inline constexpr Notice<> kTouchGeneralCard{"TOUCH_GENERAL_CARD"};
inline constexpr Notice<> kTouchButtonGeneralJoinBattle{"TOUCH_BUTTON_GENERAL_JOIN_BATTLE"};
inline constexpr Notice<> kOnPvpDrawAwardCardComplete{"OnPVPDrawAwardCardComplete"};
inline constexpr Notice<> kUpdateGeneralList{"UpdateGeneralList"};
inline constexpr Notice<> kPutFashionIntoCell{"PUT_FASHION_INTO_CELL"};
inline constexpr Notice<> kPutGemIntoCell{"PUT_GEM_INTO_CELL"};
inline constexpr Notice<> kPutGeneralAwakenIntoCell{"PUT_GENERAL_AWAKEN_INTO_CELL"};
// Heard: shows the new-general panel (its screen is the generals' feature).
inline constexpr Notice<> kActivateFirstGeneral{"ACTIVATE_FIRST_GENERAL"};

// Told: on while a guide runs after an activation test (the hall).
inline constexpr Notice<bool> kRookieGuideActivated{"ROOKIE_GUIDE_ACTIVATED"};
// Told: open the named view.
inline constexpr Notice<const char*> kShowView{"ShowView"};
// Told: the chapter map opens the plan of "chapter,section".
inline constexpr const Notice<const char*>& kShowPveSectionGradeView = PveViewNotices::kShowPveSectionGradeView;
// Told: the PVE settlement panel closes.
inline constexpr Notice<> kHidePveSettlementPanel{"HidePVESettleMentPanel"};
}  // namespace GuideNotices
