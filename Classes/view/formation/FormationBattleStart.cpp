/*
 * Turns a request for a battle into either a log line or a call on the shared CBattleNet,
 * depending on which of the two classes is installed. Neither class holds state here, and the
 * controller is fetched anew for each call. For an arena battle the opponent's avatar has to go in
 * before the rank sports start.
 */
#include "view/formation/FormationBattleStart.h"

#include "battle/net/BattleNet.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"

namespace {

CBattleNet* controller()
{
    return CBattleNet::sharedBattleNet();
}

void logDropped(const char* mode)
{
    vela::VLLog("no battle start by mode: the %s battle is not started", mode);
}

}  // namespace

void FormationBattleStart::startStoryMode(const pb::PveMap&)
{
    logDropped("story");
}

void FormationBattleStart::startRobotMode(const pb::PveMap&)
{
    logDropped("robot");
}

void FormationBattleStart::startLiveMode(const pb::PveMap&)
{
    logDropped("live");
}

// Silent, unlike the starts: it only prepares a battle, and the start that follows logs the drop.
void FormationBattleStart::saveEnemyAvatar(const pb::AvatarInfo&, int) {}

void FormationBattleStart::startRankSportsMode(const pb::BattlePlayerDef&)
{
    logDropped("rank sports");
}

void FormationBattleStart::startStreetRushMode(int, const std::vector<std::string>&, const pb::BattlePlayerDef&)
{
    logDropped("street rush");
}

void ControllerFormationStart::startStoryMode(const pb::PveMap& map)
{
    // The map goes over by address, so the caller's object has to live until the call returns.
    controller()->startStoryMode(&map);
}

void ControllerFormationStart::startRobotMode(const pb::PveMap& map)
{
    controller()->startRobotMode(&map);
}

void ControllerFormationStart::startLiveMode(const pb::PveMap& map)
{
    controller()->startLiveMode(&map);
}

void ControllerFormationStart::saveEnemyAvatar(const pb::AvatarInfo& avatar, int sex)
{
    controller()->saveEnemyAvatar(&avatar, sex);
}

void ControllerFormationStart::startRankSportsMode(const pb::BattlePlayerDef& opponent)
{
    controller()->startRankSportsMode(opponent);
}

void ControllerFormationStart::startStreetRushMode(int soldierTemplateId, const std::vector<std::string>& generalIds,
                                                   const pb::BattlePlayerDef& defender)
{
    controller()->startStreetRushMode(soldierTemplateId, generalIds, defender);
}
