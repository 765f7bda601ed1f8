#pragma once

#include "seams/Route.h"

class RouteTable;

// The common views, by route.
namespace CommonRoutes {
inline constexpr Route kAsynchronousBlockView{"AsynchronousBlockView"};
inline constexpr Route kServerReconnectBlockView{"ServerReconnectBlockView"};
inline constexpr Route kCharacterLevelUpPopupPanel{"CharacterLevelUpPopupPanel"};
}  // namespace CommonRoutes

// The common views' routes: the two blocking views, kept by the mediator
// and shown while "ShowAsynchronousBlockView" or
// "ShowServerReconnectBlockView" is on. Main thread only.
void registerCommonRoutes(RouteTable& routes);
