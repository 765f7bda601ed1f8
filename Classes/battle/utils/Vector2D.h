#pragma once

// A 2-D vector of doubles for positions, velocities and walk paths. The
// operations keep a fixed order of operations and go through the battle's
// one maths unit, so every client computes the same bits.
class CVector2D {
public:
    CVector2D() = default;
    CVector2D(double x, double y) : x(x), y(y) {}

    void setPoint(double newX, double newY)
    {
        x = newX;
        y = newY;
    }
    bool isZero() const { return x == 0 && y == 0; }
    double getLengthSQ() const { return x * x + y * y; }
    double getLength() const;
    // atan2(y, x) in radians; 0 for the zero vector.
    double getRotation() const;
    void setRotation(double radians);
    void setLength(double length);
    void setAngle(double degrees);
    double getAngle() const;
    double distSQ(const CVector2D& other) const;
    double dist(const CVector2D& other) const;

    double x = 0;
    double y = 0;
};
