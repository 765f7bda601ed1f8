#pragma once

#include <vector>

class CCollisionEntity;

// The positions of the collision world's bodies in square buckets, taken
// once at the start of an eye-list refresh (bodies do not move during one).
// It answers "which bodies may lie within a reach of a point" with a
// superset, cheaply; the collision world then applies its exact tests.
//
// Bodies of a small collision radius and sight sit in the buckets; the few
// larger ones (cities, towers) and those with odd radii are kept aside and
// offered to every query. Bodies outside the world fall into the border
// buckets, and bodies without a finite position are left out: no test can
// pass for them. The order of the offered bodies is the buckets' and is
// not the order of any result: callers order what they keep.
//
//     index.rebuild(width, height, bodies);
//     index.forEachNear(x, y, eye, wide, [&](const CSightIndex::Body& body) { ... });
class CSightIndex {
public:
    // The largest collision radius and sight of a bucketed body.
    static constexpr double kSmallRadius = 32.0;
    static constexpr double kSmallSight = 100.0;
    // Small against a query's reach (a unit's sight and another's radius,
    // about 90): a query's columns of buckets then hold little beyond it.
    static constexpr double kBucketSize = 8.0;

    // The body's place and radii as they were at the rebuild.
    struct Body {
        CCollisionEntity* entity;
        double x;
        double y;
        double collisionRadius;
        double eyeRadius;
    };

    // `bodies` are not retained: they must outlive the refresh.
    void rebuild(double width, double height, const std::vector<CCollisionEntity*>& bodies);

    // Visits every body that may lie within `reach` plus a small body's
    // radius or sight (`wide` for sight) of (x, y), each once.
    template <typename F>
    void forEachNear(double x, double y, double reach, bool wide, F&& visit) const
    {
        for (const Body& body : aside) {
            visit(body);
        }
        const double extent = reach + (wide ? widestReach : nearReach);
        if (!(extent >= 0) || bucketColumns == 0) {
            return;  // nothing lies nearer than a negative or NaN reach
        }
        const unsigned int c0 = column(x - extent);
        const unsigned int c1 = column(x + extent);
        const unsigned int r0 = row(y - extent);
        const unsigned int r1 = row(y + extent);
        for (unsigned int c = c0; c <= c1; ++c) {
            const unsigned int first = c * bucketRows;
            const Body* const end = bucketed.data() + starts[first + r1 + 1];
            for (const Body* body = bucketed.data() + starts[first + r0]; body != end; ++body) {
                visit(*body);
            }
        }
    }

private:
    unsigned int column(double x) const;
    unsigned int row(double y) const;

    // What a query adds to its reach: the largest collision radius (and,
    // when wide, sight) among the bucketed bodies, and a margin far above
    // rounding, so that no body its exact tests pass for is left out.
    double nearReach = 0;
    double widestReach = 0;
    unsigned int bucketColumns = 0;
    unsigned int bucketRows = 0;
    // Bucket b holds bucketed[starts[b] .. starts[b + 1]), column by column,
    // so the rows of one column are one run.
    std::vector<unsigned int> starts;
    std::vector<Body> bucketed;
    std::vector<Body> aside;
};
