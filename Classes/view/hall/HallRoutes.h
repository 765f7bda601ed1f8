#pragma once

class RouteTable;

// The routes of the hall's heads-up display: the player header, the toolbar
// and the shortcut bar, each kept for the hall's life and shown on
// "ShowCharacterInfoView", "ShowToolBar" and "ShowShortcutBar", and the
// setting panel opened on "ShowSettingPanel". Main thread only.
void registerHallRoutes(RouteTable& routes);

// Opens the view of a route name on the running scene; the mediator logs a
// name no feature has routed yet.
void openHallPanel(const char* name);
