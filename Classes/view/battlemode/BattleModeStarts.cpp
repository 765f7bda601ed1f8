/*
 * The base start only logs the boss's charid, while the controller's version passes the boss's
 * address on to the shared CBattleNet.
 */
#include "view/battlemode/BattleModeStarts.h"

#include "battle/net/BattleNet.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

void BattleModeStarts::startBossRush(const pb::BattlePlayerDef& boss)
{
    vela::VLLog("no battle start by mode: the boss-rush battle against %s is not started", boss.charid().c_str());
}

void ControllerBattleModeStarts::startBossRush(const pb::BattlePlayerDef& boss)
{
    CBattleNet::sharedBattleNet()->startBossRushMode(&boss);
}
