/*
 * Makes one shared instance on first use; clear() puts its two values back to their defaults but
 * keeps the object alive.
 */
#include "battle/BattleGlobalInfo.h"

namespace {
BattleGlobalInfo* s_battleGlobalInfo = nullptr;
}  // namespace

BattleGlobalInfo* BattleGlobalInfo::getInstance()
{
    if (!s_battleGlobalInfo) {
        s_battleGlobalInfo = new BattleGlobalInfo();
    }
    return s_battleGlobalInfo;
}

void BattleGlobalInfo::destroyInstance()
{
    delete s_battleGlobalInfo;
    s_battleGlobalInfo = nullptr;
}

void BattleGlobalInfo::clear()
{
    goldAwardRate = 1.0f;
    enteredFromGoldEarning = 0;
}
