#include "Armature/utils/VLTweenFunction.h"

#include <cmath>

namespace vela {
namespace extension {

namespace {

const float kPi = 3.1415927f;
const float kHalfPi = 1.5707964f;
const float kBackOvershoot = 1.70158f;

float elasticPeriod(const float* easingParams, int paramCount)
{
    return easingParams && paramCount > 0 ? easingParams[0] : 0.3f;
}

}  // namespace

float VLTweenFunction::tweenTo(float t, VLTweenType type, const float* easingParams, int paramCount)
{
    switch (type) {
    case EASE_CUSTOM:
        return customEase(t, easingParams, paramCount);
    case EASE_LINEAR:
        return linear(t);
    case EASE_SINE_IN:
        return sineEaseIn(t);
    case EASE_SINE_OUT:
        return sineEaseOut(t);
    case EASE_SINE_IN_OUT:
        return sineEaseInOut(t);
    case EASE_QUAD_IN:
        return quadEaseIn(t);
    case EASE_QUAD_OUT:
        return quadEaseOut(t);
    case EASE_QUAD_IN_OUT:
        return quadEaseInOut(t);
    case EASE_CUBIC_IN:
        return cubicEaseIn(t);
    case EASE_CUBIC_OUT:
        return cubicEaseOut(t);
    case EASE_CUBIC_IN_OUT:
        return cubicEaseInOut(t);
    case EASE_QUART_IN:
        return quartEaseIn(t);
    case EASE_QUART_OUT:
        return quartEaseOut(t);
    case EASE_QUART_IN_OUT:
        return quartEaseInOut(t);
    case EASE_QUINT_IN:
        return quintEaseIn(t);
    case EASE_QUINT_OUT:
        return quintEaseOut(t);
    case EASE_QUINT_IN_OUT:
        return quintEaseInOut(t);
    case EASE_EXPO_IN:
        return expoEaseIn(t);
    case EASE_EXPO_OUT:
        return expoEaseOut(t);
    case EASE_EXPO_IN_OUT:
        return expoEaseInOut(t);
    case EASE_CIRC_IN:
        return circEaseIn(t);
    case EASE_CIRC_OUT:
        return circEaseOut(t);
    case EASE_CIRC_IN_OUT:
        return circEaseInOut(t);
    case EASE_ELASTIC_IN:
        return elasticEaseIn(t, easingParams, paramCount);
    case EASE_ELASTIC_OUT:
        return elasticEaseOut(t, easingParams, paramCount);
    case EASE_ELASTIC_IN_OUT:
        return elasticEaseInOut(t, easingParams, paramCount);
    case EASE_BACK_IN:
        return backEaseIn(t);
    case EASE_BACK_OUT:
        return backEaseOut(t);
    case EASE_BACK_IN_OUT:
        return backEaseInOut(t);
    case EASE_BOUNCE_IN:
        return bounceEaseIn(t);
    case EASE_BOUNCE_OUT:
        return bounceEaseOut(t);
    case EASE_BOUNCE_IN_OUT:
        return bounceEaseInOut(t);
    default:
        return sineEaseInOut(t);
    }
}

float VLTweenFunction::linear(float t)
{
    return t;
}

float VLTweenFunction::sineEaseIn(float t)
{
    return 1 - cosf(t * kHalfPi);
}

float VLTweenFunction::sineEaseOut(float t)
{
    return sinf(t * kHalfPi);
}

float VLTweenFunction::sineEaseInOut(float t)
{
    return -0.5f * (cosf(t * kPi) - 1);
}

float VLTweenFunction::quadEaseIn(float t)
{
    return t * t;
}

float VLTweenFunction::quadEaseOut(float t)
{
    return -t * (t - 2);
}

float VLTweenFunction::quadEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u;
    }
    const float v = u - 1;
    return -0.5f * (v * (v - 2) - 1);
}

float VLTweenFunction::cubicEaseIn(float t)
{
    return t * t * t;
}

float VLTweenFunction::cubicEaseOut(float t)
{
    const float v = t - 1;
    return v * v * v + 1;
}

float VLTweenFunction::cubicEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u;
    }
    const float v = u - 2;
    return 0.5f * (v * v * v + 2);
}

float VLTweenFunction::quartEaseIn(float t)
{
    return t * t * t * t;
}

float VLTweenFunction::quartEaseOut(float t)
{
    const float v = t - 1;
    return -(v * v * v * v - 1);
}

float VLTweenFunction::quartEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u * u;
    }
    const float v = u - 2;
    return -0.5f * (v * v * v * v - 2);
}

float VLTweenFunction::quintEaseIn(float t)
{
    return t * t * t * t * t;
}

float VLTweenFunction::quintEaseOut(float t)
{
    const float v = t - 1;
    return v * v * v * v * v + 1;
}

float VLTweenFunction::quintEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u * u * u;
    }
    const float v = u - 2;
    return 0.5f * (v * v * v * v * v + 2);
}

float VLTweenFunction::expoEaseIn(float t)
{
    return t == 0 ? 0 : powf(2, 10 * (t - 1)) - 0.001f;
}

float VLTweenFunction::expoEaseOut(float t)
{
    return t == 1 ? 1 : -powf(2, -10 * t) + 1;
}

float VLTweenFunction::expoEaseInOut(float t)
{
    const float u = t / 0.5f;
    if (u < 1) {
        return 0.5f * powf(2, 10 * (u - 1));
    }
    return 0.5f * (-powf(2, -10 * (u - 1)) + 2);
}

float VLTweenFunction::circEaseIn(float t)
{
    return static_cast<float>(-(std::sqrt(1.0 - t * t) - 1));
}

float VLTweenFunction::circEaseOut(float t)
{
    const float v = t - 1;
    return static_cast<float>(std::sqrt(1.0 - v * v));
}

float VLTweenFunction::circEaseInOut(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return static_cast<float>(-0.5 * (std::sqrt(1.0 - u * u) - 1));
    }
    const float v = u - 2;
    return static_cast<float>(0.5 * (std::sqrt(1.0 - v * v) + 1));
}

float VLTweenFunction::elasticEaseIn(float t, const float* easingParams, int paramCount)
{
    const float period = elasticPeriod(easingParams, paramCount);
    // The curve divides by the period: 0 leaves t as it is.
    if (t == 0 || t == 1 || period == 0) {
        return t;
    }
    const float v = t - 1;
    return -powf(2, 10 * v) * sinf((v - period / 4) * kPi * 2 / period);
}

float VLTweenFunction::elasticEaseOut(float t, const float* easingParams, int paramCount)
{
    const float period = elasticPeriod(easingParams, paramCount);
    if (t == 0 || t == 1 || period == 0) {
        return t;
    }
    return powf(2, -10 * t) * sinf((t - period / 4) * kPi * 2 / period) + 1;
}

float VLTweenFunction::elasticEaseInOut(float t, const float* easingParams, int paramCount)
{
    if (t == 0 || t == 1) {
        return t;
    }
    float period = elasticPeriod(easingParams, paramCount);
    if (period == 0) {
        period = 0.3f * 1.5f;
    }
    const float u = t * 2 - 1;
    const float s = sinf((u - period / 4) * kPi * 2 / period);
    if (u < 0) {
        return -0.5f * powf(2, 10 * u) * s;
    }
    return powf(2, -10 * u) * s * 0.5f + 1;
}

float VLTweenFunction::backEaseIn(float t)
{
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float VLTweenFunction::backEaseOut(float t)
{
    const float v = t - 1;
    return v * v * ((kBackOvershoot + 1) * v + kBackOvershoot) + 1;
}

float VLTweenFunction::backEaseInOut(float t)
{
    const float s = 2.5949094f;
    const float u = t * 2;
    if (u < 1) {
        return u * u * ((s + 1) * u - s) / 2;
    }
    const float v = u - 2;
    return v * v * ((s + 1) * v + s) / 2 + 1;
}

float bounceTime(float t)
{
    if (t < 1 / 2.75) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75) {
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

float VLTweenFunction::bounceEaseIn(float t)
{
    return 1 - bounceTime(1 - t);
}

float VLTweenFunction::bounceEaseOut(float t)
{
    return bounceTime(t);
}

float VLTweenFunction::bounceEaseInOut(float t)
{
    if (t < 0.5f) {
        return (1 - bounceTime(1 - t * 2)) * 0.5f;
    }
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float VLTweenFunction::customEase(float t, const float* easingParams, int paramCount)
{
    if (!easingParams || paramCount < 8) {
        return t;
    }
    const float u = 1 - t;
    return easingParams[1] * u * u * u + 3 * easingParams[3] * t * u * u + 3 * easingParams[5] * t * t * u +
           easingParams[7] * t * t * t;
}

}  // namespace extension
}  // namespace vela
