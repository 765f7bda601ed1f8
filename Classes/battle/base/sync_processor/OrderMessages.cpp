/*
 * Turns the sides' protobuf orders into logic messages and queues them on the clock for a given
 * frame. The make functions copy fields into a new message; dispatchRelayedOrder picks the kind of
 * order and hands each message to dispatchFrameMessage, which autoreleases it, so nothing is
 * deleted here.
 */
#include "battle/base/sync_processor/OrderMessages.h"

#include "battle/base/sync_processor/SyncManager.h"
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
    // The flag travels beside the rate because an unset protobuf field still reads as its default,
    // which a handler could not tell from a rate that was sent.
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

void dispatchRelayedOrder(const pb::msg_BattlePlayerActReq& request, unsigned int frame)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    // The first kind found wins: a request that held several would have the later ones ignored.
    if (request.has_soldieropt()) {
        // With cities 3, 5 and 8 listed, three messages go out for the same target and frame; an
        // empty list queues nothing.
        for (int from : request.soldieropt().frommapcityids()) {
            clock->dispatchFrameMessage(makeSoldierOptMsg(request.soldieropt(), from), frame);
        }
    } else if (request.has_propskillopt()) {
        const pb::PlayerPropSkillOpt& order = request.propskillopt();
        auto* message = new CPropSkillOptMsg();
        message->charId = order.charid();
        message->propSkillId = order.propskillid();
        message->targetX = order.targetxpos();
        message->targetY = order.targetypos();
        clock->dispatchFrameMessage(message, frame);
    } else if (request.has_playeropt()) {
        clock->dispatchFrameMessage(makePlayerOptMsg(request.playeropt()), frame);
    } else if (request.has_cityopt()) {
        clock->dispatchFrameMessage(makeCityOptMsg(request.cityopt()), frame);
    }
}
