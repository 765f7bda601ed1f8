#pragma once

#include "seams/Route.h"

class RouteTable;

// The formation's views, by route.
namespace FormationRoutes {
inline constexpr Route kBattleFormationPanel{"BattleFormationPanel"};
}  // namespace FormationRoutes

// The formation panel's route: "BattleFormationPanel", opened by its notice's set-up.
void registerFormationRoutes(RouteTable& routes);
