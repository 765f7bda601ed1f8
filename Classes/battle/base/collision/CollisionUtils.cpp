#include "battle/base/collision/CollisionUtils.h"

#include "battle/utils/BattleMath.h"

#include <cmath>

double CollisionUtils::distanceSQ(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return dx * dx + dy * dy;
}

double CollisionUtils::distance(double x1, double y1, double x2, double y2)
{
    return battle::math::sqrt(distanceSQ(x1, y1, x2, y2));
}

bool CollisionUtils::isPoint2CircleCollision(double px, double py, double cx, double cy, double r)
{
    return distance(px, py, cx, cy) < r;
}

bool CollisionUtils::isCircle2CircleCollision(double x1, double y1, double r1, double x2, double y2, double r2)
{
    return distance(x1, y1, x2, y2) < r1 + r2;
}

bool CollisionUtils::isBox2CircleCollision(double bx, double by, double w, double h, double cx, double cy, double r)
{
    double nx = cx;
    if (cx < bx) {
        nx = bx;
    } else if (cx > bx + w) {
        nx = bx + w;
    }
    double ny = cy;
    if (cy < by) {
        ny = by;
    } else if (cy > by + h) {
        ny = by + h;
    }
    return distance(nx, ny, cx, cy) < r;
}

bool CollisionUtils::isEllipse2EllipseCollision(double x1, double y1, double r1, double x2, double y2, double r2)
{
    const double a1 = y1 + x1 * 0.5;
    const double b1 = y1 - x1 * 0.5;
    const double a2 = y2 + x2 * 0.5;
    const double b2 = y2 - x2 * 0.5;
    const double da = a1 - a2;
    const double db = b1 - b2;
    const double d = battle::math::pow(std::fabs(da * da + db * db), 0.5);
    return d < (r1 + r2) / static_cast<double>(1.414f);
}

CVector2D CollisionUtils::convertToLocal(double x0, double y0, CVector2D& direction, double px, double py)
{
    CVector2D v(px - x0, py - y0);
    v.setRotation(v.getRotation() - direction.getRotation());
    return v;
}
