#include "view/formation/FormationBattleStart.h"

#include "battle/net/BattleNet.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"

namespace {

FormationBattleStart* inUse = nullptr;

CBattleNet* controller()
{
    return CBattleNet::sharedBattleNet();
}

}  // namespace

FormationBattleStart& FormationBattleStart::current()
{
    static FormationBattleStart byMode;
    return inUse ? *inUse : byMode;
}

void FormationBattleStart::use(FormationBattleStart* starter)
{
    inUse = starter;
}

void FormationBattleStart::startStoryMode(const pb::PveMap& map)
{
    controller()->startStoryMode(&map);
}

void FormationBattleStart::startRobotMode(const pb::PveMap& map)
{
    controller()->startRobotMode(&map);
}

void FormationBattleStart::startLiveMode(const pb::PveMap& map)
{
    controller()->startLiveMode(&map);
}

void FormationBattleStart::saveEnemyAvatar(const pb::AvatarInfo& avatar, int sex)
{
    controller()->saveEnemyAvatar(&avatar, sex);
}

void FormationBattleStart::startRankSportsMode(const pb::BattlePlayerDef& opponent)
{
    controller()->startRankSportsMode(opponent);
}

void FormationBattleStart::startStreetRushMode(int soldierTemplateId, const std::vector<std::string>& generalIds,
                                               const pb::BattlePlayerDef& defender)
{
    controller()->startStreetRushMode(soldierTemplateId, generalIds, defender);
}
