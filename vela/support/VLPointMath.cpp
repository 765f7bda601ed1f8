/*
 * Implements the vector functions that are not inline in the header: lengths, angles,
 * interpolation, clamping and line intersection. Both intersection queries at the end build on
 * vlpLineIntersect and its two line parameters.
 */
#include "support/VLPointMath.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace vela {

float vlpLength(const VLPoint& v)
{
    return sqrtf(vlpLengthSQ(v));
}

float vlpDistance(const VLPoint& a, const VLPoint& b)
{
    return vlpLength(a - b);
}

VLPoint vlpNormalize(const VLPoint& v)
{
    return v.normalize();
}

VLPoint vlpForAngle(float a)
{
    return VLPoint(cosf(a), sinf(a));
}

float vlpToAngle(const VLPoint& v)
{
    return atan2f(v.y, v.x);
}

VLPoint vlpLerp(const VLPoint& a, const VLPoint& b, float alpha)
{
    // alpha is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate along
    // the line.
    return a * (1.f - alpha) + b * alpha;
}

float clampf(float value, float minInclusive, float maxInclusive)
{
    if (minInclusive > maxInclusive) {
        std::swap(minInclusive, maxInclusive);
    }
    if (value < minInclusive) {
        return minInclusive;
    }
    // A NaN value fails both comparisons and comes out as maxInclusive.
    return value < maxInclusive ? value : maxInclusive;
}

VLPoint vlpClamp(const VLPoint& p, const VLPoint& minInclusive, const VLPoint& maxInclusive)
{
    return VLPoint(clampf(p.x, minInclusive.x, maxInclusive.x), clampf(p.y, minInclusive.y, maxInclusive.y));
}

float vlpAngle(const VLPoint& a, const VLPoint& b)
{
    // Rounding can push the dot product of two unit vectors just past 1,
    // where acosf has no value; parallel directions must give 0, not NaN.
    float cosine = clampf(vlpDot(vlpNormalize(a), vlpNormalize(b)), -1.f, 1.f);
    float angle = acosf(cosine);
    return std::fabs(angle) < FLT_EPSILON ? 0.f : angle;
}

bool vlpLineIntersect(const VLPoint& A, const VLPoint& B, const VLPoint& C, const VLPoint& D, float* S, float* T)
{
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) {
        return false;
    }
    VLPoint BA = B - A;
    VLPoint DC = D - C;
    VLPoint AC = A - C;
    // The cross product of the directions, 0 when they are parallel. For A(0,0), B(2,0), C(1,-1),
    // D(1,1) it is 4, and S and T are 2 before division, so both become 0.5 and the lines meet at
    // (1,0).
    float denom = BA.x * DC.y - BA.y * DC.x;
    *S = DC.x * AC.y - DC.y * AC.x;
    *T = BA.x * AC.y - BA.y * AC.x;
    // Tested before dividing; S and T have been written by now even when the result is false.
    if (denom == 0) {
        return *S == 0 || *T == 0;
    }
    *S /= denom;
    *T /= denom;
    return true;
}

bool vlpSegmentIntersect(const VLPoint& A, const VLPoint& B, const VLPoint& C, const VLPoint& D)
{
    float s = 0;
    float t = 0;
    // A parameter within 0 to 1 means the meeting point lies between the ends of that segment, so
    // both must be in range.
    return vlpLineIntersect(A, B, C, D, &s, &t) && s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

VLPoint vlpIntersectPoint(const VLPoint& A, const VLPoint& B, const VLPoint& C, const VLPoint& D)
{
    float s = 0;
    float t = 0;
    if (!vlpLineIntersect(A, B, C, D, &s, &t)) {
        return VLPointZero;
    }
    return A + (B - A) * s;
}

}  // namespace vela
