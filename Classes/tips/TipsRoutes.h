#pragma once

class RouteTable;

// The tips' views by name: the alert box ("AlertBox") and the transient
// alert ("CommonAlert"), as TipsManager makes them, empty. Main thread only.
void registerTipsRoutes(RouteTable& routes);
