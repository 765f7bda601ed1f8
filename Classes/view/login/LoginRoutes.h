#pragma once

class RouteTable;

// The login's views by name: the zone list and the announcement panel.
void registerLoginRoutes(RouteTable& routes);
