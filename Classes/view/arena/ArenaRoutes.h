#pragma once

#include "seams/Route.h"

class RouteTable;

// The arena views, by route.
namespace ArenaRoutes {
inline constexpr Route kNewRankPanel{"NewRankPanel"};
}  // namespace ArenaRoutes

// The arena views' routes, registered by the start-up. Main thread only.
void registerArenaRoutes(RouteTable& routes);
