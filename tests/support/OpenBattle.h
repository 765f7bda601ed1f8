#pragma once

// What a battle on an open 1200 x 720 map needs for its soldiers to march
// and fight with plain numbers: the constants of conscription, sending,
// walking and the formulas, an open block grid, and a side with level-1
// combat values. Shared by the battle benchmark and the figures' tests.
#include "battle/BattleDataManager.h"
#include "battle/include/BattleDef.h"
#include "pb/battle.pb.h"

#include <string>

namespace open_battle {

inline void setConstants(BattleDef& def)
{
    def.Conf_ConscribeA = 10;
    def.Conf_ConscribeB = 10;
    def.Conf_ConscribeC = 10;
    def.Conf_ConscribeD = 1;
    def.Conf_NeutralCityMaxSoldiers = 30;
    def.Conf_SendtroopsA = 5;
    def.Conf_SendtroopsInterval = 0.5f;
    def.Conf_WalkSpeedModulus = 5;
    def.Conf_WalkSpeedA = 10;
    def.Conf_CalcLevelFuncParam = 10;
    def.Conf_CalcLevelFuncParam2 = 1;
    def.Conf_AttackModulus = 1;
    def.Conf_DefenseModulus = 1;
    def.Conf_HitModulus = 100;
    def.Conf_EvadeModulus = 100;
    def.Conf_CritModulus = 100;
    def.Conf_AntiCritModulus = 100;
    def.Conf_HitA = 0.9;
    def.Conf_CritA = 0.05;
}

// Constants with which fights come out exact: every hit lands, none is
// critical, a soldier deals attack / 100 less defence / 100; cities
// conscribe and neutral cities hold and hurt in small round numbers. Shared
// by the cities' and the battle stage's fixtures.
inline void setSureHitConstants(BattleDef& def)
{
    def.Conf_ConscribeA = 10;
    def.Conf_ConscribeB = 10;
    def.Conf_ConscribeC = 10;
    def.Conf_ConscribeD = 1;
    def.Conf_NeutralCityDefaultSoldiers = 20;
    def.Conf_NeutralCityMaxSoldiers = 30;
    def.Conf_NeutralCityConscribeInterval = 2;
    def.Conf_NeutralCityConscribeSoldiers = 3;
    def.Conf_SendtroopsA = 5;
    def.Conf_SendtroopsInterval = 0.5f;
    def.Conf_WalkSpeedModulus = 5;
    def.Conf_WalkSpeedA = 10;
    def.Conf_CalcLevelFuncParam = 10;
    def.Conf_CalcLevelFuncParam2 = 1;
    def.Conf_AttackModulus = 1;
    def.Conf_DefenseModulus = 1;
    def.Conf_HitModulus = 1;
    def.Conf_EvadeModulus = 1;
    def.Conf_CritModulus = 1;
    def.Conf_AntiCritModulus = 1;
    def.Conf_HitA = 1;
    def.Conf_NeutralCityBeAttackHarm = 4;
    def.Conf_NeutralCityAttackHarmRate = 10;
}

// The block grid of the map, every cell open.
inline std::string openBlocks()
{
    std::string text;
    for (int cell = 0; cell < 120 * 72; ++cell) {
        text += cell == 0 ? "0" : ",0";
    }
    return text;
}

// A side's record with level-1 combat values, to be completed by the caller.
inline pb::BattlePlayerDef playerDef(const char* id, int team)
{
    pb::BattlePlayerDef info;
    info.set_charid(id);
    info.set_team(team);
    info.set_level(1);
    info.mutable_property()->set_conscribe(50);
    info.mutable_property()->set_walkspeed(100);
    info.mutable_property()->set_attack(100);
    info.mutable_property()->set_hit(20);
    info.mutable_property()->set_evade(10);
    return info;
}

}  // namespace open_battle
