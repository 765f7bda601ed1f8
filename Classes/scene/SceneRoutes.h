#pragma once

class RouteTable;

// The scene switches that notifications ask for: "SwitchToHall".
void registerSceneRoutes(RouteTable& routes);
