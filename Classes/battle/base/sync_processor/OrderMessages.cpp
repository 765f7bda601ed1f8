#include "battle/base/sync_processor/OrderMessages.h"

#include "pb/battle.pb.h"

CSoldierOptMsg* makeSoldierOptMsg(const pb::SoldierOpt& order, int fromMapCityId)
{
    auto* message = new CSoldierOptMsg();
    message->charId = order.charid();
    message->fromMapCityId = static_cast<unsigned int>(fromMapCityId);
    message->toMapCityId = static_cast<unsigned int>(order.tomapcityid());
    message->isAISendtroops = order.isaisendtroops();
    message->hasArmyCount = order.has_sendarmycount() && order.sendarmycount() >= 1;
    message->sendArmyCount = order.sendarmycount();
    message->sendArmySoldierCount = order.sendarmysoldiercount();
    message->isDecFormCitySoldier = !order.has_isdecformcitysoldier() || order.isdecformcitysoldier();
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
