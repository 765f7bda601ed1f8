#include "view/battlemode/BattleModeStarts.h"

#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

#include <utility>

BattleModeStarts::BossRushStarter& BattleModeStarts::bossRushStarter()
{
    static BossRushStarter starter;
    return starter;
}

void BattleModeStarts::setBossRushStarter(BossRushStarter starter)
{
    bossRushStarter() = std::move(starter);
}

void BattleModeStarts::startBossRush(const pb::BattlePlayerDef& boss)
{
    if (!bossRushStarter()) {
        vela::VLLog("no battle start by mode: the boss-rush battle against %s is not started", boss.charid().c_str());
        return;
    }
    bossRushStarter()(boss);
}
