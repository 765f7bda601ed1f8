/*
 * Checks the whole family of easing curves in one sweep, then the special case of an elastic
 * period of zero. everyCurve() wraps each function as a named callable of time alone, with any
 * rate or period already bound, so one loop can test them all alike. A curve added to that table
 * gets the end and finiteness checks without a test of its own.
 */
#include "math/VLEaseCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vela {

namespace {

// The ends are stored per curve because the exponential ones do not land exactly on 0 and 1.
struct Curve {
    std::string name;
    std::function<float(float)> at;
    float start;
    float end;
};

// Every curve, the parameterised ones at typical and degenerate parameters.
std::vector<Curve> everyCurve()
{
    using E = VLEaseCurves;
    // Expo in ends at 0.999, short of 1 by 0.001. Expo in-out starts at 2^-11 = 0.00048828125 and
    // ends at 1 - 2^-11 = 0.99951171875, far enough from 0 and 1 to fail the 1e-6 tolerance if
    // those were expected.
    std::vector<Curve> curves = {
        {"linear", E::linear, 0, 1},
        {"sine in", E::sineEaseIn, 0, 1},
        {"sine out", E::sineEaseOut, 0, 1},
        {"sine in-out", E::sineEaseInOut, 0, 1},
        {"quad in", E::quadEaseIn, 0, 1},
        {"quad out", E::quadEaseOut, 0, 1},
        {"quad in-out", E::quadEaseInOut, 0, 1},
        {"cubic in", E::cubicEaseIn, 0, 1},
        {"cubic out", E::cubicEaseOut, 0, 1},
        {"cubic in-out", E::cubicEaseInOut, 0, 1},
        {"quart in", E::quartEaseIn, 0, 1},
        {"quart out", E::quartEaseOut, 0, 1},
        {"quart in-out", E::quartEaseInOut, 0, 1},
        {"quint in", E::quintEaseIn, 0, 1},
        {"quint out", E::quintEaseOut, 0, 1},
        {"quint in-out", E::quintEaseInOut, 0, 1},
        {"expo in", E::expoEaseIn, 0, 0.999f},
        {"expo out", E::expoEaseOut, 0, 1},
        {"expo in-out", E::expoEaseInOut, 0.00048828125f, 0.99951171875f},
        {"circ in", E::circEaseIn, 0, 1},
        {"circ out", E::circEaseOut, 0, 1},
        {"circ in-out", E::circEaseInOut, 0, 1},
        {"back in", E::backEaseIn, 0, 1},
        {"back out", E::backEaseOut, 0, 1},
        {"back in-out", E::backEaseInOut, 0, 1},
        {"bounce in", E::bounceEaseIn, 0, 1},
        {"bounce out", E::bounceEaseOut, 0, 1},
        {"bounce in-out", E::bounceEaseInOut, 0, 1},
    };
    for (float rate : {0.5f, 2.0f, 3.0f}) {
        const std::string r = " rate " + std::to_string(rate);
        // The rate is captured by value, since the lambda is called long after this loop variable
        // is gone.
        curves.push_back({"rate in" + r, [rate](float t) { return E::rateEaseIn(t, rate); }, 0, 1});
        curves.push_back({"rate out" + r, [rate](float t) { return E::rateEaseOut(t, rate); }, 0, 1});
        curves.push_back({"rate in-out" + r, [rate](float t) { return E::rateEaseInOut(t, rate); }, 0, 1});
    }
    // Zero takes the special path tested below, and 0.45 is the period that in-out uses in its
    // place.
    for (float period : {0.0f, 0.3f, 0.45f, 1.0f}) {
        const std::string p = " period " + std::to_string(period);
        curves.push_back({"elastic in" + p, [period](float t) { return E::elasticEaseIn(t, period); }, 0, 1});
        curves.push_back({"elastic out" + p, [period](float t) { return E::elasticEaseOut(t, period); }, 0, 1});
        curves.push_back({"elastic in-out" + p, [period](float t) { return E::elasticEaseInOut(t, period); }, 0, 1});
    }
    return curves;
}

}  // namespace

// The ends each caller relies on, and a finite value everywhere between,
// for every curve of the family.
TEST(VLEaseCurvesTest, EveryCurveKeepsItsEndsAndStaysFinite)
{
    for (const Curve& curve : everyCurve()) {
        EXPECT_NEAR(curve.at(0), curve.start, 1e-6f) << curve.name;
        EXPECT_NEAR(curve.at(1), curve.end, 1e-6f) << curve.name;
        // Steps 1 to 99 cover 0.01 to 0.99; the ends were compared above.
        for (int step = 1; step < 100; ++step) {
            const float t = step / 100.0f;
            EXPECT_TRUE(std::isfinite(curve.at(t))) << curve.name << " at " << t;
        }
    }
}

TEST(VLEaseCurvesTest, ElasticPeriodOfZero)
{
    for (float t : {0.2f, 0.5f, 0.9f}) {
        // With a period of zero, in and out return the time itself, so the comparison is exact.
        // In-out instead behaves as if given 0.3 × 1.5 = 0.45.
        EXPECT_EQ(VLEaseCurves::elasticEaseIn(t, 0), t);
        EXPECT_EQ(VLEaseCurves::elasticEaseOut(t, 0), t);
        EXPECT_EQ(VLEaseCurves::elasticEaseInOut(t, 0), VLEaseCurves::elasticEaseInOut(t, 0.3f * 1.5f));
    }
    // elasticInOutPeriod() makes that substitution for zero, and passes 0.7 through unchanged.
    EXPECT_EQ(VLEaseCurves::elasticInOutPeriod(0), 0.3f * 1.5f);
    EXPECT_EQ(VLEaseCurves::elasticInOutPeriod(0.7f), 0.7f);
}

}  // namespace vela
