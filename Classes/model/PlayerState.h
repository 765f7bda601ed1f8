#pragma once

// Forgets the player's state in every model singleton that holds some
// (records, generals, hires and formations, power records, bag, equipment,
// soldiers, workshop configurations, reminders, VIP configurations), keeping
// the template tables: a fresh login (not a reconnection) calls it before its
// first requests, after the time synchronisation. Main thread only.
void clearModelPlayerState();
