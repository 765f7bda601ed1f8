#include "battle/player/LoopbackBattleOrders.h"

#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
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

void LoopbackBattleOrders::sendSoldierOpt(const pb::SoldierOpt& order)
{
    for (int from : order.frommapcityids()) {
        auto* message = new CSoldierOptMsg();
        message->charId = order.charid();
        message->fromMapCityId = static_cast<unsigned int>(from);
        message->toMapCityId = static_cast<unsigned int>(order.tomapcityid());
        message->isAISendtroops = order.isaisendtroops();
        message->hasArmyCount = order.has_sendarmycount() && order.sendarmycount() >= 1;
        message->sendArmyCount = order.sendarmycount();
        message->sendArmySoldierCount = order.sendarmysoldiercount();
        message->isDecFormCitySoldier = !order.has_isdecformcitysoldier() || order.isdecformcitysoldier();
        CSyncManager::sharedSyncManager()->dispatchMessage(message);
    }
}
