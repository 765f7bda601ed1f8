#pragma once

#include "cocoa/VLGeometry.h"

// Free vector functions on VLPoint (the vlp family) and float clamping.
// Angles are in radians.

namespace vela {

inline VLPoint vlpNeg(const VLPoint& v)
{
    return -v;
}
inline VLPoint vlpAdd(const VLPoint& a, const VLPoint& b)
{
    return a + b;
}
inline VLPoint vlpSub(const VLPoint& a, const VLPoint& b)
{
    return a - b;
}
inline VLPoint vlpMult(const VLPoint& v, float s)
{
    return v * s;
}
inline VLPoint vlpMidpoint(const VLPoint& a, const VLPoint& b)
{
    return (a + b) / 2;
}
inline float vlpDot(const VLPoint& a, const VLPoint& b)
{
    return a.dot(b);
}
inline float vlpCross(const VLPoint& a, const VLPoint& b)
{
    return a.cross(b);
}
inline VLPoint vlpPerp(const VLPoint& v)
{
    return v.getPerp();
}
inline VLPoint vlpRPerp(const VLPoint& v)
{
    return v.getRPerp();
}
inline VLPoint vlpProject(const VLPoint& a, const VLPoint& b)
{
    return a.project(b);
}
inline VLPoint vlpRotate(const VLPoint& a, const VLPoint& b)
{
    return a.rotate(b);
}
inline VLPoint vlpUnrotate(const VLPoint& a, const VLPoint& b)
{
    return a.unrotate(b);
}
inline float vlpLengthSQ(const VLPoint& v)
{
    return v.getLengthSq();
}
inline float vlpDistanceSQ(const VLPoint& a, const VLPoint& b)
{
    return (a - b).getLengthSq();
}
inline VLPoint vlpFromSize(const VLSize& s)
{
    return VLPoint(s);
}
inline VLPoint vlpCompMult(const VLPoint& a, const VLPoint& b)
{
    return VLPoint(a.x * b.x, a.y * b.y);
}
inline bool vlpFuzzyEqual(const VLPoint& a, const VLPoint& b, float var)
{
    return a.fuzzyEquals(b, var);
}
inline float vlpAngleSigned(const VLPoint& a, const VLPoint& b)
{
    return a.getAngle(b);
}
inline VLPoint vlpRotateByAngle(const VLPoint& v, const VLPoint& pivot, float angle)
{
    return v.rotateByAngle(pivot, angle);
}

float vlpLength(const VLPoint& v);
float vlpDistance(const VLPoint& a, const VLPoint& b);
// v / length; (1, 0) for the zero vector.
VLPoint vlpNormalize(const VLPoint& v);
VLPoint vlpForAngle(float a);
float vlpToAngle(const VLPoint& v);
VLPoint vlpLerp(const VLPoint& a, const VLPoint& b, float alpha);

// Bounds given in the wrong order are swapped first.
float clampf(float value, float minInclusive, float maxInclusive);
VLPoint vlpClamp(const VLPoint& p, const VLPoint& minInclusive, const VLPoint& maxInclusive);

// Unsigned angle between the two directions (a zero vector counts as (1, 0)).
float vlpAngle(const VLPoint& a, const VLPoint& b);

// Lines AB and CD: false when either is degenerate (S and T untouched) or the
// lines are parallel. Otherwise true with the intersection at A + S(B - A) =
// C + T(D - C); for coinciding lines S and T are left unscaled and one is 0.
bool vlpLineIntersect(const VLPoint& A, const VLPoint& B, const VLPoint& C, const VLPoint& D, float* S, float* T);
// The segments AB and CD meet (ends included).
bool vlpSegmentIntersect(const VLPoint& A, const VLPoint& B, const VLPoint& C, const VLPoint& D);
// Where lines AB and CD meet; VLPointZero when they don't.
VLPoint vlpIntersectPoint(const VLPoint& A, const VLPoint& B, const VLPoint& C, const VLPoint& D);

}  // namespace vela
