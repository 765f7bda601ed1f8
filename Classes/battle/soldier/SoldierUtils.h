#pragma once

#include "battle/utils/Vector2D.h"

#include <optional>

class CCity;
class CCollisionEntity;
class CSoldier;

// The geometric tests of the soldier states: sight, reach of units and
// cities, arrival at a path point, and the choice of the next path point.
// Distances are Euclidean; every comparison is strict. (0, 0) is the
// states' mark for no target point.
class CSoldierUtils {
public:
    static bool isCityAttackScope(CSoldier* unit, CCity* city);
    static bool isArriveCity(CSoldier* unit, CCity* city);
    // Within twice the city's radius: the approach ring.
    static bool isArriveCity2(CSoldier* unit, CCity* city);
    // Touching with 5 points to spare.
    static bool isSoldierAttackScope(CSoldier* a, CSoldier* b);
    // Nearer than one step of the unit: `stepLength` when the caller read
    // it in this step (CSoldier::walk), else as the unit works it out.
    static bool isArriveTarget(CSoldier* unit, double x, double y, std::optional<double> stepLength = std::nullopt);
    // Within the viewer's eye radius (plus the other's radius) and inside
    // the 90-degree cone of its heading; clones see all round. False when
    // the viewer is no soldier unit.
    static bool inSight(CCollisionEntity* viewer, CCollisionEntity* other);
    // The next path point, moving the unit's index on; (0, 0) at the end.
    static CVector2D switchPath(CSoldier* unit);
    // The nearest nonzero path point, which becomes the unit's index; a unit
    // past the middle of its path looks only ahead.
    static CVector2D findPathArrayPoint(CSoldier* unit);
};
