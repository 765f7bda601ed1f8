// The fighting of a soldier unit: its exchanges of hits with cities and
// enemy units, and the hits it takes.
#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLKeepAlive.h"

namespace {

constexpr const char* kAttackSound = "sound/battle/sound/lads/attack/Ninja.mp3";

void showNumber(CBaseGameUnit* unit, double value, int kind)
{
    BattlePresentation::current().showValue(*unit, value, kind);
}

// The numbers of a hit on a unit: a lethal one shows the soldiers it killed
// under each kind of harm it dealt, another each kind of harm from 1 up.
void showHarm(CBaseGameUnit* unit, const HarmNumeral& harm, double killed, bool lethal)
{
    if (lethal ? harm.getCommonHarm() > 0 : harm.getCommonHarm() >= 1.0) {
        showNumber(unit, lethal ? killed : harm.getCommonHarm(), battle::kNumberCommon);
    }
    if (lethal ? harm.getCritHarm() > 0 : harm.getCritHarm() >= 1.0) {
        showNumber(unit, lethal ? killed : harm.getCritHarm(), battle::kNumberCrit);
    }
}

// A unit wiped out in the field: a kill for the striking side, by its units
// or by its cities, and a loss for the unit's side; a local attacking army
// that loses a unit to an enemy unit counts an invalid sending.
void countFieldKill(CBaseGameUnit* attacker, CSoldier* lost)
{
    CBattlePlayer* striker = attacker != nullptr ? attacker->getOwner() : nullptr;
    CSoldier* enemyUnit = CSoldier::ofBody(attacker);
    if (enemyUnit == nullptr) {
        if (striker != nullptr) {
            striker->addCityKillEnemy(1);
        }
        return;
    }
    if (striker != nullptr) {
        striker->addOutSideSoldierKill(1);
    }
    if (lost->getOwner() != nullptr) {
        lost->getOwner()->addOutSideSoldierDeath(1);
    }
    if (enemyUnit->getTeam() != lost->getTeam() && lost->getArmy() != nullptr &&
        lost->getArmy()->geteType() == kTropsAttack) {
        BattleAchievement::getInstance()->checkInvalidSendtrop(1);
    }
}

// Bounds of the strength ratio below which a fight takes 1, 2 or 3 bouts.
struct Bands {
    double one;
    double two;
};
constexpr Bands kCityBands = {5.0, 3.0};
constexpr Bands kUnitBands = {3.0, 2.0};

// One side of an exchange: its count and its values.
struct Side {
    CSkillOwner* unit;
    double soldiers;
    int level;
};

// The common harm of both hits: each an n-th of the weaker side's strength,
// in soldiers of the side that loses them. A side that deals no harm per
// soldier makes the other's loss 0.
void exchange(const Side& u, const Side& o, const Bands& bands, unsigned int hits, HarmNumeral* onO, HarmNumeral* onU)
{
    const double a = HarmNumeral::calcHarm(u.unit->getAttack(), o.unit->getDefence());
    const double b = HarmNumeral::calcHarm(o.unit->getAttack(), u.unit->getDefence());
    const double strengthU = u.soldiers * a;
    const double strengthO = o.soldiers * b;
    const double high = strengthU > strengthO ? strengthU : strengthO;
    const double low = strengthU > strengthO ? strengthO : strengthU;
    const double ratio = low > 0 ? high / low : bands.one;
    const int bouts = ratio >= bands.one ? 1 : ratio >= bands.two ? 2 : 3;
    int n = static_cast<int>(bouts - static_cast<double>(hits) + 1);
    if (n < 1) {
        n = 1;
    }
    const double x = low / n;
    if (!onO->isMiss) {
        onO->setCommonHarm(b > 0 ? x / b : 0);
    }
    if (!onU->isMiss) {
        onU->setCommonHarm(a > 0 ? x / a : 0);
    }
}

bool evades(const Side& attacker, const Side& defender)
{
    return HarmNumeral::calcEvade(attacker.level, attacker.unit->getHit(), attacker.unit->getSkillHitRate(),
                                  defender.level, defender.unit->getEvade(), defender.unit->getSkillEvadeRate());
}

// The critical roll of a hit that landed: a critical hit deals its common
// harm times the attacker's multiplier (in percent) as crit harm alone.
void rollCrit(HarmNumeral* harm, const Side& attacker, const Side& defender, double multiples)
{
    if (harm->isMiss) {
        return;
    }
    harm->isCrit =
        HarmNumeral::calcCrit(attacker.level, attacker.unit->getCrit(), attacker.unit->getSkillCritRate(),
                              defender.level, defender.unit->getAntiCrit(), defender.unit->getSkillAntiCritRate());
    if (harm->isCrit) {
        harm->setCritHarm(harm->getCommonHarm() * (multiples / 100));
        harm->setCommonHarm(0);
    }
}

bool traceFights()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogAttack;
}

}  // namespace

double CSoldier::getCritMultiples() const
{
    return army != nullptr ? army->getCritMultiples() + getSkillCritMultiples() : 0;
}

void CSoldier::noteTarget(unsigned int cityId, unsigned int serial)
{
    if (cityId != lastAttackedCity || serial != lastAttackedSoldier) {
        hitsOnTarget = 0;
        lastAttackedCity = cityId;
        lastAttackedSoldier = serial;
    }
    ++hitsOnTarget;
}

void CSoldier::attackCity(CCity* city)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (city == nullptr || registry->getBattleDef() == nullptr) {
        return;
    }
    vela::VLKeepAlive alive(this, city);
    if (traceFights()) {
        battle::BattleDebugFlag::SyncLog("String - attackCity : soldier(%d) attack city(%d)", serialId,
                                         city->getMapCityId());
    }
    noteTarget(city->getMapCityId(), 0);
    HarmNumeral* onCity = HarmNumeral::create();
    HarmNumeral* onUnit = HarmNumeral::create();
    const Side self{this, curSoldiers, getOwnerLevel()};
    const Side other{city, city->getCurSoldiers(), city->getOwnerLevel()};
    onCity->isMiss = evades(self, other);
    onUnit->isMiss = evades(other, self);
    if (onCity->isMiss && onUnit->isMiss) {
        if (traceFights()) {
            battle::BattleDebugFlag::SyncLog("String - attackCity=>1 : soldier(%d) hit(%.10f) city(%d) evade(%.10f)",
                                             serialId, getHit(), city->getMapCityId(), city->getEvade());
        }
    } else {
        exchange(self, other, kCityBands, hitsOnTarget, onCity, onUnit);
        rollCrit(onCity, self, other, getCritMultiples());
        rollCrit(onUnit, other, self, city->getCritMultiples());
    }
    // The city lands both hits and raises this unit's to-attack points
    // around its own.
    city->onBeSoldierAttack(this, onCity, onUnit);
    registry->playSound(kAttackSound);
}

void CSoldier::attackSoldier(CSoldier* enemy)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (enemy == nullptr || registry->getBattleDef() == nullptr) {
        return;
    }
    vela::VLKeepAlive alive(this, enemy);
    noteTarget(0, enemy->getSoldierSerialId());
    HarmNumeral* onEnemy = HarmNumeral::create();
    HarmNumeral* onSelf = HarmNumeral::create();
    const Side self{this, curSoldiers, getOwnerLevel()};
    const Side other{enemy, enemy->getCurSoldiers(), enemy->getOwnerLevel()};
    onEnemy->isMiss = evades(self, other);
    onSelf->isMiss = evades(other, self);
    if (!onEnemy->isMiss || !onSelf->isMiss) {
        exchange(self, other, kUnitBands, hitsOnTarget, onEnemy, onSelf);
        rollCrit(onEnemy, self, other, getCritMultiples());
        rollCrit(onSelf, other, self, enemy->getCritMultiples());
    }
    // The counter-hit was worked out from the counts before the exchange;
    // a unit that the first hit kills still deals it.
    strike(enemy, onEnemy);
    enemy->strike(this, onSelf);
    registry->playSound(kAttackSound);
}

void CSoldier::strike(CSoldier* target, HarmNumeral* harm)
{
    if (harm->isMiss) {
        showNumber(target, 0, battle::kNumberMiss);
        if (target->getOwner() != nullptr) {
            target->getOwner()->addShanbiCount();
        }
        return;
    }
    raiseHitPoint(SkillPoint::kToAttack, target, harm);
    target->onBeAttack(this, harm);
    onAfterToAttack(target, harm);
}

void CSoldier::onBeAttack(CBaseGameUnit* attacker, HarmNumeral* harm)
{
    auto* striker = dynamic_cast<CSkillOwner*>(attacker);
    vela::VLKeepAlive alive(this, attacker, harm);
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogBattle;
    const unsigned int frame = CSyncManager::sharedSyncManager()->getFrameCount();
    if (trace) {
        battle::BattleDebugFlag::SyncLog("String - soldier-be-attack=>1 : frame(%d) cur soldier(%.10f) harm(%.10f)",
                                         frame, curSoldiers, harm->getTotalHarm());
    }
    raiseHitPoint(SkillPoint::kBeforeBeAttack, striker, harm);
    const double total = harm->getTotalHarm();
    const bool harmless = getMapLayer()->getSwitches().disableSoldierHarm;
    double killed = total;
    if (total > curSoldiers) {
        killed = curSoldiers;
        takeLethalHit(attacker, striker, *harm, harmless);
    } else if (!harmless) {
        showHarm(this, *harm, killed, false);
        setCurSoldier(curSoldiers - total);
    }
    if (CBattlePlayer* attackerOwner = attacker != nullptr ? attacker->getOwner() : nullptr) {
        if (isDeath()) {
            attackerOwner->setKillArmyCount(attackerOwner->getKillArmyCount() + 1);
        }
        attackerOwner->addKillSoldiersCount(static_cast<float>(killed));
    }
    if (trace) {
        battle::BattleDebugFlag::SyncLog(
            "String - soldier-be-attack=>2 : frame(%d) death(%.10f) cur soldier(%.10f) harm(%.10f)", frame, killed,
            curSoldiers, total);
    }
    raiseHitPoint(SkillPoint::kAfterBeAttack, striker, harm);
}

void CSoldier::takeLethalHit(CBaseGameUnit* attacker, CSkillOwner* striker, const HarmNumeral& harm, bool harmless)
{
    const double killed = curSoldiers;
    // A skill of the unit's own for a low count decides what becomes of it.
    if (isHasSamePointSkill("soldier_life_low")) {
        onSkillSoldiersCountSlow();
        return;
    }
    if (striker != nullptr) {
        striker->onSkillKillSoldier();
    }
    if (!harmless) {
        showHarm(this, harm, killed, true);
    }
    countFieldKill(attacker, this);
    if (!harmless) {
        setCurSoldier(0);
    }
}
