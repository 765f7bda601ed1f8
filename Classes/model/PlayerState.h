#pragma once

// Forgets the player's state in every model singleton that holds some
// (records, generals, hires and formations, power records, bag, equipment,
// soldiers, workshop configurations, reminders, VIP configurations, the
// pending card draw, the server clock's offset and the zone's opening time),
// keeping the template tables and the stored user defaults: a fresh login
// (not a reconnection) calls it when its reply arrives, before it sets the
// clock's offset and the zone's opening time, so before its first requests.
// Main thread only.
void clearModelPlayerState();
