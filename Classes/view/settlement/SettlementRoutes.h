#pragma once

#include "seams/Route.h"

class RouteTable;

// The settlement's views, by route.
namespace SettlementRoutes {
inline constexpr Route kBattleSettlementView{"BattleSettlementView"};
}  // namespace SettlementRoutes

// The battle settlement's route: "BattleSettlementView", opened on the
// battle controller's result (every alert box closed first).
void registerSettlementRoutes(RouteTable& routes);
