#pragma once

#include "seams/Route.h"

class RouteTable;

// The general views, by route.
namespace GeneralRoutes {
// The generals list; the guide knows it by this name.
inline constexpr Route kRoleListPanel{"GeneralPanel"};
inline constexpr Route kUpgradeStarView{"UpgradeStarView"};
inline constexpr Route kRoleAttributePanel{"RoleAttributePanel"};
inline constexpr Route kGeneralActivatedPanel{"GeneralActivatedPanel"};
inline constexpr Route kAidePanel{"AidePanel"};
inline constexpr Route kPromoteFightPowerPanel{"PromoteFightPowerPanel"};
}  // namespace GeneralRoutes

// The general views' routes, registered by the start-up. Main thread only.
void registerGeneralRoutes(RouteTable& routes);
