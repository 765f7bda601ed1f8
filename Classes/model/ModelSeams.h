#pragma once

// Installs the lookups and reactions between the model's two halves: the
// soldier queries from the soldier table, the equipment and bag queries of
// the fighting-power model from the equipment, goods and fashion data, the
// player's generals as the equipment tables see them, and what bag and
// equipment changes set off in the power model and the reminders.
// The start-up calls it once, beside registerModelTableLoaders. Main thread only.
void installModelSeams();
