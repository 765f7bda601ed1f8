#pragma once

#include "seams/Route.h"

class RouteTable;

// The login's views, by route.
namespace LoginRoutes {
inline constexpr Route kZoneListView{"ZoneListView"};
inline constexpr Route kAnnouncementPanel{"AnnouncementPanel"};
}  // namespace LoginRoutes

// The login's views by name: the zone list and the announcement panel.
void registerLoginRoutes(RouteTable& routes);
