#pragma once

class RouteTable;

// The guide's route: "ShowView", posted by its action of that name, opens
// the view of the route it names on the running scene; a name no feature
// has registered is refused with the mediator's log line and opens nothing.
// Main thread only.
void registerGuideRoutes(RouteTable& routes);
