/*
 * Hands out one shared probe set and resets only its timing probes.
 */
#include "battle/include/BattleDebugTest.h"

BattleDebugTest* BattleDebugTest::getInstance()
{
    static BattleDebugTest* probes = new BattleDebugTest();
    return probes;
}

void BattleDebugTest::clear()
{
    printLog();
    for (ElapsedCalc& probe : elapsed) {
        probe.clear();
    }
}
