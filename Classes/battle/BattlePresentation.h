#pragma once

#include "seams/InstalledSeam.h"

class CBaseGameUnit;
class CBattleLayer;
class CCity;
class CSyncWorld;

// What the battle's logic asks of what shows it: the map layer the battle
// is shown on, the pause of the battle scripts' timers and animations, and
// the dimming over the map while the pause switch is on. The start-up
// installs the battle's view (battle/view/BattleScreen); while nothing is
// installed pausing or dimming shows nothing.
// Main thread only.
class BattlePresentation : public InstalledSeam<BattlePresentation> {
public:
    virtual ~BattlePresentation() = default;

    // The logic clock's world layer from the start of a battle (init) to its
    // end (clear, with null); the clock keeps it alive in between.
    virtual void showOn(CSyncWorld* /*mapLayer*/) {}

    virtual void pauseScripts(bool) {}
    // Told after every change of the pause count and at a battle's init and
    // finish; shows one dimming while `dimmed`.
    virtual void setDimmed(bool) {}

    // A floating number over a city or unit: a hit's harm (kind 0 common, 1
    // critical) or a miss (kind 5, value 0).
    virtual void showValue(const CBaseGameUnit& /*unit*/, double /*value*/, int /*kind*/) {}
    // Another player's unit died at a map point.
    virtual void soldierDeath(float, float) {}
    // Coins drop from a map point towards the purse.
    virtual void dropCoins(float, float) {}
    // A city became or stopped being a windmill: the HUD's effect view and
    // the morale display of the units of that city's owner follow.
    virtual void updateEffectView() {}
    virtual void updateSoldierMoraleAnim(CCity&) {}
    // A mystery award now stands on a city: goods of a template (0: none)
    // and their count, or the gold and the money it gives.
    virtual void showMysteryAward(const CCity& /*city*/, int /*goodsTemplateId*/, int /*count*/, int /*gold*/,
                                  int /*money*/)
    {}
    // A unit took the city's mystery award.
    virtual void removeMysteryAward(const CCity&) {}
};
