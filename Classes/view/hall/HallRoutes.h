#pragma once

#include "seams/Route.h"

class RouteTable;

// The hall's views, by route.
namespace HallRoutes {
inline constexpr Route kCharacterInfoView{"CharacterInfoView"};
inline constexpr Route kToolbar{"Toolbar"};
inline constexpr Route kShortcutBar{"ShortcutBar"};
inline constexpr Route kSettingPanel{"SettingPanel"};
// The friends panel, the social views' own, which the toolbar opens.
inline constexpr Route kFriendPanel2{"FriendPanel2"};
}  // namespace HallRoutes

// The routes of the hall's heads-up display: the player header, the toolbar
// and the shortcut bar, each kept for the hall's life and shown on
// "ShowCharacterInfoView", "ShowToolBar" and "ShowShortcutBar", and the
// setting panel opened on "ShowSettingPanel". Main thread only.
void registerHallRoutes(RouteTable& routes);
