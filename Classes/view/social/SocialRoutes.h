#pragma once

#include "seams/Route.h"
#include "view/hall/HallRoutes.h"

class RouteTable;

// The social views, by route.
namespace SocialRoutes {
inline constexpr Route kChatView{"ChatView"};
inline constexpr Route kMiniChatView{"MiniChatView"};
inline constexpr Route kAnnounceBarView{"AnnounceBarView"};
// Opened by the hall, which names it.
using HallRoutes::kFriendPanel2;
inline constexpr Route kGiftRegardMessagePanel{"GiftRegardMessagePanel"};
inline constexpr Route kPresentGiftPanel{"PresentGiftPanel"};
inline constexpr Route kPrivateChatChooserView{"PrivateChatChooserView"};
inline constexpr Route kCSocialPanel{"CSocialPanel"};
}  // namespace SocialRoutes

// The social views' routes, registered by the start-up. Main thread only.
void registerSocialRoutes(RouteTable& routes);
