#pragma once

class RouteTable;

// The routes of the hall's heads-up display: the player header, kept for
// the hall's life and shown on "ShowCharacterInfoView", and the setting
// panel opened on "ShowSettingPanel". Main thread only.
void registerHallRoutes(RouteTable& routes);
