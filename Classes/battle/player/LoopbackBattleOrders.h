#pragma once

#include "battle/BattleOrders.h"

// The orders of a battle that the client runs alone: each goes back into
// the logic clock as its logic message, due at the next logic step, as the
// relay would deliver it. What the start-up installs until the battle's
// networking takes over. Main thread only.
class LoopbackBattleOrders : public BattleOrders {
public:
    void sendCityOpt(const pb::CityOpt& order) override;
    void sendPlayerOpt(const pb::PlayerOpt& order) override;
    // One send-troops message per source city.
    void sendSoldierOpt(const pb::SoldierOpt& order) override;
};
