/*
 * Implements the comparisons, vector arithmetic and rectangle tests of the geometry value types.
 * Results come back as new values; only the set methods change their object. Angles are in
 * radians, and rectangle tests work on edges derived from origin and size.
 */
#include "cocoa/VLGeometry.h"

#include <cfloat>
#include <cmath>

namespace vela {

namespace {
bool nearlyEqual(float a, float b)
{
    // The tolerance is absolute. From 1 upwards neighbouring floats lie at least FLT_EPSILON
    // apart, so there only identical values pass.
    return std::fabs(a - b) < FLT_EPSILON;
}
}  // namespace

void VLSize::setSize(float w, float h)
{
    width = w;
    height = h;
}

bool VLSize::equals(const VLSize& other) const
{
    return nearlyEqual(width, other.width) && nearlyEqual(height, other.height);
}

void VLPoint::setPoint(float px, float py)
{
    x = px;
    y = py;
}

bool VLPoint::equals(const VLPoint& p) const
{
    return nearlyEqual(x, p.x) && nearlyEqual(y, p.y);
}

bool VLPoint::fuzzyEquals(const VLPoint& p, float var) const
{
    return x - var <= p.x && p.x <= x + var && y - var <= p.y && p.y <= y + var;
}

float VLPoint::getLength() const
{
    return sqrtf(getLengthSq());
}

float VLPoint::getDistance(const VLPoint& p) const
{
    return (*this - p).getLength();
}

VLPoint VLPoint::normalize() const
{
    float length = getLength();
    // Catches tiny vectors too, when their squared length underflows to 0, and so avoids dividing
    // by zero.
    if (length == 0) {
        return VLPoint(1, 0);
    }
    return *this / length;
}

VLPoint VLPoint::project(const VLPoint& p) const
{
    // p need not be a unit vector but must not have zero length. Projecting (3, 4) on (2, 0)
    // scales p by 6 / 4 = 1.5, giving (3, 0).
    return p * (dot(p) / p.dot(p));
}

VLPoint VLPoint::rotate(const VLPoint& p) const
{
    return VLPoint(x * p.x - y * p.y, x * p.y + y * p.x);
}

// Undoes rotate only for a p of length 1; otherwise the result is scaled by p's squared length.
VLPoint VLPoint::unrotate(const VLPoint& p) const
{
    return VLPoint(x * p.x + y * p.y, y * p.x - x * p.y);
}

float VLPoint::getAngle(const VLPoint& p) const
{
    VLPoint a = normalize();
    VLPoint b = p.normalize();
    // The sign follows the cross product: from (1, 0) to (0, 1) it is 1 and the dot product 0,
    // giving a quarter turn of plus pi/2.
    float angle = atan2f(a.cross(b), a.dot(b));
    return std::fabs(angle) < FLT_EPSILON ? 0.f : angle;
}

VLPoint VLPoint::rotateByAngle(const VLPoint& pivot, float angle) const
{
    float c = cosf(angle);
    float s = sinf(angle);
    VLPoint d = *this - pivot;
    return VLPoint(pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y);
}

void VLRect::setRect(float x, float y, float w, float h)
{
    origin.setPoint(x, y);
    size.setSize(w, h);
}

float VLRect::getMidX() const
{
    return static_cast<float>(origin.x + size.width * 0.5);
}

float VLRect::getMidY() const
{
    return static_cast<float>(origin.y + size.height * 0.5);
}

bool VLRect::equals(const VLRect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

// A rectangle of negative width or height contains no point, as its maximum lies below its
// minimum.
bool VLRect::containsPoint(const VLPoint& point) const
{
    return getMinX() <= point.x && point.x <= getMaxX() && getMinY() <= point.y && point.y <= getMaxY();
}

bool VLRect::intersectsRect(const VLRect& rect) const
{
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

}  // namespace vela
