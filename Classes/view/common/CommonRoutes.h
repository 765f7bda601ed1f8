#pragma once

class RouteTable;

// The common views' routes: the mediator keeps the two blocking views
// ("ShowAsynchronousBlockView", "ShowServerReconnectBlockView"), and
// "WirelessSettingBack" retries with the reconnect view (showing it again
// when it has gone). Main thread only.
void registerCommonRoutes(RouteTable& routes);
