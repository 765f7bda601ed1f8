#include "Armature/utils/VLTweenFunction.h"

namespace vela {
namespace extension {

namespace {

float elasticPeriod(const float* easingParams, int paramCount)
{
    return easingParams && paramCount > 0 ? easingParams[0] : VLEaseCurves::kElasticPeriod;
}

}  // namespace

float VLTweenFunction::tweenTo(float t, int type, const float* easingParams, int paramCount)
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

float VLTweenFunction::elasticEaseIn(float t, const float* easingParams, int paramCount)
{
    return VLEaseCurves::elasticEaseIn(t, elasticPeriod(easingParams, paramCount));
}

float VLTweenFunction::elasticEaseOut(float t, const float* easingParams, int paramCount)
{
    return VLEaseCurves::elasticEaseOut(t, elasticPeriod(easingParams, paramCount));
}

float VLTweenFunction::elasticEaseInOut(float t, const float* easingParams, int paramCount)
{
    return VLEaseCurves::elasticEaseInOut(t, elasticPeriod(easingParams, paramCount));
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
