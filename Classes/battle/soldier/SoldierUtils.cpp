/*
 * Answers the soldier states' questions of distance and sight, and picks the path point a unit
 * walks to next. The tests read positions, radii and headings and store nothing themselves, while
 * the two path functions also write the unit's path index, so a repeated call may give another
 * point. switchPath goes on from the index that findPathArrayPoint leaves.
 */
#include "battle/soldier/SoldierUtils.h"

#include "battle/base/collision/CollisionUtils.h"
#include "battle/city/City.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"

#include <cmath>

namespace {

double distanceOf(CCollisionEntity* a, CCollisionEntity* b)
{
    return CollisionUtils::distance(a->getXPos(), a->getYPos(), b->getXPos(), b->getYPos());
}

bool isZero(const CVector2D& point)
{
    return point.x == 0 && point.y == 0;
}

}  // namespace

bool CSoldierUtils::isCityAttackScope(CSoldier* unit, CCity* city)
{
    return distanceOf(unit, city) < unit->getCollisionRadius() + city->getCollisionRadius();
}

bool CSoldierUtils::isArriveCity(CSoldier* unit, CCity* city)
{
    return distanceOf(unit, city) < city->getCollisionRadius() + unit->getCollisionRadius();
}

bool CSoldierUtils::isArriveCity2(CSoldier* unit, CCity* city)
{
    return distanceOf(unit, city) < city->getCollisionRadius() * 2 + unit->getCollisionRadius();
}

bool CSoldierUtils::isSoldierAttackScope(CSoldier* a, CSoldier* b)
{
    // Compared squared, which spares the root: radii 10 and 12 give a reach of 27, so the squared
    // distance must be below 729.
    const double reach = a->getCollisionRadius() + b->getCollisionRadius() + 5;
    return CollisionUtils::distanceSQ(a->getXPos(), a->getYPos(), b->getXPos(), b->getYPos()) < reach * reach;
}

bool CSoldierUtils::isArriveTarget(CSoldier* unit, double x, double y, std::optional<double> stepLength)
{
    // A passed step of 0 is used as it is, since only an absent value falls back to the unit's own
    // speed; the strict test below then reports no arrival.
    const double reach = stepLength ? *stepLength : unit->getWalkSpeedByFrame();
    return CollisionUtils::distance(unit->getXPos(), unit->getYPos(), x, y) < reach;
}

bool CSoldierUtils::inSight(CCollisionEntity* viewer, CCollisionEntity* other)
{
    CSoldier* soldier = CSoldier::ofBody(viewer);
    // A body exactly at the limit still goes on to the cone test.
    if (soldier == nullptr || distanceOf(viewer, other) > viewer->getEyeRadius() + other->getCollisionRadius()) {
        return false;
    }
    // The other's place along the heading and across it, as dot and cross
    // products: turning the offset by angles would round a point on the
    // cone's edge to either side of it. A unit at rest looks along +x.
    const CVector2D& velocity = soldier->getVelocity();
    const bool still = velocity.x == 0 && velocity.y == 0;
    const double hx = still ? 1.0 : velocity.x;
    const double hy = still ? 0.0 : velocity.y;
    const double dx = other->getXPos() - viewer->getXPos();
    const double dy = other->getYPos() - viewer->getYPos();
    const double along = dx * hx + dy * hy;
    const double across = dy * hx - dx * hy;
    // Heading (2, 0) and offset (3, 2) give along 6 and across 4: seen. Offset (3, 3) gives 6 and
    // 6, the cone's edge, which counts as outside.
    if (along > 0 && std::fabs(across) < std::fabs(along)) {
        return true;
    }
    return soldier->isCloneSoldier();
}

CVector2D CSoldierUtils::switchPath(CSoldier* unit)
{
    CArmy* army = unit->getArmy();
    const unsigned int size = army != nullptr ? army->getWalkPathSize() : 0;
    // Unsigned on purpose: an empty path still moves the index on.
    if (unit->getWalkPathIdx() < size - 1) {
        // With 4 points, index 2 moves to 3 and yields the last point; index 3 stays and yields
        // (0, 0).
        unit->setWalkPathIdx(unit->getWalkPathIdx() + 1);
        return army != nullptr ? army->getWalkPathByIdx(unit->getWalkPathIdx()) : CVector2D(0, 0);
    }
    return CVector2D(0, 0);
}

CVector2D CSoldierUtils::findPathArrayPoint(CSoldier* unit)
{
    CArmy* army = unit->getArmy();
    const unsigned int size = army != nullptr ? army->getWalkPathSize() : 0;
    CVector2D result(0, 0);
    unsigned int chosen = unit->getWalkPathIdx();
    double best = 0;
    // With 10 points, index 5 searches from 0 but index 6 searches from 7. Without an army the
    // size is 0, so the loop never touches the null pointer.
    const unsigned int first = unit->getWalkPathIdx() > (size >> 1) ? unit->getWalkPathIdx() + 1 : 0;
    for (unsigned int i = first; i < size; ++i) {
        const CVector2D point = army->getWalkPathByIdx(i);
        if (isZero(point)) {
            continue;
        }
        const double d = CollisionUtils::distance(point.x, point.y, unit->getXPos(), unit->getYPos());
        if (best == 0 || d < best) {
            result = point;
            chosen = i;
            best = d;
        }
    }
    // When no point qualifies, this writes the old index back and the result stays (0, 0).
    unit->setWalkPathIdx(chosen);
    return result;
}
