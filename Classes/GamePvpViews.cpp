#include "GamePvpViews.h"

#include "model/data/BattleStatus.h"

bool GamePvpViews::isBattleRunning() const
{
    return BattleStatus::current().isBattleRunning();
}
