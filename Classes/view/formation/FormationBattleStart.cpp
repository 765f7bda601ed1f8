#include "view/formation/FormationBattleStart.h"

#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"

namespace {

FormationBattleStart* inUse = nullptr;

void logUnstarted(const char* mode, const std::string& what)
{
    vela::VLLog("no battle start by mode yet: the %s battle of %s is not started", mode, what.c_str());
}

std::string sectionOf(const pb::PveMap& map)
{
    return "chapter " + std::to_string(map.chapter()) + " section " + std::to_string(map.section());
}

}  // namespace

FormationBattleStart& FormationBattleStart::current()
{
    static FormationBattleStart logging;
    return inUse ? *inUse : logging;
}

void FormationBattleStart::use(FormationBattleStart* starter)
{
    inUse = starter;
}

void FormationBattleStart::startStoryMode(const pb::PveMap& map)
{
    logUnstarted("story", sectionOf(map));
}

void FormationBattleStart::startRobotMode(const pb::PveMap& map)
{
    logUnstarted("robot", sectionOf(map));
}

void FormationBattleStart::startLiveMode(const pb::PveMap& map)
{
    logUnstarted("seal", sectionOf(map));
}

void FormationBattleStart::saveEnemyAvatar(const pb::AvatarInfo&, int) {}

void FormationBattleStart::startRankSportsMode(const pb::BattlePlayerDef& opponent)
{
    logUnstarted("arena", opponent.charid());
}

void FormationBattleStart::startStreetRushMode(int, const std::vector<std::string>&,
                                               const pb::BattlePlayerDef& defender)
{
    logUnstarted("street-rush", defender.charid());
}
