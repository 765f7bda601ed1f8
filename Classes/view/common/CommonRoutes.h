#pragma once

class RouteTable;

// The common views' routes: the mediator keeps the two blocking views
// ("ShowAsynchronousBlockView", "ShowServerReconnectBlockView"). Main
// thread only.
void registerCommonRoutes(RouteTable& routes);
