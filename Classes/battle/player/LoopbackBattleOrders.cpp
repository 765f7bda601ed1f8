/*
 * Wraps each order in its logic message and hands it to the sync manager at once, with no network
 * between.
 */
#include "battle/player/LoopbackBattleOrders.h"

#include "battle/base/sync_processor/OrderMessages.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "pb/battle.pb.h"

void LoopbackBattleOrders::sendCityOpt(const pb::CityOpt& order)
{
    CSyncManager::sharedSyncManager()->dispatchMessage(makeCityOptMsg(order));
}

void LoopbackBattleOrders::sendPlayerOpt(const pb::PlayerOpt& order)
{
    CSyncManager::sharedSyncManager()->dispatchMessage(makePlayerOptMsg(order));
}

void LoopbackBattleOrders::sendSoldierOpt(const pb::SoldierOpt& order)
{
    // Source cities 3 and 7 give two messages, in that order; an empty list gives none.
    for (int from : order.frommapcityids()) {
        CSyncManager::sharedSyncManager()->dispatchMessage(makeSoldierOptMsg(order, from));
    }
}
