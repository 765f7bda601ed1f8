#pragma once

#include "battle/net/SportsBuilder.h"
#include "pb/battle.pb.h"

// Builds a general-mode battle, which the client computes alone: the local
// player (team 1) against a robot (team 2, a copy of the opponent's record)
// that fields the challenged general alone, at the level the player has
// reached against that general in the mode (1 before the first win), on
// the robot-sports map with its fixed start cities (CSportsBuilder). A
// build that fails returns false with the records partly filled: the mode's
// map or the local player cannot be built, or the general has no template.
// The battle's id comes once the server has accepted the start. A builder
// serves one battle. Main thread only.
//
//     CGeneralBattleBuilder builder(false);
//     if (builder.build(generalTemplateId, opponent)) {
//         builder.setBattleId(battleId);
//         controller->onRecvBattleStart(*builder.getBroMsg(), *builder.getMapInfo());
//     }
class CGeneralBattleBuilder {
public:
    explicit CGeneralBattleBuilder(bool debug) : sports(debug) {}

    bool build(unsigned int generalTemplateId, const pb::BattlePlayerDef& opponent);
    void setBattleId(unsigned int id) { sports.getBroMsg()->set_battleid(static_cast<int>(id)); }

    pb::msg_BattleLoadingStartBro* getBroMsg() { return sports.getBroMsg(); }
    pb::MapDef* getMapInfo() { return sports.getMapInfo(); }

private:
    CSportsBuilder sports;
};
