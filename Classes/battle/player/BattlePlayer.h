#pragma once

#include "pb/battle.pb.h"

#include <string>

// One side of a battle, made by the battle data registry from the side's
// record and owned by it. This holds the record and the side's identity; the
// side's logic (properties, generals, cities, morale, skills) builds on it.
// Main thread only.
class CBattlePlayer {
public:
    explicit CBattlePlayer(pb::BattlePlayerDef info);
    virtual ~CBattlePlayer();
    CBattlePlayer(const CBattlePlayer&) = delete;
    CBattlePlayer& operator=(const CBattlePlayer&) = delete;

    const pb::BattlePlayerDef& getInfo() const { return info; }
    std::string getCharId() const { return info.charid(); }
    int getTeam() const { return info.team(); }
    int getLevel() const { return info.level(); }

private:
    pb::BattlePlayerDef info;
};
