#pragma once

class RouteTable;

// The model's routes: the timer's day change ("DailyReset") refills the
// player's daily counters, resets the daily activities and posts the
// refreshes of the views that show them; the full hour ("HourReset", with a VLInteger of the hour) gives the
// free street-rush reset at the configured hour. The start-up registers
// them with the application mediator. Main thread only.
void registerModelRoutes(RouteTable& routes);
