#include "battle/include/BattleDebugFlag.h"

namespace battle {

BattleDebugFlag* BattleDebugFlag::getInstance()
{
    static BattleDebugFlag flags;
    return &flags;
}

void BattleDebugFlag::SyncLog(const char*, ...) {}

}  // namespace battle
