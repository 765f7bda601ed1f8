#pragma once

#include "seams/Route.h"

class RouteTable;

// The bag views, by route.
namespace BagRoutes {
inline constexpr Route kBagPanel2{"BagPanel2"};
}  // namespace BagRoutes

// The bag views' routes, registered by the start-up. Main thread only.
void registerBagRoutes(RouteTable& routes);
