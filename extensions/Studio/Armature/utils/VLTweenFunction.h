#pragma once

namespace vela {
namespace extension {

// The easing curve of a key-frame interval, by number as the files store it.
enum VLTweenType {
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

// The easing curves: each maps an interval percent t in [0, 1] to the eased
// percent. Parameters come from the interval's first key frame: the custom
// curve takes the y values of its four control points at indexes 1, 3, 5
// and 7 (fewer than 8 values play linear), the elastic curves take the
// period at index 0 (the In and Out curves pass t through with a period of 0).
class VLTweenFunction {
public:
    // Any type outside the table, EASE_UNSET included, plays sine in-out.
    static float tweenTo(float t, VLTweenType type, const float* easingParams, int paramCount);

    static float linear(float t);
    static float sineEaseIn(float t);
    static float sineEaseOut(float t);
    static float sineEaseInOut(float t);
    static float quadEaseIn(float t);
    static float quadEaseOut(float t);
    static float quadEaseInOut(float t);
    static float cubicEaseIn(float t);
    static float cubicEaseOut(float t);
    static float cubicEaseInOut(float t);
    static float quartEaseIn(float t);
    static float quartEaseOut(float t);
    static float quartEaseInOut(float t);
    static float quintEaseIn(float t);
    static float quintEaseOut(float t);
    static float quintEaseInOut(float t);
    static float expoEaseIn(float t);
    static float expoEaseOut(float t);
    static float expoEaseInOut(float t);
    static float circEaseIn(float t);
    static float circEaseOut(float t);
    static float circEaseInOut(float t);
    static float elasticEaseIn(float t, const float* easingParams, int paramCount);
    static float elasticEaseOut(float t, const float* easingParams, int paramCount);
    static float elasticEaseInOut(float t, const float* easingParams, int paramCount);
    static float backEaseIn(float t);
    static float backEaseOut(float t);
    static float backEaseInOut(float t);
    static float bounceEaseIn(float t);
    static float bounceEaseOut(float t);
    static float bounceEaseInOut(float t);
    static float customEase(float t, const float* easingParams, int paramCount);
};

// The bounce curve of one pass, shared by the three bounce easings.
float bounceTime(float t);

}  // namespace extension
}  // namespace vela
