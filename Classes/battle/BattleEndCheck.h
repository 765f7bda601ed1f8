#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

class CBattlePlayer;
class CMapLayer;

// The end checks every battle runs at the end of each logic step, the same
// for the battle on the screen and for a replay without one: a player with
// neither a city nor a unit on the road dies (logic state, which every
// client must agree on), and the battle ends when one team is left, when
// the last teams died in the same step (no winner), or when one player
// holds every target city of the map. A player the check leaves out (a
// loading that timed out) counts for nothing. Main thread only.
//
//     BattleEndCheck check;
//     check.setTargetCities(targets);
//     for (unsigned int team : check.afterStep(*map)) { end(team); }
class BattleEndCheck {
public:
    // The winner team of a battle that every side lost.
    static constexpr unsigned int kNoWinnerTeam = ~0u;
    using LeftOut = std::function<bool(const std::string& charId)>;

    void setLeftOut(LeftOut check) { leftOut = std::move(check); }
    void setTargetCities(std::vector<int> mapCityIds) { targetCities = std::move(mapCityIds); }

    // The checks at the end of one step. While the game-over check is on:
    // the teams that end the battle, in the order the battle tries them (the
    // one team alive, or kNoWinnerTeam when the last ones died together;
    // then the one holder of every target city); empty while the battle goes
    // on. Once it found an end it is off. Then, until only one team is left,
    // the scan of the teams alive again.
    std::vector<unsigned int> afterStep(const CMapLayer& map);

    bool isChecking() const { return checking; }
    void setChecking(bool on) { checking = on; }
    // Only one team is left: the all-death check has stopped.
    bool onlyOneTeamAlive() const { return allDeath; }
    const std::set<unsigned int>& getAliveTeams() const { return aliveTeams; }
    // The local player was found dead by the last scan.
    bool ownDead() const { return lastOwnDead; }

private:
    std::vector<unsigned int> checkGameOver(const CMapLayer& map);
    // Fills the alive teams; whether any counted player was found dead.
    bool scanAliveTeams(const CMapLayer& map);
    CBattlePlayer* targetCitiesHolder(const CMapLayer& map) const;

    LeftOut leftOut;
    std::vector<int> targetCities;
    std::set<unsigned int> aliveTeams;
    bool checking = true;
    bool allDeath = false;
    bool lastOwnDead = false;
};
