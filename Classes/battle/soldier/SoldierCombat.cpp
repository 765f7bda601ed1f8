// The fighting of a soldier unit: its exchanges of hits with cities and
// enemy units, and the hits it takes.
#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLKeepAlive.h"

namespace {

constexpr const char* kAttackSound = "sound/battle/sound/lads/attack/Ninja.mp3";

// The kinds of floating number.
constexpr int kCommonNumber = 0;
constexpr int kCritNumber = 1;
constexpr int kMissNumber = 5;

void showNumber(CBaseGameUnit* unit, double value, int kind)
{
    BattlePresentation::current().showValue(*unit, value, kind);
}

// The numbers of a hit on a unit: a lethal one shows the soldiers it killed
// under each kind of harm it dealt, another each kind of harm from 1 up.
void showHarm(CBaseGameUnit* unit, const HarmNumeral& harm, double killed, bool lethal)
{
    if (lethal ? harm.getCommonHarm() > 0 : harm.getCommonHarm() >= 1.0) {
        showNumber(unit, lethal ? killed : harm.getCommonHarm(), kCommonNumber);
    }
    if (lethal ? harm.getCritHarm() > 0 : harm.getCritHarm() >= 1.0) {
        showNumber(unit, lethal ? killed : harm.getCritHarm(), kCritNumber);
    }
}

// A unit wiped out in the field: a kill for the striking side, by its units
// or by its cities, and a loss for the unit's side.
void countFieldKill(CBaseGameUnit* attacker, CBattlePlayer* loser)
{
    CBattlePlayer* striker = attacker != nullptr ? attacker->getOwner() : nullptr;
    if (CSoldier::ofBody(attacker) == nullptr) {
        if (striker != nullptr) {
            striker->addCityKillEnemy(1);
        }
        return;
    }
    if (striker != nullptr) {
        striker->addOutSideSoldierKill(1);
    }
    if (loser != nullptr) {
        loser->addOutSideSoldierDeath(1);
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
    CBaseGameUnit* unit;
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

bool evades(CBaseGameUnit* attacker, int attackerLevel, CBaseGameUnit* defender, int defenderLevel)
{
    return HarmNumeral::calcEvade(attackerLevel, attacker->getHit(), 0, defenderLevel, defender->getEvade(), 0);
}

bool traceFights()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogAttack;
}

}  // namespace

double CSoldier::getCritMultiples() const
{
    return army != nullptr ? army->getCritMultiples() : 0;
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

void CSoldier::rollCrit(HarmNumeral* harm, CBaseGameUnit* defender, int defenderLevel, double multiples)
{
    if (harm->isMiss) {
        return;
    }
    harm->isCrit = HarmNumeral::calcCrit(getOwnerLevel(), getCrit(), 0, defenderLevel, defender->getAntiCrit(), 0);
    if (harm->isCrit) {
        harm->setCritHarm(harm->getCommonHarm() * (multiples / 100));
        harm->setCommonHarm(0);
    }
}

void CSoldier::attackCity(CCity* city)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (city == nullptr || registry->getBattleDef() == nullptr) {
        return;
    }
    if (traceFights()) {
        battle::BattleDebugFlag::SyncLog("String - attackCity : soldier(%d) attack city(%d)", serialId,
                                         city->getMapCityId());
    }
    noteTarget(city->getMapCityId(), 0);
    HarmNumeral* onCity = HarmNumeral::create();
    HarmNumeral* onUnit = HarmNumeral::create();
    const int cityLevel = city->getOwnerLevel();
    onCity->isMiss = evades(this, getOwnerLevel(), city, cityLevel);
    onUnit->isMiss = evades(city, cityLevel, this, getOwnerLevel());
    if (onCity->isMiss && onUnit->isMiss) {
        if (traceFights()) {
            battle::BattleDebugFlag::SyncLog("String - attackCity=>1 : soldier(%d) hit(%.10f) city(%d) evade(%.10f)",
                                             serialId, getHit(), city->getMapCityId(), city->getEvade());
        }
    } else {
        exchange({this, curSoldiers, getOwnerLevel()}, {city, city->getCurSoldiers(), cityLevel}, kCityBands,
                 hitsOnTarget, onCity, onUnit);
        rollCrit(onCity, city, cityLevel, getCritMultiples());
        if (!onUnit->isMiss) {
            onUnit->isCrit = HarmNumeral::calcCrit(cityLevel, city->getCrit(), 0, getOwnerLevel(), getAntiCrit(), 0);
            if (onUnit->isCrit) {
                onUnit->setCritHarm(onUnit->getCommonHarm() * (city->getCritMultiples() / 100));
                onUnit->setCommonHarm(0);
            }
        }
    }
    // The city raises the triggers of both hits, this unit's among them.
    city->onBeSoldierAttack(this, onCity, onUnit);
    registry->playSound(kAttackSound);
}

void CSoldier::attackSoldier(CSoldier* enemy)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (enemy == nullptr || registry->getBattleDef() == nullptr) {
        return;
    }
    noteTarget(0, enemy->getSoldierSerialId());
    HarmNumeral* onEnemy = HarmNumeral::create();
    HarmNumeral* onSelf = HarmNumeral::create();
    onEnemy->isMiss = evades(this, getOwnerLevel(), enemy, enemy->getOwnerLevel());
    onSelf->isMiss = evades(enemy, enemy->getOwnerLevel(), this, getOwnerLevel());
    if (!onEnemy->isMiss || !onSelf->isMiss) {
        exchange({this, curSoldiers, getOwnerLevel()}, {enemy, enemy->getCurSoldiers(), enemy->getOwnerLevel()},
                 kUnitBands, hitsOnTarget, onEnemy, onSelf);
        rollCrit(onEnemy, enemy, enemy->getOwnerLevel(), getCritMultiples());
        enemy->rollCrit(onSelf, this, getOwnerLevel(), enemy->getCritMultiples());
    }
    setTempHarmNumeral(onEnemy);
    onSkillToAttack(enemy);
    if (onEnemy->isMiss) {
        showNumber(enemy, 0, kMissNumber);
        if (enemy->getOwner() != nullptr) {
            enemy->getOwner()->addShanbiCount();
        }
    } else {
        enemy->onBeAttack(this, onEnemy);
    }
    if (onSelf->isMiss) {
        showNumber(this, 0, kMissNumber);
        if (getOwner() != nullptr) {
            getOwner()->addShanbiCount();
        }
    } else {
        onBeAttack(enemy, onSelf);
    }
    registry->playSound(kAttackSound);
}

void CSoldier::onBeAttack(CBaseGameUnit* attacker, HarmNumeral* harm)
{
    auto* striker = dynamic_cast<CSkillOwner*>(attacker);
    vela::VLKeepAlive alive(this, harm);
    setTempHarmNumeral(harm);
    onSkillBeforeBeAttack(striker);
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogAttack;
    const unsigned int frame = CSyncManager::sharedSyncManager()->getFrameCount();
    const double total = harm->getTotalHarm();
    if (total >= curSoldiers && curSoldiers >= 1.0) {
        raiseKillPoints(striker);
    }
    if (trace) {
        battle::BattleDebugFlag::SyncLog("String - soldier-be-attack=>1 : frame(%d) cur soldier(%.10f) harm(%.10f)",
                                         frame, curSoldiers, total);
    }
    const bool harmless = getMapLayer()->getSwitches().disableSoldierHarm;
    CBattlePlayer* attackerOwner = attacker != nullptr ? attacker->getOwner() : nullptr;
    double killed = total;
    if (total > curSoldiers) {
        killed = curSoldiers;
        if (!harmless) {
            showHarm(this, *harm, killed, true);
        }
        countFieldKill(attacker, getOwner());
        if (!harmless) {
            setCurSoldier(0);
        }
    } else if (!harmless) {
        showHarm(this, *harm, killed, false);
        setCurSoldier(curSoldiers - total);
    }
    CSoldier* enemyUnit = CSoldier::ofBody(attacker);
    if (enemyUnit != nullptr && enemyUnit->getTeam() != getTeam() && army != nullptr &&
        army->geteType() == kTropsAttack) {
        BattleAchievement::getInstance()->checkInvalidSendtrop(1);
    }
    if (attackerOwner != nullptr) {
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
    setTempHarmNumeral(harm);
    onSkillAfterBeAttack(striker);
}

void CSoldier::raiseKillPoints(CSkillOwner* striker)
{
    if (isHasSamePointSkill("soldier_life_low")) {
        onSkillSoldiersCountSlow();
    } else if (striker != nullptr) {
        striker->onSkillKillSoldier();
    }
}
