#pragma once

#include "seams/Notice.h"

// The notices of the activity views.
namespace ActivityNotices {
// Takes the activity centre off the scene (it is kept for the next showing).
inline constexpr Notice<> kRemoveActivityCenter{"RemoveActivityCenter"};
// A task row's button was touched (the guide follows it too); the task panel closes after a go-to.
inline constexpr Notice<> kTouchTaskPanelGainPrizeButton{"TOUCH_TASK_PANEL_GAIN_PRIZE_BUTTON"};
inline constexpr Notice<> kCloseTaskPanel{"CLOSE_TASK_PANEL"};
// The activity list closes on it (ManagerNotices::kShowCActivityPanel opens it).
inline constexpr Notice<> kActivityClosePanel{"ActivityClosePanel"};
// The activity list's go-to of a membership activity: the month card's pop-up.
inline constexpr Notice<> kActivityPanelShowMonthCardVipView{"ActivityPanelShowMonthCardVipView"};
// The prize panel of a prize just received: its kind (1 an arena battle's
// money, 2 a general's star, 3 an equipment quality's prize) and the kind's value.
struct PrizePanelShow {
    int kind = 1;
    int value = 0;
};
inline constexpr Notice<const PrizePanelShow*> kShowPrizePanel{"ShowPrizePanel"};
// The VIP gift panel of a VIP level (from 1) as a pop-up; another level opens nothing.
inline constexpr Notice<int> kShowVipPrizePanel{"ShowVIPPrizePanel"};
}  // namespace ActivityNotices
