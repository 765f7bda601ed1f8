#pragma once

#include "seams/Route.h"

class RouteTable;

// The tips' views, by route.
namespace TipsRoutes {
inline constexpr Route kAlertBox{"AlertBox"};
inline constexpr Route kCommonAlert{"CommonAlert"};
inline constexpr Route kExperienceGoodsUseView{"ExperienceGoodsUseView"};
}  // namespace TipsRoutes

// The tips' views by name: the alert box ("AlertBox") and the transient
// alert ("CommonAlert"), as TipsManager makes them, empty. Main thread only.
void registerTipsRoutes(RouteTable& routes);
