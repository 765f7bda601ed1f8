// No battle's data, clock, switches or seams left over.
#include "ProcessReset.h"

#include "battle/BattleAchievement.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleSession.h"
#include "battle/BattleSound.h"
#include "battle/BattleStarConditions.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"

namespace vela::test {
namespace {

void resetBattle()
{
    BattleControl::destroyInstance();
    CSyncManager::purgeSharedSyncManager();
    CBattleDataManager::purgeSharedBattleDataManager();
    BattleGlobalInfo::destroyInstance();
    CBattleStarConditions::purgeSharedStarConditions();
    BattleAchievement::destroyInstance();
    CCollisionManager::setCurrent(nullptr);
    *::battle::BattleDebugFlag::getInstance() = ::battle::BattleDebugFlag();
    BattlePresentation::install(nullptr);
    BattleSound::install(nullptr);
    BattleSession::install(nullptr);
}

const ResetStep step{ResetLayer::Battle, resetBattle};

}  // namespace
}  // namespace vela::test
