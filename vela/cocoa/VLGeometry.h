#pragma once

// Points, sizes and rectangles: plain float values in design-resolution
// points, copied freely. VLPoint doubles as a 2-D vector; the free vector
// functions (vlpAdd, vlpNormalize, ...) are in support/VLPointMath.h and the
// text parsers in cocoa/VLGeometryStrings.h.

namespace vela {

class VLSize {
public:
    constexpr VLSize() = default;
    constexpr VLSize(float w, float h) : width(w), height(h) {}

    void setSize(float w, float h);
    // Both dimensions within FLT_EPSILON.
    bool equals(const VLSize& other) const;

    float width = 0;
    float height = 0;
};

class VLPoint {
public:
    constexpr VLPoint() = default;
    constexpr VLPoint(float px, float py) : x(px), y(py) {}
    constexpr VLPoint(const VLSize& size) : x(size.width), y(size.height) {}

    void setPoint(float px, float py);

    VLPoint operator+(const VLPoint& p) const { return VLPoint(x + p.x, y + p.y); }
    VLPoint operator-(const VLPoint& p) const { return VLPoint(x - p.x, y - p.y); }
    VLPoint operator-() const { return VLPoint(-x, -y); }
    VLPoint operator*(float s) const { return VLPoint(x * s, y * s); }
    VLPoint operator/(float s) const { return VLPoint(x / s, y / s); }

    // Both coordinates strictly within FLT_EPSILON.
    bool equals(const VLPoint& p) const;
    // Both coordinates of p within [this - var, this + var], bounds included.
    bool fuzzyEquals(const VLPoint& p, float var) const;

    float dot(const VLPoint& p) const { return x * p.x + y * p.y; }
    float cross(const VLPoint& p) const { return x * p.y - y * p.x; }
    float getLengthSq() const { return dot(*this); }
    float getLength() const;
    float getDistance(const VLPoint& p) const;
    // Unit vector; (1, 0) for the zero vector.
    VLPoint normalize() const;
    VLPoint getPerp() const { return VLPoint(-y, x); }
    VLPoint getRPerp() const { return VLPoint(y, -x); }
    VLPoint project(const VLPoint& p) const;
    // Complex multiplication by p, and by p's conjugate.
    VLPoint rotate(const VLPoint& p) const;
    VLPoint unrotate(const VLPoint& p) const;
    // Signed angle from this to p in radians; 0 below FLT_EPSILON.
    float getAngle(const VLPoint& p) const;
    VLPoint rotateByAngle(const VLPoint& pivot, float angle) const;

    float x = 0;
    float y = 0;
};

class VLRect {
public:
    constexpr VLRect() = default;
    constexpr VLRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    void setRect(float x, float y, float w, float h);

    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const;
    float getMidY() const;

    bool equals(const VLRect& rect) const;
    // Edges included.
    bool containsPoint(const VLPoint& point) const;
    // Touching edges count as intersecting.
    bool intersectsRect(const VLRect& rect) const;

    VLPoint origin;  // minimum corner (bottom left, y up)
    VLSize size;
};

inline constexpr VLPoint VLPointZero{};
inline constexpr VLSize VLSizeZero{};
inline constexpr VLRect VLRectZero{};

constexpr VLPoint vlp(float x, float y)
{
    return VLPoint(x, y);
}
constexpr VLPoint VLPointMake(float x, float y)
{
    return VLPoint(x, y);
}
constexpr VLSize VLSizeMake(float w, float h)
{
    return VLSize(w, h);
}
constexpr VLRect VLRectMake(float x, float y, float w, float h)
{
    return VLRect(x, y, w, h);
}

}  // namespace vela
