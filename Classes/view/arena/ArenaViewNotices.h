#pragma once

#include "seams/Notice.h"

// The notices of the arena views.
namespace ArenaViewNotices {
// Opens the new rank panel.
inline constexpr Notice<> kShowNewRankPanel{"ShowNewRankPanel"};
// Opens the ranking panel of the level, fighting-power, renown and arena tabs.
inline constexpr Notice<> kShowRankingPanel{"ShowRankingPanel"};
// Opens the rank sports view.
inline constexpr Notice<> kShowRankSportsView{"ShowRankSportsView"};
// Opens the rank sports battle report panel.
inline constexpr Notice<> kShowRankSportsBattleReportPanel{"ShowRankSportsBattleReportPanel"};
// Opens the rank sports rule panel.
inline constexpr Notice<> kShowRankSportsRulePanel{"ShowRankSportsRulePanel"};
// Opens the arena shop; the arena view's shop button opens it too.
inline constexpr Notice<> kShowCRankSportsShopPanel{"ShowCRankSportsShopPanel"};
// The arena shop opened (true) or closed (false): the arena view hides its score and shop button meanwhile.
inline constexpr Notice<bool> kHideRankSportsPanelItem{"hide_ranksportspanel_item"};
}  // namespace ArenaViewNotices
