#pragma once

#include "seams/Route.h"

class RouteTable;

// The social views, by route.
namespace SocialRoutes {
inline constexpr Route kChatView{"ChatView"};
inline constexpr Route kMiniChatView{"MiniChatView"};
inline constexpr Route kAnnounceBarView{"AnnounceBarView"};
}  // namespace SocialRoutes

// The social views' routes, registered by the start-up. Main thread only.
void registerSocialRoutes(RouteTable& routes);
