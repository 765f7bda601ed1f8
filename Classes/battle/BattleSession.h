#pragma once

#include <string>

// What the battle asks of the game that runs it, the one way the battle
// reaches above itself: the game installs a session in the battle's registry
// and the battle calls it, so that the logic needs neither the model nor the
// views. It answers the local player's character id, the one a battle takes
// as its own side unless it sets one. Main thread only.
class BattleSession {
public:
    virtual ~BattleSession() = default;
    // The signed-in player's character id; empty before a character is chosen.
    virtual std::string profileCharId() const = 0;
};
