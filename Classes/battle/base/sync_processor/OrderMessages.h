#pragma once

#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"

namespace pb {
class CityOpt;
class msg_BattlePlayerActReq;
class PlayerOpt;
class SoldierOpt;
}  // namespace pb

// The logic messages of the sides' orders, made alike by the offline
// loopback and by the relay, so both clients and both paths agree on them.
// Each returns a new message for the logic clock to take.
CSoldierOptMsg* makeSoldierOptMsg(const pb::SoldierOpt& order, int fromMapCityId);
CPlayerOptMsg* makePlayerOptMsg(const pb::PlayerOpt& order);
CCityOptMsg* makeCityOptMsg(const pb::CityOpt& order);
// Queues a relayed order's messages for the logic frame, as every client of
// the battle queues them: a troop send a message of each city it sends from,
// else a prop skill, the player's or the city's order.
void dispatchRelayedOrder(const pb::msg_BattlePlayerActReq& request, unsigned int frame);
