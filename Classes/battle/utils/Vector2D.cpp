/*
 * Converts a vector between its x and y and its length and direction, taking roots and
 * trigonometry from battle::math.
 */
#include "battle/utils/Vector2D.h"

#include "battle/utils/BattleMath.h"

namespace bm = battle::math;

namespace {
constexpr double kPi = 3.141592653589793;
}

double CVector2D::getLength() const
{
    return bm::sqrt(getLengthSQ());
}

double CVector2D::getRotation() const
{
    return bm::atan2(y, x);
}

void CVector2D::setRotation(double radians)
{
    // Read before x is overwritten, as the length depends on both coordinates.
    const double length = getLength();
    x = bm::cos(radians) * length;
    y = bm::sin(radians) * length;
}

void CVector2D::setLength(double length)
{
    // The zero vector has rotation 0, so setLength(5) turns it into (5, 0).
    const double radians = getRotation();
    x = bm::cos(radians) * length;
    y = bm::sin(radians) * length;
}

void CVector2D::setAngle(double degrees)
{
    // Divides before multiplying: 90 gives 0.5, then half of pi. Another order could round
    // differently.
    setRotation(degrees / 180 * kPi);
}

double CVector2D::getAngle() const
{
    return getRotation() * 180 / kPi;
}

double CVector2D::distSQ(const CVector2D& other) const
{
    const double dx = other.x - x;
    const double dy = other.y - y;
    return dx * dx + dy * dy;
}

double CVector2D::dist(const CVector2D& other) const
{
    return bm::sqrt(distSQ(other));
}
