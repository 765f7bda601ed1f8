#pragma once

// The battle's own units in the determinism check's world: a map of four
// cities held by two players and a neutral pair, whose owners send troops
// at fixed logic frames, so that cities conscript, armies march and fight,
// and cities defend, fall and change hands; two towers beside the roads, one
// of them neutral, fire projectiles at the passing units. Both sides cast skills at
// fixed frames, the north a plain skill, the south an anger skill, and the
// cities' own skills fire when they are attacked, so skill states, chance
// conditions and thinned target lists are in play. It keeps its own
// collision world (the battle map's), apart from the twin units'. Main
// thread only.
#include "battle/BattleTemplates.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "pb/skill.pb.h"

#include <map>
#include <memory>
#include <string>

class CMapLayer;
class CStateWriter;

// The twin battle's skill tables.
class TwinTables : public BattleTemplates {
public:
    const pb::SkillDef* getSkill(int id) const override;
    const pb::SkillStateDef* getSkillState(int id) const override;
    const AngerSkillRecord* getAngerSkill(int id) const override;

    std::map<int, pb::SkillDef> skills;
    std::map<int, pb::SkillStateDef> states;
    std::map<int, AngerSkillRecord> angers;
};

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

private:
    void fillTables();
    void addTowers();

    CMapLayer* map = nullptr;
    TwinTables tables;
    LoopbackBattleOrders orders;
    unsigned int projectileSteps = 0;
};
