#pragma once

#include "seams/InstalledSeam.h"

class CBattleLayer;
class CSyncWorld;

// What the battle's logic asks of what shows it: the map layer the battle
// is shown on, the battle root layer's pause flag, the pause of the battle
// scripts' timers and animations, and the dimming over the map while the
// pause switch is on. The start-up
// installs the battle's view (battle/view/BattleScreen); while nothing is
// installed no battle is paused, and pausing or dimming shows nothing.
// Main thread only.
class BattlePresentation : public InstalledSeam<BattlePresentation> {
public:
    virtual ~BattlePresentation() = default;

    // The logic clock's world layer from the start of a battle (init) to its
    // end (clear, with null); the clock keeps it alive in between.
    virtual void showOn(CSyncWorld* /*mapLayer*/) {}

    virtual bool isBattlePaused(CBattleLayer*) const { return false; }
    virtual void setBattlePaused(CBattleLayer*, bool) {}
    virtual void pauseScripts(bool) {}
    // Told after every change of the pause count and at a battle's init and
    // finish; shows one dimming while `dimmed`.
    virtual void setDimmed(bool) {}
};
