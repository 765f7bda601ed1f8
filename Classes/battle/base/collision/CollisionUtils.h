#pragma once

#include "battle/utils/Vector2D.h"

// Stateless geometry tests of the battle, in double precision with a fixed
// order of operations. Every "collision" is strict: touching edges do not
// collide.
class CollisionUtils {
public:
    static double distanceSQ(double x1, double y1, double x2, double y2);
    static double distance(double x1, double y1, double x2, double y2);
    static bool isPoint2CircleCollision(double px, double py, double cx, double cy, double r);
    static bool isCircle2CircleCollision(double x1, double y1, double r1, double x2, double y2, double r2);
    // The box spans [bx, bx + w] x [by, by + h].
    static bool isBox2CircleCollision(double bx, double by, double w, double h, double cx, double cy, double r);
    // Offsets within an ellipse about twice as wide as high (the map's
    // isometric view): half-axes of about r1 + r2 and (r1 + r2) / 2.
    static bool isEllipse2EllipseCollision(double x1, double y1, double r1, double x2, double y2, double r2);
    // The point (px, py) seen from (x0, y0) in the frame turned by `direction`.
    static CVector2D convertToLocal(double x0, double y0, CVector2D& direction, double px, double py);
};
