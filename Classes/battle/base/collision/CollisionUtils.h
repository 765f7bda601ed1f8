#pragma once

#include "battle/utils/Vector2D.h"

#include <cmath>

// Stateless geometry tests of the battle, in double precision with a fixed
// order of operations. Every "collision" is strict: touching edges do not
// collide. The tests the collision world runs for every pair of bodies it
// looks at are inline; the square root is the correctly rounded one, so
// they give what battle::math::sqrt gives.
class CollisionUtils {
public:
    static double distanceSQ(double x1, double y1, double x2, double y2)
    {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        return dx * dx + dy * dy;
    }
    static double distance(double x1, double y1, double x2, double y2) { return std::sqrt(distanceSQ(x1, y1, x2, y2)); }
    static bool isPoint2CircleCollision(double px, double py, double cx, double cy, double r)
    {
        return distance(px, py, cx, cy) < r;
    }
    static bool isCircle2CircleCollision(double x1, double y1, double r1, double x2, double y2, double r2)
    {
        return distance(x1, y1, x2, y2) < r1 + r2;
    }
    // The box spans [bx, bx + w] x [by, by + h].
    static bool isBox2CircleCollision(double bx, double by, double w, double h, double cx, double cy, double r)
    {
        const double nx = cx < bx ? bx : cx > bx + w ? bx + w : cx;
        const double ny = cy < by ? by : cy > by + h ? by + h : cy;
        return distance(nx, ny, cx, cy) < r;
    }
    // Offsets within an ellipse about twice as wide as high (the map's
    // isometric view): half-axes of about r1 + r2 and (r1 + r2) / 2.
    static bool isEllipse2EllipseCollision(double x1, double y1, double r1, double x2, double y2, double r2);
    // The point (px, py) seen from (x0, y0) in the frame turned by `direction`.
    static CVector2D convertToLocal(double x0, double y0, CVector2D& direction, double px, double py);
};
