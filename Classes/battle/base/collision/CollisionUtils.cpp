/*
 * Two geometry helpers, an ellipse overlap test on skewed coordinates and a change into a rotated
 * frame.
 */
#include "battle/base/collision/CollisionUtils.h"

#include "battle/utils/BattleMath.h"

#include <cmath>

bool CollisionUtils::isEllipse2EllipseCollision(double x1, double y1, double r1, double x2, double y2, double r2)
{
    const double a1 = y1 + x1 * 0.5;
    const double b1 = y1 - x1 * 0.5;
    const double a2 = y2 + x2 * 0.5;
    const double b2 = y2 - x2 * 0.5;
    const double da = a1 - a2;
    const double db = b1 - b2;
    // da * da + db * db equals dx * dx / 2 + 2 * dy * dy: with radii adding to 10, dx may reach
    // about 10, dy about 5.
    const double d = battle::math::pow(std::fabs(da * da + db * db), 0.5);
    return d < (r1 + r2) / static_cast<double>(1.414f);
}

CVector2D CollisionUtils::convertToLocal(double x0, double y0, CVector2D& direction, double px, double py)
{
    CVector2D v(px - x0, py - y0);
    v.setRotation(v.getRotation() - direction.getRotation());
    return v;
}
