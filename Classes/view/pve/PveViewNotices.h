#pragma once

#include "seams/Notice.h"

// The notices of the chapter map and its panels.
namespace PveViewNotices {
// The chapter map goes over to the chapter of the mode just chosen.
inline constexpr Notice<> kPveViewModeChange{"PveViewModeChange"};
// Locks (true) or frees the chapter map's scrolling.
inline constexpr Notice<bool> kPveViewLockScroll{"PveViewLockScroll"};
// The chapter map is built anew on the chapter.
inline constexpr Notice<int> kUpdateChapterView{"update_chapter_view"};
// The sweep prize panel was collected (the detail shows the vouchers and battles left).
inline constexpr Notice<> kGainBattlefieldRaidsSucceed{"GainBattlefieldRaidsSucceed"};
// The chapter map opens the plan of the section the player is advised to fight next.
inline constexpr Notice<> kOpenPveSectionPanel{"OpenPveSectionPanel"};
// The chapter map opens the plan of the section named "chapter,section" (the guide's).
inline constexpr Notice<const char*> kShowPveSectionGradeView{"SHOW_PVE_SECTION_GRADE_VIEW"};
// The star shop opened over the chapter map (its decorations hide), and closed again.
inline constexpr Notice<> kShowPveStarShopView{"ShowPveStarShopView"};
inline constexpr Notice<> kHidePveStarShopView{"HidePveStarShopView"};
// The instance-mode chooser's list jumps to its right end, as its right arrow does (a guide step posts it).
inline constexpr Notice<> kScrollWharfViewToLeft{"SCROLL_WHARF_VIEW_TO_LEFT"};
}  // namespace PveViewNotices
