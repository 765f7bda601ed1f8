#pragma once

#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "seams/Route.h"
#include "view/formation/FormationNotices.h"
#include "view/hall/HallNotices.h"

#include <initializer_list>

// The one list of the screens no feature has built yet, which the views'
// routes register (registerViewRoutes) and their test reads. A screen made
// for one of them takes its route and its notice off this list (the
// screen's command, tools/new_screen.py, does) and declares them in its own
// feature.
namespace NotBuilt {

// The routes the game opens by themselves: the mediator logs "no view
// <name> is registered: its screen is not built" and opens nothing (a list
// that may run empty).
inline constexpr std::initializer_list<Route> kRoutes = {};

// The notices that would open one, posted by the hall, its bars and header,
// the tips, the line-up and the equipment's flows: each posting logs
// "<name>: not built" and opens nothing (RouteTable::notBuilt).
inline constexpr std::initializer_list<const char*> kNotices = {};

}  // namespace NotBuilt
