#pragma once

class RouteTable;

// The find-opponent mode's views by name.
void registerPvpRoutes(RouteTable& routes);
