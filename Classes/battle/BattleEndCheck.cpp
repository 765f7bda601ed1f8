/*
 * Decides after a logic step whether the battle has ended and which team ended it. afterStep()
 * drives it: while `checking` is on, checkGameOver() rescans the players into `aliveTeams` and
 * then looks for a holder of the target cities. A scan is not read-only, because it also marks
 * beaten players dead. `checking` goes off at the first end found, `allDeath` goes on once one
 * team is left, and with both reached no further scan runs.
 */
#include "battle/BattleEndCheck.h"

#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"

bool BattleEndCheck::scanAliveTeams(const CMapLayer& map)
{
    aliveTeams.clear();
    lastOwnDead = false;
    bool anyDead = false;
    const std::vector<CBattlePlayer*> players = CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer();
    for (CBattlePlayer* player : players) {
        if (leftOut && leftOut(player->getCharId())) {
            continue;
        }
        const bool empty = !player->isHasCitys() && map.getWalkSoldierCount(player->getCharId()) == 0;
        if (empty || player->isDeath()) {
            // Called at every scan for a player who is already dead, not just at the moment of
            // dying.
            player->death();
            lastOwnDead = lastOwnDead || player->isSelf();
            anyDead = true;
        } else {
            // Living allies count once: two players of team 3 leave a set of size 1.
            aliveTeams.insert(static_cast<unsigned int>(player->getTeam()));
        }
    }
    return anyDead;
}

// The one owner of every target city, or null (no target, a target without
// owner, or two owners).
CBattlePlayer* BattleEndCheck::targetCitiesHolder(const CMapLayer& map) const
{
    CBattlePlayer* holder = nullptr;
    for (int id : targetCities) {
        const CCity* city = map.getCity(static_cast<unsigned int>(id));
        if (city == nullptr) {
            continue;
        }
        CBattlePlayer* owner = city->getOwner();
        // One ownerless target is enough to deny the holder, while ids the map lacks are skipped
        // above.
        if (owner == nullptr || (holder != nullptr && owner->getCharId() != holder->getCharId())) {
            return nullptr;
        }
        holder = owner;
    }
    return holder;
}

std::vector<unsigned int> BattleEndCheck::checkGameOver(const CMapLayer& map)
{
    std::vector<unsigned int> ends;
    const bool anyDead = scanAliveTeams(map);
    if (aliveTeams.size() == 1) {
        ends.push_back(*aliveTeams.begin());
    } else if (aliveTeams.empty() && anyDead) {
        // `anyDead` is required because an empty player list, or one entirely left out, also
        // leaves no team alive.
        ends.push_back(kNoWinnerTeam);
    }
    if (const CBattlePlayer* holder = targetCitiesHolder(map)) {
        // Can repeat the team pushed above: team 2, alone and holding the targets, gives {2, 2}.
        ends.push_back(static_cast<unsigned int>(holder->getTeam()));
    }
    checking = checking && ends.empty();
    return ends;
}

std::vector<unsigned int> BattleEndCheck::afterStep(const CMapLayer& map)
{
    std::vector<unsigned int> ends;
    if (checking) {
        ends = checkGameOver(map);
    }
    if (!allDeath) {
        scanAliveTeams(map);
        allDeath = aliveTeams.size() == 1;
    }
    return ends;
}
