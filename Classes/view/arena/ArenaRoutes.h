#pragma once

#include "seams/Route.h"

class RouteTable;

// The arena views, by route.
namespace ArenaRoutes {
inline constexpr Route kNewRankPanel{"NewRankPanel"};
// The ranking panel's other form (NewRankPanel::Form::kRanking).
inline constexpr Route kCRankPanelView{"CRankPanelView"};
inline constexpr Route kRankSportsView{"RankSportsView"};
inline constexpr Route kRankSportsBattleReportPanel{"RankSportsBattleReportPanel"};
inline constexpr Route kRankSportsRulePanel{"RankSportsRulePanel"};
inline constexpr Route kCRankSportsShopPanel{"CRankSportsShopPanel"};
inline constexpr Route kRankItemContent{"RankItemContent"};
}  // namespace ArenaRoutes

// The arena views' routes, registered by the start-up. Main thread only.
void registerArenaRoutes(RouteTable& routes);
