#pragma once

#include "model/PvpViews.h"

// The game's answers to what PVP matching asks, as far as they exist: a
// battle runs while the battle's status says so. The find-opponent view,
// the hall and the invitation views come with their screens; until then
// they keep PvpViews' answers (false, or the view skipped with a log line).
// The start-up installs one for the whole run. Main thread only.
class GamePvpViews : public PvpViews {
public:
    bool isBattleRunning() const override;
};
