/*
 * Tears a battle's logic down in two stages over shared singletons: stop() needs the registry's
 * player list, so it has to run before forget() empties it.
 */
#include "battle/BattleLogicEnd.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/ArmyManager.h"

void BattleLogicEnd::stop(CMapLayer* map)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    for (CBattlePlayer* player : CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer()) {
        clock->unregisterProcessor(player);
    }
    CArmyManager::sharedArmyManager()->clear();
    if (map != nullptr) {
        // Detached before finish(), so that nothing the map does while finishing reaches the
        // listener.
        map->setStepListener(nullptr);
        map->finish();
    }
    clock->clear();
}

void BattleLogicEnd::forget()
{
    CBattleDataManager::sharedBattleDataManager()->clear();
    BattleControl::getInstance()->finish();
    BattleGlobalInfo::getInstance()->clear();
}
