// No battle's configuration, data, clock or switches left over.
#include "ProcessReset.h"

#include "battle/BattleConfig.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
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
    CBattleConfig::purgeSharedBattleConfigManager();
    BattleGlobalInfo::destroyInstance();
    CCollisionManager::setCurrent(nullptr);
    *::battle::BattleDebugFlag::getInstance() = ::battle::BattleDebugFlag();
}

const ResetStep step{ResetLayer::Battle, resetBattle};

}  // namespace
}  // namespace vela::test
