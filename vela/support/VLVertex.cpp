/*
 * Builds a triangle strip around a polyline. Each point gets a sideways direction from its
 * neighbours and is moved half the stroke both ways along it; a second pass then swaps vertex
 * pairs where the strip would twist. That pass must run in order, since a pair it swaps is the
 * starting side of the next test.
 */
#include "support/VLVertex.h"

#include "support/VLPointMath.h"

#include <cmath>
#include <utility>

namespace vela {

namespace {

constexpr float kStraightenBelow = 1.2217305f;  // 70 degrees
constexpr float kBisectBelow = 2.9670596f;      // 170 degrees

VLPoint pointOf(const vlVertex2F& v)
{
    return VLPoint(v.x, v.y);
}

vlVertex2F vertexOf(const VLPoint& p)
{
    return {p.x, p.y};
}

// The direction of the edge pair at points[i] of a line of n points.
VLPoint edgeDirection(const VLPoint* points, unsigned int i, unsigned int n)
{
    const VLPoint p1 = points[i];
    if (i == 0) {
        // Both end cases subtract the later point from the earlier one, so their perpendiculars
        // follow the same convention.
        return vlpPerp(vlpNormalize(vlpSub(p1, points[1])));
    }
    if (i == n - 1) {
        return vlpPerp(vlpNormalize(vlpSub(points[i - 1], p1)));
    }
    // Both vectors point away from p1, so a straight line gives 180 degrees and a hairpin almost
    // 0.
    const VLPoint a = vlpNormalize(vlpSub(points[i + 1], p1));
    const VLPoint b = vlpNormalize(vlpSub(points[i - 1], p1));
    const float angle = std::acos(vlpDot(a, b));
    if (angle < kStraightenBelow) {
        return vlpPerp(vlpNormalize(vlpMidpoint(a, b)));
    }
    if (angle < kBisectBelow) {
        return vlpNormalize(vlpMidpoint(a, b));
    }
    // Near 180 degrees a and b almost cancel and their midpoint has no dependable direction, so
    // the chord between the neighbours is used.
    return vlpPerp(vlpNormalize(vlpSub(points[i + 1], points[i - 1])));
}

}  // namespace

void vlVertexLineToPolygon(VLPoint* points, float stroke, vlVertex2F* vertices, unsigned int offset,
                           unsigned int nuPoints)
{
    const unsigned int n = offset + nuPoints;
    if (n <= 1) {
        return;
    }
    const float halfWidth = stroke * 0.5f;
    for (unsigned int i = offset; i < n; ++i) {
        const VLPoint perp = vlpMult(edgeDirection(points, i, n), halfWidth);
        vertices[2 * i] = vertexOf(vlpAdd(points[i], perp));
        vertices[2 * i + 1] = vertexOf(vlpSub(points[i], perp));
    }
    // Starts at the last kept pair, so that the first new pair is matched to it.
    for (unsigned int i = offset == 0 ? 0 : offset - 1; i + 1 < n; ++i) {
        const VLPoint p1 = pointOf(vertices[2 * i]);
        const VLPoint p2 = pointOf(vertices[2 * i + 1]);
        const VLPoint p3 = pointOf(vertices[2 * i + 2]);
        const VLPoint p4 = pointOf(vertices[2 * i + 3]);
        float s = 0;
        // In an untwisted quad the diagonals cross. With p1 (0,1), p2 (0,-1), p3 (2,1) and p4
        // (2,-1) they meet at s = 0.5 and the pair stays.
        if (!vlVertexLineIntersect(p1.x, p1.y, p4.x, p4.y, p2.x, p2.y, p3.x, p3.y, &s) || s < 0 || s > 1) {
            std::swap(vertices[2 * i + 2], vertices[2 * i + 3]);
        }
    }
}

bool vlVertexLineIntersect(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx, float Dy, float* T)
{
    if ((Ax == Bx && Ay == By) || (Cx == Dx && Cy == Dy)) {
        return false;
    }
    // Move A to the origin and turn A-B onto the positive x axis.
    Bx -= Ax;
    By -= Ay;
    Cx -= Ax;
    Cy -= Ay;
    Dx -= Ax;
    Dy -= Ay;
    const float distanceAB = std::sqrt(Bx * Bx + By * By);
    const float cosine = Bx / distanceAB;
    const float sine = By / distanceAB;
    const float cx = Cx * cosine + Cy * sine;
    const float cy = Cy * cosine - Cx * sine;
    const float dx = Dx * cosine + Dy * sine;
    const float dy = Dy * cosine - Dx * sine;
    // After the turn, equal heights mean C-D is parallel to A-B; this also keeps the division
    // below from dividing by zero.
    if (cy == dy) {
        return false;
    }
    *T = (dx + (cx - dx) * dy / (dy - cy)) / distanceAB;
    return true;
}

}  // namespace vela
