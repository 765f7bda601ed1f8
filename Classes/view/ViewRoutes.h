#pragma once

class RouteTable;

// The routes of every view feature, each registered from its own folder
// (<Feature>Routes.cpp), and the notices of the screens not built yet
// (NotBuilt.h). The start-up and the view tests call it with the mediator.
// Main thread only.
void registerViewRoutes(RouteTable& routes);
