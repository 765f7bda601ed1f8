#pragma once

class RouteTable;

// The formation panel's route: "BattleFormationPanel", opened by its notice's set-up.
void registerFormationRoutes(RouteTable& routes);
