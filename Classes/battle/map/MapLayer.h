#pragma once

#include "battle/BattleScriptSwitches.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "cocoa/VLObject.h"

#include <memory>
#include <vector>

namespace pb {
class MapDef;
}
class CCity;
class CCollisionManager;
class CLinkedList;
class CSoldier;
class PathFinder;

// The battle's world as the logic sees it: the map's cities in map order,
// the soldier units on the map, the path finder over the map's block grid,
// the collision world, the battle's mode and the script's switches. Its
// part of each logic step runs after every processor: the armies release
// their units, then the collision world refreshes. What draws the map
// mirrors it and is never asked back. Main thread only.
//
//     CMapLayer* map = CMapLayer::create(pb::ROBOT_SPORTS, mapDef);
//     map->addCity(city);
//     CSyncManager::sharedSyncManager()->init(map);
class CMapLayer : public vela::VLObject, public CSyncWorld {
public:
    // Autoreleased, with its path finder on the map's block grid and a
    // collision world of 1200 x 720 points, which becomes the current one.
    static CMapLayer* create(int battleMode, const pb::MapDef& map);
    // The map of the running battle: the last one made, until it finishes
    // (what sides and their skills, which stand on no map, act on).
    static CMapLayer* current();
    ~CMapLayer() override;

    int getBattleMode() const { return battleMode; }
    // Lockstep battles relayed by the server: every client must decide the
    // same, so no rule may hang on which player is local.
    bool isServerRun() const { return serverRun; }
    void setServerRun(bool relayed) { serverRun = relayed; }
    // The 10 % / 2-soldier limit on sending is lifted.
    bool getIsCloseSendtroopsRateLimit() const { return rateLimitClosed; }
    void setIsCloseSendtroopsRateLimit(bool closed) { rateLimitClosed = closed; }
    // A story battle on a corpse level (set by whoever builds the battle from
    // the story map): the local player's units start no fights on the march.
    bool isCorpseLevel() const { return corpseLevel; }
    void setCorpseLevel(bool corpse) { corpseLevel = corpse; }
    BattleScriptSwitches& getSwitches() { return switches; }
    const BattleScriptSwitches& getSwitches() const { return switches; }

    // Retains the city; map order is the order of adding.
    void addCity(CCity* city);
    const std::vector<CCity*>& getCitys() const { return cities; }
    // The city of that map city id, or null.
    CCity* getCity(unsigned int mapCityId) const;

    void addSoldier(CSoldier* soldier);
    void delSoldier(CSoldier* soldier);
    CLinkedList* getSoldiers() const { return soldiers; }

    PathFinder* getAStar() const { return paths.get(); }
    CCollisionManager* getCollisionManager() const { return collision; }

    // The armies, the projectiles, then the collision world, unless soldier
    // logic is paused.
    void managerSyncUpdate(double step) override;
    // The armies and the projectiles after the processors.
    void writeState(CStateWriter& writer) const override;
    // Ends the world: the collision world goes, the cities are let go.
    void finish();

private:
    explicit CMapLayer(int battleMode);

    int battleMode;
    bool serverRun = false;
    bool rateLimitClosed = false;
    bool corpseLevel = false;
    BattleScriptSwitches switches;
    std::vector<CCity*> cities;
    CLinkedList* soldiers = nullptr;
    std::unique_ptr<PathFinder> paths;
    CCollisionManager* collision = nullptr;
};
