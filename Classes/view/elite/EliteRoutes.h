#pragma once

#include "seams/Route.h"

class RouteTable;

// The elite views, by route.
namespace EliteRoutes {
inline constexpr Route kAshvaneModeView{"AshvaneModeView"};
inline constexpr Route kAshvaneEliteView{"AshvaneEliteView"};
}  // namespace EliteRoutes

// The elite views' routes, registered by the start-up. Main thread only.
void registerEliteRoutes(RouteTable& routes);
