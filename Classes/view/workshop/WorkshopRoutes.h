#pragma once

#include "seams/Route.h"

class RouteTable;

// The workshop views, by route.
namespace WorkshopRoutes {
inline constexpr Route kGemSyntheticPanel{"GemSyntheticPanel"};
inline constexpr Route kEquipUpgradeView{"EquipUpgradeView"};
inline constexpr Route kEquipSuitView{"EquipSuitView"};
}  // namespace WorkshopRoutes

// The workshop views' routes, registered by the start-up. Main thread only.
void registerWorkshopRoutes(RouteTable& routes);
