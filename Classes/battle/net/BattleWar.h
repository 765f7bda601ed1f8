#pragma once

#include "cocoa/VLObject.h"

namespace pb {
class BattlePlayerDef;
class MapDef;
class msg_BattleLoadingStartBro;
}  // namespace pb

// What the controller asks of the battle it creates from a set-up and runs
// until its release (the HUD asks the root layer for its own part through
// layer/BattleRoot.h). The controller has added the set-up's
// players to the battle's registry before initWar; initWar sets up the war
// (the map, the logic clock), playerEnter puts each player into it and
// startWar starts it. finishWar tears the battle's world down (the clock,
// the players and the registry's battle data).
class BattleWar : public vela::VLObject {
public:
    virtual bool initWar(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map) = 0;
    virtual void playerEnter(const pb::BattlePlayerDef& player) = 0;
    virtual void startWar() = 0;
    // Orders are applied once the war's opening is over.
    virtual bool getIsStart() const = 0;
    // The mode and client mode the war was set up with.
    virtual int getBattleMode() const = 0;
    virtual bool getClientMode() const = 0;
    virtual void finishWar() = 0;
};
