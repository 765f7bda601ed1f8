#pragma once

#include "seams/Route.h"

class RouteTable;

// The find-opponent mode's views, by route.
namespace PvpRoutes {
inline constexpr Route kPVPFindOpponentModeView{"PVPFindOpponentModeView"};
}  // namespace PvpRoutes

// The find-opponent mode's views by name.
void registerPvpRoutes(RouteTable& routes);
