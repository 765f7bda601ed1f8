#include "battle/player/LoopbackBattleOrders.h"

#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "pb/battle.pb.h"

void LoopbackBattleOrders::sendCityOpt(const pb::CityOpt& order)
{
    auto* message = new CCityOptMsg();
    message->charId = order.charid();
    message->generalId = order.generalid();
    message->mapCityId = static_cast<unsigned int>(order.cityid());
    message->isSkill = order.isskill();
    CSyncManager::sharedSyncManager()->dispatchMessage(message);
}

void LoopbackBattleOrders::sendPlayerOpt(const pb::PlayerOpt& order)
{
    auto* message = new CPlayerOptMsg();
    message->charId = order.charid();
    message->hasSendtroopsRate = order.has_sendtroopsrate();
    message->sendtroopsRate = order.sendtroopsrate();
    CSyncManager::sharedSyncManager()->dispatchMessage(message);
}
