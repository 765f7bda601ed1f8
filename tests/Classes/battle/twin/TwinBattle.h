#pragma once

// The battle's own units in the determinism check's world: a map of four
// cities held by two players and a neutral pair, whose owners send troops
// at fixed logic frames, so that cities conscript, armies march and fight,
// and cities defend, fall and change hands. It keeps its own collision
// world (the battle map's), apart from the twin units'. Main thread only.
class CMapLayer;
class CStateWriter;

class TwinBattle {
public:
    TwinBattle() = default;
    TwinBattle(const TwinBattle&) = delete;
    TwinBattle& operator=(const TwinBattle&) = delete;

    // Builds the map, its cities and players; the caller has loaded the
    // battle constants and seeded the generator.
    void start();
    // The orders due at `frame`, then the map's step.
    void step(unsigned int frame, double dt);
    void writeState(CStateWriter& writer) const;
    void finish();

private:
    CMapLayer* map = nullptr;
};
