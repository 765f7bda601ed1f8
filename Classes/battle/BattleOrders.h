#pragma once

#include "seams/InstalledSeam.h"

namespace pb {
class CityOpt;
class PlayerOpt;
class SoldierOpt;
}  // namespace pb

// Where the battle's sides send their orders: troops sent from cities to a
// city (also by a script for a side), a general's or side's entry into a
// city, a skill cast, a change of the send-troops rate. The battle's
// networking relays them to every client, which gets them back as logic
// messages at an agreed frame; offline the start-up's loopback
// (LoopbackBattleOrders) queues them for the next logic step. While nothing
// is installed orders go nowhere. Main thread only.
class BattleOrders : public InstalledSeam<BattleOrders> {
public:
    virtual ~BattleOrders() = default;
    virtual void sendSoldierOpt(const pb::SoldierOpt&) {}
    virtual void sendCityOpt(const pb::CityOpt&) {}
    virtual void sendPlayerOpt(const pb::PlayerOpt&) {}
};
