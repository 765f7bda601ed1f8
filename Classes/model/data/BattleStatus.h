#pragma once

#include "seams/InstalledSeam.h"

// Whether a battle is running, as the model asks it (the power model shows
// no rise pop-up during a battle). The battle's registry answers once the
// start-up installs it; while nothing answers, no battle runs. Main thread only.
class BattleStatus : public InstalledSeam<BattleStatus> {
public:
    virtual ~BattleStatus() = default;
    virtual bool isBattleRunning() const { return false; }
};
