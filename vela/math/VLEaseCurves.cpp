/*
 * Computes easing curves as pure functions of the progress t; they keep no state and do not clamp
 * t. Many Out curves are the In curve turned about the centre, 1 - In(1 - t). Apart from the sine
 * one, the InOut curves double t and join two half-height pieces that meet at 0.5. The elastic and
 * bounce families share helpers, and exact tests for 0 or 1 pin some ends that the formula would
 * miss.
 */
#include "math/VLEaseCurves.h"

#include <cmath>

namespace vela {

namespace {

constexpr float kPi = 3.14159265358979f;  // 3.14159274 as a float
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;

// The In spring for u = t - 1 (u <= 0).
float springIn(float u, float period)
{
    // The quarter-period shift puts the sine at -1 for u = 0, so the curve arrives at 1. Going
    // back from there, the swing halves with every 0.1 of t.
    const float s = period / 4;
    return -std::exp2(10 * u) * std::sin((u - s) * kTwoPi / period);
}

// The Out spring for t >= 0, less its final + 1.
float springOut(float t, float period)
{
    // The same shift gives -1 at t = 0, so the caller's + 1 makes the curve start at 0.
    const float s = period / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period);
}

}  // namespace

float VLEaseCurves::linear(float t)
{
    return t;
}

// ---- rate ----

float VLEaseCurves::rateEaseIn(float t, float rate)
{
    return std::pow(t, rate);
}

float VLEaseCurves::rateEaseOut(float t, float rate)
{
    // Undoes rateEaseIn of the same rate: rate 2 takes 0.25 to 0.5. The test keeps 1 / rate from
    // dividing by zero.
    return rate == 0 ? t : std::pow(t, 1 / rate);
}

float VLEaseCurves::rateEaseInOut(float t, float rate)
{
    const float u = t * 2;
    // At rate 3, t = 0.25 gives 0.5 * 0.125 = 0.0625 and t = 0.75 gives 0.9375.
    return u < 1 ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2 - u, rate);
}

// ---- sine ----

float VLEaseCurves::sineEaseIn(float t)
{
    return 1 - std::cos(t * kHalfPi);
}

float VLEaseCurves::sineEaseOut(float t)
{
    return std::sin(t * kHalfPi);
}

float VLEaseCurves::sineEaseInOut(float t)
{
    return -0.5f * (std::cos(kPi * t) - 1);
}

// ---- powers ----

float VLEaseCurves::quadEaseIn(float t)
{
    return t * t;
}

float VLEaseCurves::quadEaseOut(float t)
{
    // Equals 1 - (1 - t)^2, so 0.5 gives 0.75.
    return -t * (t - 2);
}

float VLEaseCurves::quadEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u;
    }
    // Here v runs from 0 to 1 over the second half: t = 0.75 gives v = 0.5 and -0.5 * (-0.75 - 1)
    // = 0.875.
    const float v = u - 1;
    return -0.5f * (v * (v - 2) - 1);
}

float VLEaseCurves::cubicEaseIn(float t)
{
    return t * t * t;
}

float VLEaseCurves::cubicEaseOut(float t)
{
    const float v = t - 1;
    return v * v * v + 1;
}

float VLEaseCurves::cubicEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u;
    }
    // Unlike the quadratic's, this v runs from -1 to 0, so the power fades out at the end: t =
    // 0.75 gives 0.5 * (-0.125 + 2) = 0.9375.
    const float v = u - 2;
    return 0.5f * (v * v * v + 2);
}

float VLEaseCurves::quartEaseIn(float t)
{
    return t * t * t * t;
}

float VLEaseCurves::quartEaseOut(float t)
{
    const float v = t - 1;
    // An even power loses the sign of v, hence the negation; the cubic and quintic curves can add
    // 1 directly.
    return -(v * v * v * v - 1);
}

float VLEaseCurves::quartEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u * u;
    }
    const float v = u - 2;
    return -0.5f * (v * v * v * v - 2);
}

float VLEaseCurves::quintEaseIn(float t)
{
    return t * t * t * t * t;
}

float VLEaseCurves::quintEaseOut(float t)
{
    const float v = t - 1;
    return v * v * v * v * v + 1;
}

float VLEaseCurves::quintEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u * u * u;
    }
    const float v = u - 2;
    return 0.5f * (v * v * v * v * v + 2);
}

// ---- exponential ----

float VLEaseCurves::expoEaseIn(float t)
{
    // At 0 the formula would give 2^-10 - 0.001, slightly below 0.
    return t == 0 ? 0 : std::exp2(10 * (t - 1)) - 0.001f;
}

float VLEaseCurves::expoEaseOut(float t)
{
    // The formula alone would end at 1 - 2^-10, short of 1.
    return t == 1 ? 1 : 1 - std::exp2(-10 * t);
}

float VLEaseCurves::expoEaseInOut(float t)
{
    const float u = t * 2;
    return u < 1 ? 0.5f * std::exp2(10 * (u - 1)) : 0.5f * (2 - std::exp2(-10 * (u - 1)));
}

// ---- circular ----

float VLEaseCurves::circEaseIn(float t)
{
    // Needs t within [0, 1]: above 1 the root's argument is negative and the result NaN.
    return static_cast<float>(-(std::sqrt(1.0 - t * t) - 1));
}

float VLEaseCurves::circEaseOut(float t)
{
    const float v = t - 1;
    return static_cast<float>(std::sqrt(1.0 - v * v));
}

float VLEaseCurves::circEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return static_cast<float>(-0.5 * (std::sqrt(1.0 - u * u) - 1));
    }
    const float v = u - 2;
    return static_cast<float>(0.5 * (std::sqrt(1.0 - v * v) + 1));
}

// ---- elastic ----

float VLEaseCurves::elasticEaseIn(float t, float period)
{
    // The spring has not quite died out at t = 0, where its factor is still 2^-10, so the start is
    // pinned.
    return t == 0 || t == 1 || period == 0 ? t : springIn(t - 1, period);
}

float VLEaseCurves::elasticEaseOut(float t, float period)
{
    return t == 0 || t == 1 || period == 0 ? t : springOut(t, period) + 1;
}

float VLEaseCurves::elasticEaseInOut(float t, float period)
{
    if (t == 0 || t == 1) {
        return t;
    }
    period = elasticInOutPeriod(period);
    // u runs from -1 to 1, and the springs meet at u = 0: 0.5 * 1 on one side, -1 * 0.5 + 1 on the
    // other.
    const float u = t * 2 - 1;
    return u < 0 ? 0.5f * springIn(u, period) : springOut(u, period) * 0.5f + 1;
}

float VLEaseCurves::elasticInOutPeriod(float period)
{
    return period == 0 ? kElasticPeriod * 1.5f : period;
}

// ---- back ----

float VLEaseCurves::backEaseIn(float t)
{
    // Negative until t is about 0.63: t = 0.5 gives about -0.088. Callers must accept results
    // below 0 here and above 1 from backEaseOut.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float VLEaseCurves::backEaseOut(float t)
{
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

float VLEaseCurves::backEaseInOut(float t)
{
    constexpr float s = kBackInOutOvershoot;
    float u = t * 2;
    if (u < 1) {
        return u * u * ((s + 1) * u - s) * 0.5f;
    }
    u -= 2;
    return u * u * ((s + 1) * u + s) * 0.5f + 1;
}

// ---- bounce ----

float VLEaseCurves::bounceTime(float t)
{
    // The thresholds compare in double, the rest is float.
    if (t < 1 / 2.75) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75) {
        // 7.5625 is 2.75 squared, so each arc is (2.75 t)^2 shifted to its own low point: t = 0.5
        // gives (1.375 - 1.5)^2 + 0.75 = 0.765625.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float VLEaseCurves::bounceEaseIn(float t)
{
    return 1 - bounceTime(1 - t);
}

float VLEaseCurves::bounceEaseOut(float t)
{
    return bounceTime(t);
}

float VLEaseCurves::bounceEaseInOut(float t)
{
    // The first half is a halved bounceEaseIn: t = 0.25 gives (1 - 0.765625) * 0.5 = 0.1171875.
    return t < 0.5f ? (1 - bounceTime(1 - t * 2)) * 0.5f : bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace vela
