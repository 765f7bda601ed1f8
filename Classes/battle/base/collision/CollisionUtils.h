#pragma once

#include "battle/utils/Vector2D.h"

#include <cmath>
#include <limits>

// Stateless geometry tests of the battle, in double precision with a fixed
// order of operations. Every "collision" is strict: touching edges do not
// collide. The tests the collision world runs for every pair of bodies it
// looks at are inline; the square root is the correctly rounded one, so
// they give what battle::math::sqrt gives.
class CollisionUtils {
public:
    static constexpr double kSmallRadius = 1e-100;
    static constexpr double kLargeRadius = 1e100;
    static constexpr double kBelowEdge = 1.0 - 1.0 / (1 << 20);
    static constexpr double kAboveEdge = 1.0 + 1.0 / (1 << 20);

    static double distanceSQ(double x1, double y1, double x2, double y2)
    {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        return dx * dx + dy * dy;
    }
    static double distance(double x1, double y1, double x2, double y2) { return std::sqrt(distanceSQ(x1, y1, x2, y2)); }
    // Whether std::sqrt(squared) < r, exactly as the rounded root compares,
    // mostly without taking it: the root's latency bounds the collision
    // world's pair tests. Where the square lies further than a relative
    // 2^-20 from r * r the squares decide: the roundings of r * r, of its
    // product with the margin and of the root are each below 2^-52, so the
    // root falls on the same side of r. Near the edge, and for a radius
    // whose square could underflow or overflow (or is not positive, or is
    // NaN), the root decides.
    static bool isRootBelow(double squared, double r) { return RootBelow(r)(squared); }
    // isRootBelow against one r, its bounds worked out once, for the many
    // tests of one body. Where the squares cannot decide, bounds no square
    // passes leave it to the root.
    class RootBelow {
    public:
        explicit RootBelow(double r)
            : r(r),
              below(isBounded(r) ? r * r * kBelowEdge : -std::numeric_limits<double>::infinity()),
              above(isBounded(r) ? r * r * kAboveEdge : std::numeric_limits<double>::infinity())
        {}
        bool operator()(double squared) const
        {
            if (squared < below) {
                return true;
            }
            if (squared > above) {
                return false;
            }
            return std::sqrt(squared) < r;
        }

    private:
        static bool isBounded(double r) { return r > kSmallRadius && r < kLargeRadius; }

        double r;
        double below;
        double above;
    };

    // isRootBelow(squared, base + addend) for one base and many addends:
    // the bounds are worked out again only when the addend changes, which
    // among bodies of a few radii is seldom.
    class ReachBelow {
    public:
        explicit ReachBelow(double base) : base(base), test(base + addend) {}
        bool operator()(double squared, double otherAddend)
        {
            if (otherAddend != addend) {  // a NaN addend never matches: its test is made each time
                addend = otherAddend;
                test = RootBelow(base + addend);
            }
            return test(squared);
        }

    private:
        double base;
        double addend = 0;
        RootBelow test;
    };

    static bool isPoint2CircleCollision(double px, double py, double cx, double cy, double r)
    {
        return isRootBelow(distanceSQ(px, py, cx, cy), r);
    }
    static bool isCircle2CircleCollision(double x1, double y1, double r1, double x2, double y2, double r2)
    {
        return isRootBelow(distanceSQ(x1, y1, x2, y2), r1 + r2);
    }
    // The box spans [bx, bx + w] x [by, by + h].
    static bool isBox2CircleCollision(double bx, double by, double w, double h, double cx, double cy, double r)
    {
        const double nx = cx < bx ? bx : cx > bx + w ? bx + w : cx;
        const double ny = cy < by ? by : cy > by + h ? by + h : cy;
        return isRootBelow(distanceSQ(nx, ny, cx, cy), r);
    }
    // Offsets within an ellipse about twice as wide as high (the map's
    // isometric view): half-axes of about r1 + r2 and (r1 + r2) / 2.
    static bool isEllipse2EllipseCollision(double x1, double y1, double r1, double x2, double y2, double r2);
    // The point (px, py) seen from (x0, y0) in the frame turned by `direction`.
    static CVector2D convertToLocal(double x0, double y0, CVector2D& direction, double px, double py);
};
