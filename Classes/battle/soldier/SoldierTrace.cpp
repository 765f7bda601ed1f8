// The trace lines of a soldier unit's entry, step and walk, written under
// the battle's debug switches. Heights are given from the top of the
// 720-point map, as every client's trace has them.
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"

#include <cmath>

namespace {

// Taken from in the lines below to turn a height counted from the bottom into one from the top: y
// 200 is printed as 520.
constexpr double kMapHeight = 720.0;

unsigned int syncFrame()
{
    return CSyncManager::sharedSyncManager()->getFrameCount();
}

}  // namespace

void CSoldier::traceAddToWorld(const CVector2D& start)
{
    battle::BattleDebugFlag::SyncLog("String - addToWorld3 : x:%.10f y:%.10f sx:%.10f sy:%.10f", getXPos(),
                                     kMapHeight - getYPos(), start.x, kMapHeight - start.y);
}

// Unlike the other traces of a place, this one prints y as stored, without taking it from
// kMapHeight, so its heights do not compare directly with theirs.
void CSoldier::traceUpdate()
{
    battle::BattleDebugFlag::SyncLog("String - soldier-update : soldier(%u) frame(%u) pos(%.2f,%.2f) count(%.2f)",
                                     serialId, syncFrame(), getXPos(), getYPos(), curSoldiers);
}

void CSoldier::traceStepSpeed(bool changed, double walkSpeed)
{
    // The flag picks one of two layouts: the first shows the cached walk speed, the second the
    // skill value. The return keeps a call to one line.
    if (changed) {
        battle::BattleDebugFlag::SyncLog(
            "String - getWalkSpeedByFrame => 1 : walkspeed(%.2f) tempWalkSpeed(%.2f) tempVelocity(%.2f)", walkSpeed,
            cachedWalkSpeed, stepSpeed);
        return;
    }
    battle::BattleDebugFlag::SyncLog(
        "String - getWalkSpeedByFrame => 2 : walkspeed(%.2f) tempVelocity(%.2f) skill(%.2f)", walkSpeed, stepSpeed,
        getSkillWalkSpeedValue());
}

void CSoldier::traceWalkTowards(double x, double y)
{
    // Each height goes before its x here, so after the velocity's length the arguments run y, x,
    // y, x.
    battle::BattleDebugFlag::SyncLog(
        "String - walk1 : soldier : %u velocity : %.10f typos : %.10f txpos : %.10f ypos : %.10f xpos : %.10f",
        serialId, velocity.getLength(), kMapHeight - y, x, kMapHeight - getYPos(), getXPos());
}

void CSoldier::traceHeading()
{
    // The sign of the rotation is dropped: velocities (1, 1) and (1, -1) both print about 0.785.
    battle::BattleDebugFlag::SyncLog("String - walk2 : soldier : %u velocity : %.10f rotation : %.10f", serialId,
                                     velocity.getLength(), std::fabs(velocity.getRotation()));
    CCity* from = luaGetFromCity();
    CCity* to = luaGetToCity();
    // The walk3 line reads both cities; if one is null, only the walk2 line above is written.
    if (from == nullptr || to == nullptr) {
        return;
    }
    battle::BattleDebugFlag::SyncLog(
        "String - walk3 : soldier : %u fcity : %u fxpos : %.10f fypos : %.10f tcity : %u "
        "txpos : %.10f typos : %.10f",
        serialId, from->getMapCityId(), from->getXPos(), kMapHeight - from->getYPos(), to->getMapCityId(),
        to->getXPos(), kMapHeight - to->getYPos());
}

void CSoldier::traceWalkEnd(double walkSpeed, double length, double distance)
{
    // The velocity field holds two numbers joined by two underscores: the length the caller passed
    // in, then the vector's length at this moment.
    battle::BattleDebugFlag::SyncLog(
        "String - walk-end : soldier : %u frame : %u, walkspeed : %.10f, velocity : "
        "%.10f__%.10f, dist : %.10f, xpos : %.10f, ypos : %.10f",
        serialId, syncFrame(), walkSpeed, length, velocity.getLength(), distance, getXPos(), kMapHeight - getYPos());
}
