#include "battle/base/collision/CollisionUtils.h"

#include <gtest/gtest.h>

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

TEST(CollisionUtilsTest, ConvertToLocalTurnsByTheDirection)
{
    CVector2D up(0, 1);
    const CVector2D local = CollisionUtils::convertToLocal(0, 0, up, 1, 0);
    EXPECT_NEAR(local.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(local.y, -1);
}

}  // namespace
