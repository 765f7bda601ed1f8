/*
 * Flies tower projectiles along a quadratic Bezier curve and applies their harm on arrival. The
 * manager creates one per shot, holds it in a retaining list and steps that list. A projectile
 * measures its curve on its first step, then advances by equal shares of that length until it hits
 * and takes itself off the list. The control point has to exist before the coefficients, and those
 * before a position, so calcControlPt, calcBezier and calcAnchorPt run in that order. The hit
 * gives up the city and the target, so nothing that reads them may run afterwards.
 */
#include "battle/base/BulletManager.h"

#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/utils/BattleMath.h"
#include "pb/battle.pb.h"

#include <cmath>
#include <vector>

namespace {

// A curve longer than this (or of no defined length) is not flown: the
// projectile hits in its first step.
constexpr double kLongestCurve = 10000;
// Measured in the curve parameter, which runs from 0 to 1, not in map distance.
constexpr double kNewtonTolerance = 0.000001;
// Newton's method on the arc length converges in a handful of steps on any
// sane curve; the bound keeps a degenerate one from looping.
constexpr int kNewtonSteps = 32;

bool tracesBullets()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogBullet;
}

unsigned int frame()
{
    return CSyncManager::sharedSyncManager()->getFrameCount();
}

}  // namespace

// ---- projectile ----

CSyncBullet* CSyncBullet::create(unsigned int id, const pb::BulletDef* def, CCity* city, CSoldier* target)
{
    if (def == nullptr || city == nullptr || target == nullptr) {
        return nullptr;
    }
    auto* bullet = new CSyncBullet(id, def, city, target);
    bullet->autorelease();
    return bullet;
}

// Keeps the target's position at firing for rows that do not follow. The two retains are paired
// with releases in remove() after a hit, or in the destructor when the projectile is dropped in
// flight.
CSyncBullet::CSyncBullet(unsigned int id, const pb::BulletDef* def, CCity* city, CSoldier* target)
    : id(id), def(def), target(target), city(city), targetPoint(target->getXPos(), target->getYPos())
{
    city->retain();
    target->retain();
    if (const AttackGeneralCityDef* general = city->getAttackGeneralCityInfo()) {
        fireOffsetX = general->FireOffsetX;
        fireOffsetY = general->FireOffsetY;
    } else {
        fireOffsetX = city->getInfo()->fireoffsetx();
        fireOffsetY = city->getInfo()->fireoffsety();
    }
}

CSyncBullet::~CSyncBullet()
{
    if (city != nullptr) {
        city->release();
    }
    if (target != nullptr) {
        target->release();
    }
}

CVector2D CSyncBullet::start() const
{
    return CVector2D(city->getXPos() + fireOffsetX, city->getYPos() + fireOffsetY);
}

// A following row aims at where the target is now, so the end of the curve can move between steps.
CVector2D CSyncBullet::end() const
{
    return def->isfollow() ? CVector2D(target->getXPos(), target->getYPos()) : targetPoint;
}

// Places the control point some way along the chord and then off to its side. With both parameters
// 0 and a chord of 100, it lies 50 along and 50 aside. A nonzero flyparam1 is a fraction of the
// chord, while flyparam2 is a distance. A chord of length 0 has no direction, so (1, 0) stands in
// for it.
void CSyncBullet::calcControlPt()
{
    const CVector2D s = start();
    const CVector2D t = end();
    CVector2D chord(t.x - s.x, t.y - s.y);
    const double length = chord.getLength();
    const double along = def->flyparam1() != 0 ? length * def->flyparam1() : length / 2;
    CVector2D toMiddle = length > 0 ? chord : CVector2D(1, 0);
    toMiddle.setLength(along);
    CVector2D side = length > 0 ? chord : CVector2D(1, 0);
    side.setAngle(side.getAngle() - 90);
    side.setLength(def->flyparam2() != 0 ? def->flyparam2() : along);
    control = CVector2D(s.x + toMiddle.x + side.x, s.y + toMiddle.y + side.y);
}

// The squared speed of the curve at t is a*t*t + b*t + c, which calcSpeed and L both build on. For
// start (0, 0), control (50, -50) and end (100, 0) this gives a = 40000, b = -40000, c = 20000 and
// a length of about 114.8.
void CSyncBullet::calcBezier()
{
    const CVector2D s = start();
    const CVector2D t = end();
    const double ax = s.x - 2 * control.x + t.x;
    const double ay = s.y - 2 * control.y + t.y;
    const double bx = 2 * control.x - 2 * s.x;
    const double by = 2 * control.y - 2 * s.y;
    a = 4 * (ax * ax + ay * ay);
    b = 4 * (ax * bx + ay * by);
    c = bx * bx + by * by;
    curveLength = L(1);
    // NaN fails both tests: a curve without a length is not flown.
    if (!(curveLength >= 0 && curveLength <= kLongestCurve)) {
        return;
    }
    const auto speed = static_cast<unsigned int>(def->flyspeed() > 0 ? def->flyspeed() : 1);
    totalSteps = static_cast<unsigned int>(curveLength / speed);
    // Rounds to the nearest whole step: at speed 10, a length of 117 takes 12 steps and 114 takes
    // 11. A remainder of exactly half, as in 115, rounds down.
    if (static_cast<unsigned int>(curveLength) % speed > speed / 2) {
        ++totalSteps;
    }
}

double CSyncBullet::calcSpeed(double t) const
{
    return std::sqrt(a * t * t + b * t + c);
}

// Closed form of the integral of calcSpeed from 0 to t. It divides by a, so when start, control
// and end coincide the result is NaN, which the length tests catch.
double CSyncBullet::L(double t) const
{
    const double s = calcSpeed(t);
    const double rootA = std::sqrt(a);
    const double rootC = std::sqrt(c);
    const double first = 2 * rootA * (2 * a * t * s + b * (s - rootC));
    const double second = (b * b - 4 * a * c) *
                          (battle::math::log(b + 2 * rootA * rootC) - battle::math::log(b + 2 * a * t + 2 * rootA * s));
    return (first + second) / (8 * a * rootA);
}

double CSyncBullet::invertL(double t0, double length) const
{
    double t = t0;
    for (int i = 0; i < kNewtonSteps; ++i) {
        const double speed = calcSpeed(t);
        // The speed is the derivative of L and the divisor below; at zero or NaN the last estimate
        // is kept.
        if (!(speed > 0)) {
            return t;
        }
        const double next = t - (L(t) - length) / speed;
        const bool settled = std::fabs(t - next) < kNewtonTolerance;
        t = next;
        if (settled) {
            break;
        }
    }
    return t;
}

// Turns the share of steps done into a share of length, so the projectile keeps an even pace
// although t does not. Step 3 of 12 on a length of 120 looks for the point 30 along. Control point
// and length stay as first measured, while both ends are read afresh; at the last step t is about
// 1, which puts a following projectile on its target.
void CSyncBullet::calcAnchorPt()
{
    const double t0 = static_cast<double>(step) / totalSteps;
    const double t = invertL(t0, t0 * curveLength);
    const CVector2D s = start();
    const CVector2D e = end();
    const double u = 1 - t;
    position =
        CVector2D(u * u * s.x + 2 * u * t * control.x + t * t * e.x, u * u * s.y + 2 * u * t * control.y + t * t * e.y);
}

void CSyncBullet::syncUpdate()
{
    if (!active || hit) {
        return;
    }
    if (setUpPending) {
        setUpPending = false;
        calcControlPt();
        calcBezier();
        if (tracesBullets()) {
            battle::BattleDebugFlag::SyncLog("String - bullet-init : bullet : %u frame : %u length : %.10f steps : %u",
                                             id, frame(), curveLength, totalSteps);
        }
    }
    if (!(curveLength >= 0 && curveLength <= kLongestCurve)) {
        onHit();
        return;
    }
    ++step;
    // The hit comes one update after the last step: 11 steps hit on the 12th. A curve too short
    // for one step has totalSteps 0 and hits here, before calcAnchorPt could divide by it.
    if (step > totalSteps) {
        onHit();
        return;
    }
    calcAnchorPt();
    if (tracesBullets()) {
        battle::BattleDebugFlag::SyncLog("String - bullet-sync : bullet : %u frame : %u step : %u x : %.10f y : %.10f",
                                         id, frame(), step, position.x, position.y);
    }
    // A row without a flight picture lands where its first step took it.
    if (def->flyresource().empty()) {
        onHit();
    }
}

double CSyncBullet::getHarm(CSoldier* unit) const
{
    double harm = def->harm();
    if (unit == nullptr) {
        return harm;
    }
    if (city->getOwner() != nullptr) {
        harm += HarmNumeral::calcHarm(city->getAttack(), unit->getDefence()) * def->towerharmmultiply();
    } else if (unit->getOwner() != nullptr) {
        // A city without an owner replaces the row's harm instead of adding to it: a share of the
        // soldier count of the unit's owner, so 200 soldiers at a rate of 5 give 10.
        harm = static_cast<float>(unit->getOwner()->getArmySoldierCount()) *
               (static_cast<float>(def->neutralcityharmrate()) / 100.0f);
    }
    return harm;
}

// True means spared. Each force bit admits its own group, and teammates include the attacker's own
// units. With the own and enemy bits set, own units and enemies are hit but other teammates are
// spared. A unit without an owner is hit only through the enemy bit, and without any bits everyone
// is spared.
bool CSyncBullet::isFilterSoldierTeam(CSoldier* unit) const
{
    if (unit == nullptr) {
        return true;
    }
    const CBattlePlayer* attacker = city->getOwner();
    const int type = city->getType();
    // In story mode these cities strike on behalf of an enemy player, whoever owns them.
    if (city->getMapLayer()->getBattleMode() == battle::kModeStory &&
        (type == battle::kCityTowerPitfall || battle::isSkillCity(type))) {
        attacker = CBattleDataManager::sharedBattleDataManager()->getAnyEnemyBattlePlayer();
    }
    if (attacker == nullptr) {
        return false;
    }
    const CBattlePlayer* side = unit->getOwner();
    const int bits = def->attacktarget();
    const bool same = side != nullptr && side->getCharId() == attacker->getCharId();
    const bool ally = side != nullptr && side->getTeam() == attacker->getTeam();
    if ((bits & battle::kForceOwn) != 0 && same) {
        return false;
    }
    if ((bits & battle::kForceTeam) != 0 && ally) {
        return false;
    }
    if ((bits & battle::kForceEnemy) != 0) {
        return ally;
    }
    return true;
}

void CSyncBullet::onHit()
{
    active = false;
    // A position of exactly (0, 0) counts as not set, as when the hit comes before any step was
    // flown.
    const CVector2D centre =
        position.x == 0 && position.y == 0 ? CVector2D(target->getXPos(), target->getYPos()) : position;
    if (tracesBullets()) {
        battle::BattleDebugFlag::SyncLog("String - bullet-hit : bullet : %u frame : %u x : %.10f y : %.10f", id,
                                         frame(), centre.x, centre.y);
    }
    // The target comes first and bypasses the filter and the radius; the search skips it by
    // processor id so that it is not harmed twice. Victims are gathered before any harm is dealt,
    // so the harm cannot change who is chosen.
    std::vector<CSoldier*> victims{target};
    const double radius = def->harmradius();
    forEachContent<CArmy>(CArmyManager::sharedArmyManager()->getArmys(), [&](CArmy* army) {
        forEachContent<CSoldier>(army->getSoldierList(), [&](CSoldier* unit) {
            if (unit->isActive() && unit->getProcessorId() != target->getProcessorId() && !unit->isDeath() &&
                unit->isSoldierActive() && !isFilterSoldierTeam(unit) &&
                CollisionUtils::distanceSQ(unit->getXPos(), unit->getYPos(), centre.x, centre.y) < radius * radius) {
                victims.push_back(unit);
            }
        });
    });
    const double bonus = city->getSkillBulletHarm();
    const double rate = city->getSkillBulletHarmRate();
    for (CSoldier* victim : victims) {
        if (victim->isDeath()) {
            continue;
        }
        double harm = getHarm(victim) + bonus;
        if (rate > 0) {
            harm *= 1 + rate / 100;
        }
        // Capped at the soldiers left, so the count stops at zero and the shown number and the
        // kill tally hold real losses. Harm 40 with bonus 10 and rate 20 makes 60, but takes only
        // 45 from a unit of 45.
        if (harm > victim->getCurSoldiers()) {
            harm = victim->getCurSoldiers();
        }
        victim->setCurSoldier(victim->getCurSoldiers() - harm);
        BattlePresentation::current().showValue(*victim, static_cast<float>(harm), battle::kNumberSkill);
        if (!victim->isDeath()) {
            victim->addSkillState(static_cast<unsigned int>(def->attachstateid()), 0.0, nullptr);
        } else if (city->getOwner() != nullptr) {
            CBattlePlayer* owner = city->getOwner();
            owner->setKillArmyCount(owner->getKillArmyCount() + 1);
            owner->addKillSoldiersCount(static_cast<float>(harm));
        }
    }
    hit = true;
    remove();
}

void CSyncBullet::remove()
{
    // The list may hold the last reference, so this one keeps the object alive until its members
    // are released. Nulling them stops the destructor from releasing them again.
    retain();
    CBulletManager::shareBulletManager()->removeButtle(this);
    city->release();
    city = nullptr;
    target->release();
    target = nullptr;
    release();
}

void CSyncBullet::writeState(CStateWriter& writer) const
{
    writer.field("bullet", id);
    writer.field("step", step);
    writer.field("steps", totalSteps);
    writer.field("length", curveLength);
    writer.field("x", position.x);
    writer.field("y", position.y);
}

// ---- manager ----

CBulletManager* CBulletManager::shareBulletManager()
{
    static CBulletManager* manager = new CBulletManager();
    return manager;
}

CBulletManager::CBulletManager() : bullets(CLinkedList::create())
{
    // create() returns an autoreleased list, so without this it would go when the pool drains.
    bullets->retain();
}

void CBulletManager::fire(int bulletId, CCity* city, CSoldier* target)
{
    if (city == nullptr || target == nullptr || bulletId < 0) {
        return;
    }
    const pb::BulletDef* def =
        CBattleDataManager::sharedBattleDataManager()->getBulletDefInfo(static_cast<unsigned int>(bulletId));
    if (def == nullptr) {
        return;
    }
    // The number is taken only once the row is found, so a refused shot leaves no gap in the ids.
    if (CSyncBullet* bullet = CSyncBullet::create(nextId++, def, city, target)) {
        bullets->add(bullet);
    }
}

void CBulletManager::syncUpdate(double)
{
    // A projectile that hits removes itself from this list during its own visit, which
    // forEachContent allows for.
    forEachContent<CSyncBullet>(bullets, [](CSyncBullet* bullet) { bullet->syncUpdate(); });
}

// Drops projectiles in flight without a hit; ids start again from 0.
void CBulletManager::clear()
{
    bullets->clear();
    nextId = 0;
}

void CBulletManager::removeButtle(CSyncBullet* bullet)
{
    bullets->del(bullet);
}

void CBulletManager::writeState(CStateWriter& writer) const
{
    writer.field("nextBullet", nextId);
    forEachContent<CSyncBullet>(bullets, [&writer](CSyncBullet* bullet) { bullet->writeState(writer); });
}
