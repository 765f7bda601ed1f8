#include "battle/BattleGlobalInfo.h"

namespace {
BattleGlobalInfo* s_instance = nullptr;
}  // namespace

BattleGlobalInfo* BattleGlobalInfo::getInstance()
{
    if (!s_instance) {
        s_instance = new BattleGlobalInfo();
    }
    return s_instance;
}

void BattleGlobalInfo::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void BattleGlobalInfo::clear()
{
    goldAwardRate = 1.0f;
    enteredFromGoldEarning = 0;
}
