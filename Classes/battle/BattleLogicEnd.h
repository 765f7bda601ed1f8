#pragma once

class CMapLayer;

// The logic's share of a battle's tear-down, run by the battle layer's and
// by the twin's alike, so that nothing one battle leaves in the logic's
// singletons (the clock's processors and messages, the armies, the
// players, the controls) reaches the next. Main thread only.
class BattleLogicEnd {
public:
    // Before the presentation leaves the map: the players off the clock, the
    // armies gone, the map finished (null: none), then the clock cleared.
    static void stop(CMapLayer* map);
    // After the battle's script ended: the registry's battle and players,
    // the controls and the battle's globals.
    static void forget();
};
