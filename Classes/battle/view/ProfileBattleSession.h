#pragma once

#include "battle/BattleSession.h"

// The battle session of the signed-in player: his character id from the
// model's profile. What the game installs in the battle's registry
// (CBattleDataManager::setSession) while it runs. Main thread only.
class ProfileBattleSession : public BattleSession {
public:
    std::string profileCharId() const override;
};
