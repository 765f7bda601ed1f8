#pragma once

#include "battle/BattleSession.h"

// The battle session of the signed-in player: his character id from the
// model's profile: what the start-up installs as the battle's BattleSession.
// Main thread only.
class ProfileBattleSession : public BattleSession {
public:
    std::string profileCharId() const override;
};
