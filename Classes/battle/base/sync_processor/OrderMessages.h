#pragma once

#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"

namespace pb {
class CityOpt;
class PlayerOpt;
class SoldierOpt;
}  // namespace pb

// The logic messages of the sides' orders, made alike by the offline
// loopback and by the relay, so both clients and both paths agree on them.
// Each returns a new message for the logic clock to take.
CSoldierOptMsg* makeSoldierOptMsg(const pb::SoldierOpt& order, int fromMapCityId);
CPlayerOptMsg* makePlayerOptMsg(const pb::PlayerOpt& order);
CCityOptMsg* makeCityOptMsg(const pb::CityOpt& order);
