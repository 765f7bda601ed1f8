#pragma once

class RouteTable;

// The battle settlement's route: "BattleSettlementView", opened on the
// battle controller's result (every alert box closed first).
void registerSettlementRoutes(RouteTable& routes);
