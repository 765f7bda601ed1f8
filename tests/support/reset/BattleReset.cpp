// No battle's data, clock or switches left over (the seams: SeamsReset.cpp).
#include "ProcessReset.h"

#include "battle/BattleAchievement.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattleStarConditions.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"

namespace vela::test {
namespace {

// Most of this state goes through its owner's destroy or purge call. The debug flags object stays
// in place and is overwritten with a default-built one, so pointers to it remain valid.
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
}

// Other source files also build steps for the Battle layer, and C++ fixes no construction order
// between them.
const ResetStep step{ResetLayer::Battle, resetBattle};

}  // namespace
}  // namespace vela::test
