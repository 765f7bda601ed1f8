#pragma once

class RouteTable;

// The common views' routes: the two blocking views, kept by the mediator
// and shown while "ShowAsynchronousBlockView" or
// "ShowServerReconnectBlockView" is on. Main thread only.
void registerCommonRoutes(RouteTable& routes);
