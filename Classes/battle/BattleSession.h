#pragma once

#include "seams/InstalledSeam.h"

#include <string>

// What the battle asks of the game that runs it: the local player's
// character id, the one a battle takes as its own side unless it sets one.
// The start-up installs battle/view/ProfileBattleSession, so the logic needs
// neither the model nor the views; while nothing is installed the id is
// empty. Main thread only.
class BattleSession : public InstalledSeam<BattleSession> {
public:
    virtual ~BattleSession() = default;
    // The signed-in player's character id; empty before a character is chosen.
    virtual std::string profileCharId() const { return std::string(); }
};
