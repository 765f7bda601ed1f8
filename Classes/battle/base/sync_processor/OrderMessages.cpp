#include "battle/base/sync_processor/OrderMessages.h"

#include "pb/battle.pb.h"

CSoldierOptMsg* makeSoldierOptMsg(const pb::SoldierOpt& order, int fromMapCityId)
{
    auto* message = new CSoldierOptMsg();
    message->charId = order.charid();
    message->fromMapCityId = static_cast<unsigned int>(fromMapCityId);
    message->toMapCityId = static_cast<unsigned int>(order.tomapcityid());
    message->isAISendtroops = order.isaisendtroops();
    // The army count, soldiers per wave and keeping the city's soldiers are
    // the story script's alone (CBattleLuaManager::npcSendtroops): a side's
    // order sends its rate of the city's soldiers, taken from the city.
    return message;
}

CPlayerOptMsg* makePlayerOptMsg(const pb::PlayerOpt& order)
{
    auto* message = new CPlayerOptMsg();
    message->charId = order.charid();
    message->hasSendtroopsRate = order.has_sendtroopsrate();
    message->sendtroopsRate = order.sendtroopsrate();
    return message;
}

CCityOptMsg* makeCityOptMsg(const pb::CityOpt& order)
{
    auto* message = new CCityOptMsg();
    message->charId = order.charid();
    message->generalId = order.generalid();
    message->mapCityId = static_cast<unsigned int>(order.cityid());
    message->isSkill = order.isskill();
    return message;
}
