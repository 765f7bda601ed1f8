#pragma once

class RouteTable;

// The battle-mode views: the street overlord's street and its panels, the
// boss rush's screen and its panels, the general battle mode's screen.
void registerBattleModeRoutes(RouteTable& routes);
