#pragma once

// The small sets of numbers that the battle's cities, units, projectiles and
// skill acts share with the tables and the views: battle modes, target-force
// bits and the kinds of floating number.
namespace battle {

// The modes of CMapLayer::getBattleMode that the logic tells apart.
// Story battles: scripts may hide cities and turn the local player's units
// peaceful. Robot matches: neutral cities do not grow, robots send one unit
// per wave. Live battles are relayed: hidden cities still step, and orders
// with an army count become send plans.
constexpr int kModeStory = 1;
constexpr int kModeRobotSports = 3;
constexpr int kModeLive = 7;

// The send-troops rates in percent the battle screen offers; a side's
// order of any other rate is no honest client's and changes nothing.
constexpr int kSendtroopsRates[4] = {100, 75, 50, 25};
constexpr bool isOfferedSendtroopsRate(int rate)
{
    for (int offered : kSendtroopsRates) {
        if (rate == offered) {
            return true;
        }
    }
    return false;
}

// Bits of a tower's or projectile's target force: the units it may hit.
constexpr int kForceOwn = 2;
constexpr int kForceTeam = 4;
constexpr int kForceEnemy = 8;

// The kinds of floating number over a city or unit (BattlePresentation::
// showValue, SkillPresentation::showUnitValue).
constexpr int kNumberCommon = 0;
constexpr int kNumberCrit = 1;
constexpr int kNumberReinforce = 2;
// Skill harm, and any soldiers a skill takes away.
constexpr int kNumberSkill = 3;
// Soldiers a skill adds.
constexpr int kNumberGain = 4;
constexpr int kNumberMiss = 5;

}  // namespace battle
