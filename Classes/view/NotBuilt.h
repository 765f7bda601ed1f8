#pragma once

#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "seams/Route.h"
#include "view/formation/FormationNotices.h"
#include "view/hall/HallNotices.h"

#include <initializer_list>

// The one list of the screens no feature has built yet, which the views'
// routes register (registerViewRoutes): empty, every screen being built,
// as ViewRoutesTest checks. A screen whose opener comes before it goes on
// the list; the screen's command, tools/new_screen.py, takes its route and
// its notice off it and declares them in its own feature.
namespace NotBuilt {

// The routes the game opens by themselves: the mediator logs "no view
// <name> is registered: its screen is not built" and opens nothing.
inline constexpr std::initializer_list<Route> kRoutes = {};

// The notices that would open one, posted by the hall, its bars and header,
// the tips, the line-up and the equipment's flows: each posting logs
// "<name>: not built" and opens nothing (RouteTable::notBuilt).
inline constexpr std::initializer_list<const char*> kNotices = {};

}  // namespace NotBuilt
