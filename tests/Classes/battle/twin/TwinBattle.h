#pragma once

// The battle's own units in the determinism check's world: a map of four
// cities held by two players and a neutral pair, whose owners send troops
// at fixed logic frames, so that cities conscript, armies march and fight,
// and cities defend, fall and change hands; two towers beside the roads, one
// of them neutral, fire projectiles at the passing units. Both sides cast skills at
// fixed frames, the north a plain skill, the south an anger skill, and the
// cities' own skills fire when they are attacked, so skill states, chance
// conditions and thinned target lists are in play. The sides' generals
// (TwinTables.h) enter and leave cities by relayed orders, turning them
// into their kinds of city, and cast their skills by relayed orders: units
// are taken and led away, states stolen, copied and handed on, units
// cloned, each act behind conditions on its targets. The local side's
// achievements are measured at every step and order. It keeps its own
// collision world (the battle map's), apart from the twin units'. Main
// thread only.
#include "TwinTables.h"
#include "battle/player/LoopbackBattleOrders.h"

#include <cstdint>
#include <string>

class CMapLayer;
class CStateWriter;

class TwinBattle {
public:
    TwinBattle() = default;
    TwinBattle(const TwinBattle&) = delete;
    TwinBattle& operator=(const TwinBattle&) = delete;

    // Builds the map, its cities and players, `localPlayer` ("north" or
    // "south") the client's own; the caller has loaded the battle constants
    // and seeded the generator.
    void start(const std::string& localPlayer);
    // The orders due at `frame`, then the map's step.
    void step(unsigned int frame, double dt);
    void writeState(CStateWriter& writer) const;
    void finish();

    // Projectiles in flight summed over the steps so far: 0 would mean the
    // towers never fired.
    unsigned int getProjectileSteps() const { return projectileSteps; }
    // The local side's achievements measured so far, and their digest.
    unsigned int getAchievementCount() const { return achievements.getCount(); }
    uint64_t getAchievementDigest() const { return achievements.getDigest(); }

private:
    void addTowers();
    void sendOrders(unsigned int frame);

    CMapLayer* map = nullptr;
    TwinTables tables;
    TwinAchievements achievements;
    LoopbackBattleOrders orders;
    unsigned int projectileSteps = 0;
};
