#pragma once

#include "seams/Route.h"

class RouteTable;

// The battle modes' views, by route.
namespace BattleModeRoutes {
inline constexpr Route kStreetOverlordView{"StreetOverlordView"};
inline constexpr Route kStreetOverlordRulePanel{"StreetOverlordRulePanel"};
inline constexpr Route kStreetRushTreaseChestsView{"StreetRushTreaseChestsView"};
inline constexpr Route kSelectGarrisonGeneralView{"SelectGarrisonGeneralView"};
inline constexpr Route kTranscripBossRushModeView{"TranscripBossRushModeView"};
inline constexpr Route kCBossRushReadyPanel{"CBossRushReadyPanel"};
inline constexpr Route kCBossRushShopView{"CBossRushShopView"};
inline constexpr Route kCBossRushModeRulePanel{"CBossRushModeRulePanel"};
inline constexpr Route kTranscripGeneralBattleModeView{"TranscripGeneralBattleModeView"};
}  // namespace BattleModeRoutes

// The battle-mode views: the street overlord's street and its panels, the
// boss rush's screen and its panels, the general battle mode's screen.
void registerBattleModeRoutes(RouteTable& routes);
