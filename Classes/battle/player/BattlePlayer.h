#pragma once

#include "battle/base/BaseGameUnit.h"
#include "pb/battle.pb.h"

#include <string>

// One side of a battle, made by the battle data registry from the side's
// record and owned by it (one reference). This holds the record and the
// side's identity; the side's logic (properties, generals, cities, morale,
// skills) builds on it. Main thread only.
class CBattlePlayer : public CBaseLogicUnit {
public:
    explicit CBattlePlayer(pb::BattlePlayerDef info);
    ~CBattlePlayer() override;

    const pb::BattlePlayerDef& getInfo() const { return info; }
    std::string getCharId() const { return info.charid(); }
    int getTeam() const { return info.team(); }
    int getLevel() const { return info.level(); }

private:
    pb::BattlePlayerDef info;
};
