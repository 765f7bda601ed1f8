#include "battle/BattleGlobalInfo.h"

BattleGlobalInfo* BattleGlobalInfo::getInstance()
{
    static BattleGlobalInfo* instance = new BattleGlobalInfo();
    return instance;
}

void BattleGlobalInfo::clear()
{
    goldAwardRate = 1.0f;
    enteredFromGoldEarning = 0;
}
