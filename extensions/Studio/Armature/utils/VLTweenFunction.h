#pragma once

#include "math/VLEaseCurves.h"

namespace vela {
namespace extension {

// The easing curve of a key-frame interval, by number as the files store it.
// Held as an int: a file may hold any number there.
enum VLTweenType : int {
    EASE_CUSTOM = -1,
    EASE_LINEAR = 0,
    EASE_SINE_IN,
    EASE_SINE_OUT,
    EASE_SINE_IN_OUT,
    EASE_QUAD_IN,
    EASE_QUAD_OUT,
    EASE_QUAD_IN_OUT,
    EASE_CUBIC_IN,
    EASE_CUBIC_OUT,
    EASE_CUBIC_IN_OUT,
    EASE_QUART_IN,
    EASE_QUART_OUT,
    EASE_QUART_IN_OUT,
    EASE_QUINT_IN,
    EASE_QUINT_OUT,
    EASE_QUINT_IN_OUT,
    EASE_EXPO_IN,
    EASE_EXPO_OUT,
    EASE_EXPO_IN_OUT,
    EASE_CIRC_IN,
    EASE_CIRC_OUT,
    EASE_CIRC_IN_OUT,
    EASE_ELASTIC_IN,
    EASE_ELASTIC_OUT,
    EASE_ELASTIC_IN_OUT,
    EASE_BACK_IN,
    EASE_BACK_OUT,
    EASE_BACK_IN_OUT,
    EASE_BOUNCE_IN,
    EASE_BOUNCE_OUT,
    EASE_BOUNCE_IN_OUT,
    EASE_UNSET = 10000
};

// The key-frame tweens' easing, by the curve number a file gives: the
// curves are the engine's (VLEaseCurves, also under this class's name);
// those with parameters take them from the interval's first key frame. The
// custom curve takes the y values of its four control points at indexes 1,
// 3, 5 and 7 (fewer than 8 values play linear), the elastic curves take the
// period at index 0 (0.3 without parameters).
class VLTweenFunction : public VLEaseCurves {
public:
    // `type` is a VLTweenType as a file stores it; any number outside the
    // table, EASE_UNSET included, plays sine in-out.
    static float tweenTo(float t, int type, const float* easingParams, int paramCount);

    static float elasticEaseIn(float t, const float* easingParams, int paramCount);
    static float elasticEaseOut(float t, const float* easingParams, int paramCount);
    static float elasticEaseInOut(float t, const float* easingParams, int paramCount);
    static float customEase(float t, const float* easingParams, int paramCount);
};

// The bounce curve of one pass, shared by the three bounce easings.
inline float bounceTime(float t)
{
    return VLEaseCurves::bounceTime(t);
}

}  // namespace extension
}  // namespace vela
