#include "battle/base/collision/CollisionUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(CollisionUtilsTest, StrictTestsAsATable)
{
    struct Case {
        const char* name;
        bool result;
        bool expected;
    };
    const Case cases[] = {
        {"circles of radius 0 on one centre", CollisionUtils::isCircle2CircleCollision(3, 3, 0, 3, 3, 0), false},
        {"one centre, a positive radius", CollisionUtils::isCircle2CircleCollision(3, 3, 0, 3, 3, 0.1), true},
        {"circles touching", CollisionUtils::isCircle2CircleCollision(0, 0, 1, 3, 0, 2), false},
        {"point in circle", CollisionUtils::isPoint2CircleCollision(1, 1, 0, 0, 1.5), true},
        {"box, centre 1 away", CollisionUtils::isBox2CircleCollision(0, 0, 140, 140, 141, 70, 2), true},
        {"box, centre 2 away", CollisionUtils::isBox2CircleCollision(0, 0, 140, 140, 142, 70, 2), false},
        {"box, centre inside, radius 0", CollisionUtils::isBox2CircleCollision(0, 0, 10, 10, 5, 5, 0), false},
        {"ellipse, horizontal offset", CollisionUtils::isEllipse2EllipseCollision(0, 0, 100, 100, 0, 0), true},
        {"ellipse, vertical offset", CollisionUtils::isEllipse2EllipseCollision(0, 0, 100, 0, 100, 0), false},
        {"ellipse, symmetric", CollisionUtils::isEllipse2EllipseCollision(100, 0, 0, 0, 0, 100), true},
        // d = 70.7213570 lies between 100 / 1.414f (70.7213561) and 100 / 1.414 (70.7213579).
        {"ellipse, single-precision divisor", CollisionUtils::isEllipse2EllipseCollision(0, 0, 100, 100.0151022, 0, 0),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.name;
    }
}

// The comparison without the root answers as the root does: around the
// edge, one ulp either side of a square and of the margins, for radii the
// squares cannot hold, and for squares that are not numbers.
TEST(CollisionUtilsTest, TheRootFreeComparisonAnswersAsTheRoot)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto agrees = [](double squared, double r) {
        return CollisionUtils::isRootBelow(squared, r) == (std::sqrt(squared) < r);
    };
    uint64_t state = 88172645463325252ull;  // a fixed xorshift: the same cases every run
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 200000; ++i) {
        const double r = std::ldexp(next(), static_cast<int>(next() * 80) - 40);
        const double rr = r * r;
        for (double squared : {rr, rr * CollisionUtils::kBelowEdge, rr * CollisionUtils::kAboveEdge, rr * next() * 2}) {
            for (double around : {std::nextafter(squared, 0.0), squared, std::nextafter(squared, inf)}) {
                ASSERT_TRUE(agrees(around, r)) << around << " against " << r;
            }
        }
    }
    const double radii[] = {0, -1, 1e-101, 1e-100, 1e100, 1e101, 1e200, inf, -inf, nan, 1, 3};
    const double squares[] = {0, 1e-320, 1, 9, 1e-202, 1e200, 1e202, 1e300, inf, nan};
    for (double r : radii) {
        for (double squared : squares) {
            EXPECT_TRUE(agrees(squared, r)) << squared << " against " << r;
        }
    }
}

// The test that keeps its bounds between calls answers as the plain one for
// every addend in turn: the same one again, a new one, one seen before, NaN
// (which never equals the kept one) and one after NaN.
TEST(CollisionUtilsTest, TheReachTestAnswersAsThePlainTestWhateverTheAddendBefore)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double addends[] = {23, 23, 0, -0.0, 30, 23, nan, nan, 23, 1e101, inf, -69, 1e-101};
    const double squares[] = {0, 1, 8463.999, 8464, 8464.001, 8281, 9801, 1e202, inf, nan};
    for (double base : {69.0, 23.0, 0.0, -1.0, 1e-101, 1e100, inf, nan}) {
        for (double squared : squares) {
            CollisionUtils::ReachBelow reaches(base);
            for (double addend : addends) {
                EXPECT_EQ(reaches(squared, addend), CollisionUtils::isRootBelow(squared, base + addend))
                    << squared << " against " << base << " + " << addend;
            }
        }
    }
}

TEST(CollisionUtilsTest, ConvertToLocalTurnsByTheDirection)
{
    CVector2D up(0, 1);
    const CVector2D local = CollisionUtils::convertToLocal(0, 0, up, 1, 0);
    EXPECT_NEAR(local.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(local.y, -1);
}

}  // namespace
