#pragma once

#include "seams/Route.h"

class RouteTable;

// The activity views, by route.
namespace ActivityRoutes {
inline constexpr Route kSignInPanel2{"SignInPanel2"};
inline constexpr Route kActivityCenter{"ActivityCenter"};
inline constexpr Route kTaskPanel{"TaskPanel"};
inline constexpr Route kVipPopView{"VipPopView"};
inline constexpr Route kCActivityMonthVip{"CActivityMonthVip"};
inline constexpr Route kCActivityPanel{"CActivityPanel"};
inline constexpr Route kCPrizeCenterPanel{"CPrizeCenterPanel"};
inline constexpr Route kPrizePanel{"PrizePanel"};
inline constexpr Route kEarnGoldView{"EarnGoldView"};
// The boss-rush boxes' prize preview (the mail's preview is made by the mail's panel).
inline constexpr Route kCPrizeContentPreviewPanel{"CPrizeContentPreviewPanel"};
inline constexpr Route kCVIPContentActivityPanel{"CVIPContentActivityPanel"};
}  // namespace ActivityRoutes

// The activity views' routes, registered by the start-up. Main thread only.
void registerActivityRoutes(RouteTable& routes);
