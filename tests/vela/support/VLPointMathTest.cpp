/*
 * Checks the vector and geometry helpers against results worked out by hand. Single calls cover
 * the arithmetic, and tables cover clamping and the intersection of lines and segments. Points are
 * compared within a small tolerance, since angles go through rounded trigonometry.
 */
#include "support/VLPointMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vela {

namespace {
// The tolerance is absolute, which suits the small coordinates used here; a quarter turn, for one,
// need not give an x of exactly 0.
void expectPoint(const VLPoint& p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}
}  // namespace

TEST(VLPointMathTest, Arithmetic)
{
    VLPoint a(1, 2);
    VLPoint b(4, -2);
    expectPoint(vlpNeg(a), -1, -2);
    expectPoint(vlpAdd(a, b), 5, 0);
    expectPoint(vlpSub(a, b), -3, 4);
    expectPoint(vlpMult(a, 3), 3, 6);
    expectPoint(vlpMidpoint(a, b), 2.5f, 0);
    expectPoint(vlpCompMult(a, b), 4, -4);
    expectPoint(vlpLerp(a, b, 0.25f), 1.75f, 1);
    // The two perpendiculars turn opposite ways: (x, y) becomes (-y, x) here and (y, -x) in the
    // next line.
    expectPoint(vlpPerp(a), -2, 1);
    expectPoint(vlpRPerp(a), 2, -1);
    expectPoint(vlpFromSize(VLSize(3, 7)), 3, 7);
    EXPECT_FLOAT_EQ(vlpDot(a, b), 0);
    // 1 * -2 - 2 * 4 = -10; the dot product above is 1 * 4 + 2 * -2 = 0.
    EXPECT_FLOAT_EQ(vlpCross(a, b), -10);
    EXPECT_FLOAT_EQ(vlpLengthSQ(b), 20);
    EXPECT_FLOAT_EQ(vlpDistanceSQ(a, b), 25);
    EXPECT_FLOAT_EQ(vlpDistance(a, b), 5);
    // A zero vector has no direction, so (1, 0) stands in for one instead of a division by zero.
    expectPoint(vlpNormalize(VLPointZero), 1, 0);
    expectPoint(vlpForAngle(M_PI / 2), 0, 1);
    EXPECT_NEAR(vlpToAngle(VLPoint(-1, 0)), M_PI, 1e-6);
    // Half a turn about (1, 1) takes the point one to its right to the one as far to its left.
    expectPoint(vlpRotateByAngle(VLPoint(2, 1), VLPoint(1, 1), M_PI), 0, 1);
}

TEST(VLPointMathTest, ClampSwapsReversedBounds)
{
    const struct {
        float value, low, high, expected;
    } cases[] = {
        {5, 10, 0, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {10, 0, 10, 10}, {-3, 10, 0, 0}, {3, 3, 3, 3},
    };
    for (const auto& c : cases) {
        // Compared exactly, because clamping returns one of its inputs unchanged.
        EXPECT_EQ(clampf(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;
    }
    // Each axis is clamped by itself: -5 rises to 0 and 50 falls to 10.
    expectPoint(vlpClamp(VLPoint(-5, 50), VLPoint(0, 0), VLPoint(10, 10)), 0, 10);
}

TEST(VLPointMathTest, Angles)
{
    // The zero vector counts as (1, 0).
    EXPECT_NEAR(vlpAngle(VLPointZero, VLPoint(0, 1)), M_PI / 2, 1e-6);
    EXPECT_NEAR(vlpAngle(VLPoint(1, 0), VLPoint(-3, 0)), M_PI, 1e-6);
    // Turning from up to right is clockwise, hence the negative sign.
    EXPECT_NEAR(vlpAngleSigned(VLPoint(0, 1), VLPoint(1, 0)), -M_PI / 2, 1e-6);
    // This direction's unit vector has a rounded dot product just above 1;
    // the angle to itself must still be 0, not a non-number.
    EXPECT_EQ(vlpAngle(VLPoint(0.37f, 1.3f), VLPoint(0.37f, 1.3f)), 0);
}

TEST(VLPointMathTest, LineAndSegmentIntersection)
{
    const VLPoint o(0, 0);
    // s measures along A to B and t along C to D, with 0 and 1 at the ends. Segments meet only if
    // both lie within that range, ends included: in the last row s = 2 puts the crossing at (2,
    // 2), past B at (1, 1).
    const struct {
        VLPoint a, b, c, d;
        bool lines;
        float s, t;
        bool segments;
    } cases[] = {
        {o, {1, 0}, {0, 1}, {1, 1}, false, 0, 0, false},      // parallel
        {o, {2, 0}, {1, 0}, {3, 0}, true, 0, 0, true},        // same line: S, T unscaled 0
        {o, {2, 2}, {0, 2}, {2, 0}, true, 0.5f, 0.5f, true},  // crossing
        {o, {1, 1}, {2, 0}, {0, 2}, true, 1, 0.5f, true},     // touching at B
        {o, {1, 1}, {4, 0}, {0, 4}, true, 2, 0.5f, false},    // lines meet beyond B
    };
    for (const auto& c : cases) {
        // No row expects -7, so a value that was never written cannot pass for a result.
        float s = -7;
        float t = -7;
        SCOPED_TRACE(testing::Message() << "C=(" << c.c.x << "," << c.c.y << ")");
        EXPECT_EQ(vlpLineIntersect(c.a, c.b, c.c, c.d, &s, &t), c.lines);
        if (c.lines) {
            EXPECT_FLOAT_EQ(s, c.s);
            EXPECT_FLOAT_EQ(t, c.t);
        }
        EXPECT_EQ(vlpSegmentIntersect(c.a, c.b, c.c, c.d), c.segments);
    }

    // Degenerate lines leave S and T alone.
    float s = -7;
    float t = -7;
    // Here A equals B, and in the next call C equals D; either one alone gives no line to
    // intersect.
    EXPECT_FALSE(vlpLineIntersect(o, o, VLPoint(0, 1), VLPoint(1, 1), &s, &t));
    EXPECT_FALSE(vlpLineIntersect(o, VLPoint(1, 0), VLPoint(2, 2), VLPoint(2, 2), &s, &t));
    EXPECT_EQ(s, -7);
    EXPECT_EQ(t, -7);

    // The lines cross halfway along both segments, at (1, 1); the parallel pair below has no
    // crossing and yields the zero point.
    expectPoint(vlpIntersectPoint(o, VLPoint(2, 2), VLPoint(0, 2), VLPoint(2, 0)), 1, 1);
    expectPoint(vlpIntersectPoint(o, VLPoint(1, 0), VLPoint(0, 1), VLPoint(1, 1)), 0, 0);
}

}  // namespace vela
