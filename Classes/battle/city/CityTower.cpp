// A tower's fire: it waits out its interval, then fires one projectile at
// the first unit of its eye list that its target rule allows and its range
// reaches. A pit trap springs on such a unit instead, then cools down.
#include "battle/BattleDataManager.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/city/CityView.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Soldier.h"

namespace {

// A pit goes from armed to sprung to cooling and back to armed.
constexpr int kPitArmed = 0;
constexpr int kPitCooling = 1;
constexpr int kPitSprung = 3;

}  // namespace

// True means the tower must still wait. The interval is in milliseconds and the timer in seconds:
// 1500 is reached at 1.5. The call that reaches it still returns true, and the next one resets the
// timer and lets the tower fire.
bool CCity::isTowerAttackInterval(double step)
{
    const int interval = attackGeneral != nullptr ? attackGeneral->FireIntervalTime : info->fireinterval();
    // An interval of 0 means the tower does not fire at all, not that it fires at every step.
    if (interval == 0) {
        return true;
    }
    if (towerTimer >= static_cast<float>(interval) / 1000) {
        towerTimer = 0;
        return false;
    }
    towerTimer += step;
    return true;
}

// Tests the unit's side against a mask whose bits admit the owner's own units, its team mates' and
// its enemies'. Several bits may be set, and one match is enough.
bool CCity::isTargetForce(CSoldier* unit) const
{
    const int mask = attackGeneral != nullptr ? attackGeneral->AttackTargetForce : info->attacktargetforce();
    const CBattlePlayer* owner = getOwner();
    const int type = getType();
    // In a story battle these types judge a unit from the side of an enemy player instead of their
    // holder, so the enemy bit then means units opposed to that player.
    if (getMapLayer()->getBattleMode() == battle::kModeStory &&
        (type == battle::kCityTowerPitfall || type == 12 || type == 13)) {
        owner = CBattleDataManager::sharedBattleDataManager()->getAnyEnemyBattlePlayer();
    }
    // With no side to compare, the mask is not used; the row alone says whether a neutral city
    // fires.
    if (owner == nullptr) {
        return info->isneutralstatefire();
    }
    const CBattlePlayer* side = unit->getOwner();
    if (side == nullptr) {
        return false;
    }
    // The three cases exclude each other: the owner's own unit never counts as a team mate, though
    // their teams are equal.
    const bool same = owner->getCharId() == side->getCharId();
    if ((mask & battle::kForceOwn) != 0 && same) {
        return true;
    }
    if ((mask & battle::kForceTeam) != 0 && !same && owner->getTeam() == side->getTeam()) {
        return true;
    }
    return (mask & battle::kForceEnemy) != 0 && !same && owner->getTeam() != side->getTeam();
}

// One listed state on the unit is enough to spare it.
bool CCity::isTargetHasStateID(CSoldier* unit) const
{
    for (int id : info->attacktargetnothavestateid()) {
        // 0 is what an empty column of the table loads as: no state.
        if (id > 0 && unit->isHasSkillState(static_cast<unsigned int>(id))) {
            return true;
        }
    }
    return false;
}

// Takes the first unit in list order, not the nearest. The range is tested as an ellipse against
// the unit's own collision ellipse, so touching the edge of the range can be enough. Returns null
// when nothing fits.
CSoldier* CCity::towerTarget(double radius)
{
    CSoldier* found = nullptr;
    forEachContent<CCollisionEntity>(getEyeEntitys(), [&](CCollisionEntity* body) {
        CSoldier* unit = CSoldier::ofBody(body);
        // The walk over the list cannot be broken off, so once a unit is found the remaining ones
        // are passed over here.
        if (found != nullptr || unit == nullptr || unit->isDeath() || !isTargetForce(unit) ||
            isTargetHasStateID(unit)) {
            return;
        }
        if (CollisionUtils::isEllipse2EllipseCollision(getXPos(), getYPos(), radius, unit->getXPos(), unit->getYPos(),
                                                       unit->getCollisionRadius())) {
            found = unit;
        }
    });
    return found;
}

void CCity::syncTowerUpdate(double step)
{
    if (battle::BattleDebugFlag::getInstance()->m_bNoCityFire || !isCanFire() || !isTowerCity()) {
        return;
    }
    // A general that made the city a store and a windmill keeps it from firing.
    if (warGeneral != nullptr && conscribeGeneral != nullptr && synthesizeGeneral != nullptr) {
        return;
    }
    // Asked before the search for a target, so an interval that ends with no unit in reach is
    // spent, and the tower waits a full one again.
    if (isTowerAttackInterval(step)) {
        return;
    }
    if (getOwner() == nullptr && !info->isneutralstatefire()) {
        return;
    }
    if (getEyeEntitys()->size() == 0) {
        return;
    }
    if (CSoldier* target = towerTarget(attackGeneral != nullptr ? attackGeneral->AttackRadius : info->attackradius())) {
        towerFire(target);
    }
}

// Runs a pit's cycle. Springing, firing and starting to cool all happen within one step, while
// arming again takes a step of its own.
void CCity::syncSkillCityUpdate(double step)
{
    if (battle::BattleDebugFlag::getInstance()->m_bNoCityFire || !isCanFire()) {
        return;
    }
    // Taken once at the start for the first two tests; the last one reads the field again, to see
    // a pit that sprang during this step.
    const int state = pitState;
    if (state == kPitCooling) {
        pitTimer += step;
        // The timer is in seconds and the row in milliseconds: with 2000 and steps of 0.5 s, the
        // fourth cooling step arms the pit.
        if (pitTimer * 1000 < info->fireinterval()) {
            return;
        }
        pitState = kPitArmed;
        if (getType() == battle::kCityPitfallNoCooldown) {
            view->switchSkillCastAnim();
        } else {
            view->switchSkillCompleteAnim();
        }
        pitTimer = 0;
        return;  // armed again: it springs from the next step on
    }
    if (state == kPitArmed) {
        view->switchSkillCastAnim();
        if (getEyeEntitys()->size() == 0) {
            return;
        }
        // Uses the city's own radius, not that of a general's row as the towers do. Without a
        // target the pit stays armed and looks again at the next step.
        if (CSoldier* target = towerTarget(info->attackradius())) {
            pitState = kPitSprung;
            towerFire(target);
        }
    }
    if (pitState == kPitSprung) {
        view->switchTrigerAnim();
        pitState = kPitCooling;
    }
}

// Fires the bullet of the general's row, or else of the city's, at the unit. Towers and pits share
// it, and both have chosen a target before the call.
void CCity::towerFire(CSoldier* unit)
{
    const int bulletId = attackGeneral != nullptr ? attackGeneral->BulletId : info->bulletid();
    const battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    if (flags->m_bLogBulletFire) {
        battle::BattleDebugFlag::SyncLog("String - fire : city : %u soldier : %u bullet : %d frame : %u",
                                         getMapCityId(), unit->getSoldierSerialId(), bulletId,
                                         CSyncManager::sharedSyncManager()->getFrameCount());
    }
    // The debug flag holds back only the bullet; the animations below still play.
    if (!flags->m_bNoBullets) {
        CBulletManager::shareBulletManager()->fire(bulletId, this, unit);
    }
    if (battle::isDynamicCity(getType())) {
        view->switchAttackAnim();
    }
    view->playSendtroopsAnim();
}
