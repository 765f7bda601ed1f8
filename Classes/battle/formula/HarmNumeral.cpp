#include "battle/formula/HarmNumeral.h"

#include "battle/BattleDataManager.h"
#include "platform/VLCommon.h"

namespace {
constexpr unsigned int kFormulaCallId = 1;
constexpr double kWalkSpeedCap = 100.0;

// The registry's constants. Before any are loaded (a battle set-up is to
// refuse to start then: CBattleDataManager::hasBattleDef) an all-zero
// record, so that a stray call computes NaN rather than reading through a
// null pointer; that is logged once each time the constants go missing.
const BattleDef& constants()
{
    static const BattleDef none;
    static bool missingLogged = false;
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (def != nullptr) {
        missingLogged = false;
        return *def;
    }
    if (!missingLogged) {
        vela::VLLog("HarmNumeral: no battle constants are loaded");
        missingLogged = true;
    }
    return none;
}

// The two sides of a chance: value / modulus / level function + addend.
double side(double value, double modulus, int level, double addend)
{
    return value / modulus / HarmNumeral::calcFunc(level) + addend;
}
}  // namespace

HarmNumeral* HarmNumeral::create()
{
    auto* harm = new HarmNumeral();
    harm->init();
    harm->autorelease();
    return harm;
}

double HarmNumeral::calcFunc(int level)
{
    return static_cast<double>(level) / constants().Conf_CalcLevelFuncParam + constants().Conf_CalcLevelFuncParam2;
}

bool HarmNumeral::calcEvade(int attackerLevel, double hit, double hitRate, int targetLevel, double evade,
                            double evadeRate)
{
    const BattleDef& def = constants();
    const double a = side(hit, def.Conf_HitModulus, attackerLevel, def.Conf_HitA);
    const double b = side(evade, def.Conf_EvadeModulus, targetLevel, def.Conf_EvadeA);
    const double chance = ((a + hitRate) - b) - evadeRate;
    const double r = CBattleDataManager::sharedBattleDataManager()->randomNumber(kFormulaCallId);
    // Written so that an undefined chance counts as evaded.
    return !(r < chance);
}

bool HarmNumeral::calcCrit(int attackerLevel, double crit, double critRate, int targetLevel, double antiCrit,
                           double antiCritRate)
{
    const BattleDef& def = constants();
    const double a = side(crit, def.Conf_CritModulus, attackerLevel, def.Conf_CritA);
    const double b = side(antiCrit, def.Conf_AntiCritModulus, targetLevel, def.Conf_AntiCritA);
    const double chance = ((a + critRate) - b) - antiCritRate;
    const double r = CBattleDataManager::sharedBattleDataManager()->randomNumber(kFormulaCallId);
    return r < chance;
}

double HarmNumeral::calcHarm(double attack, double defence)
{
    const double x = attack / constants().Conf_AttackModulus;
    const double reduced = (x - defence / constants().Conf_DefenseModulus) / 100;
    const double plain = x / 100;
    return reduced > plain ? reduced : plain;
}

double HarmNumeral::calcConscribe(double value)
{
    return value / constants().Conf_ConscribeC;
}

double HarmNumeral::calcMaxSoldierCount(double value)
{
    return (value / constants().Conf_ConscribeA) * constants().Conf_ConscribeB;
}

double HarmNumeral::calcWalkSpeed(int level, double value)
{
    const double speed = side(value, constants().Conf_WalkSpeedModulus, level, constants().Conf_WalkSpeedA);
    return speed > kWalkSpeedCap ? kWalkSpeedCap : speed;
}

double HarmNumeral::getTotalHarm() const
{
    const double base = isCrit ? critHarm : commonHarm;
    const double total = (base + extraHarm) + skillHarm;
    return total < 0 ? 0 : total;
}
