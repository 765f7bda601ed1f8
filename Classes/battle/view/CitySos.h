#pragma once

class CBattlePlayer;
class CCity;
class CMapLayer;

// The cities' distress display, worked out at the end of every logic step
// from the logic's state, which it only reads. A city of the local player
// that the marching armies of other teams outnumber calls for help, unless
// enemy units already stand at it; every other city shows its garrison, or
// nothing when it has no owner. The graphics' distress display shows
// nothing yet. Main thread only.
namespace battle {

enum class CitySos {
    kNone,           // no owner
    kCallForHelp,    // the local player's, outnumbered by what marches on it
    kEncircled,      // the same, with enemy units already at it
    kOwnGarrison,    // the local player's, not outnumbered
    kOtherGarrison,  // another player's
};

// `self` is the local player, or null.
CitySos citySosOf(const CMapLayer& map, const CCity& city, const CBattlePlayer* self);
// Every city of the map in map order, told to its graphic.
void updateCitySosAnim(const CMapLayer& map);

}  // namespace battle
