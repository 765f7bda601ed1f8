#pragma once

namespace vela {

// The easing curves, shared by the engine's ease actions and the armatures'
// key-frame tweens: each maps a progress t in [0, 1] to the eased progress.
// Single precision throughout, but for the circular curves' roots (double)
// and the bounce thresholds (compared in double). Static members of a class
// so that the armature's tween function offers them under its own name.
class VLEaseCurves {
public:
    static float linear(float t);

    // t to the power rate; Out takes the power 1 / rate (t itself at rate 0);
    // InOut is 0.5 (2t)^rate, then 1 - 0.5 (2 - 2t)^rate.
    static float rateEaseIn(float t, float rate);
    static float rateEaseOut(float t, float rate);
    static float rateEaseInOut(float t, float rate);

    static float sineEaseIn(float t);
    static float sineEaseOut(float t);
    static float sineEaseInOut(float t);

    // Powers 2 to 5.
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

    // In ends at 0.999, not 1; InOut has no special case at either end (it
    // starts at 0.00048828125 and ends at 0.99951171875).
    static float expoEaseIn(float t);
    static float expoEaseOut(float t);
    static float expoEaseInOut(float t);

    static float circEaseIn(float t);
    static float circEaseOut(float t);
    static float circEaseInOut(float t);

    // The springing curves, t itself at 0 and 1. They divide by the period:
    // In and Out pass t through with a period of 0, InOut plays
    // elasticInOutPeriod of it.
    static constexpr float kElasticPeriod = 0.3f;
    static float elasticEaseIn(float t, float period);
    static float elasticEaseOut(float t, float period);
    static float elasticEaseInOut(float t, float period);
    // The period, or 0.3 * 1.5 in place of 0.
    static float elasticInOutPeriod(float period);

    // Overshoot 1.70158 (In and Out) and 1.70158 * 1.525 (InOut).
    static float backEaseIn(float t);
    static float backEaseOut(float t);
    static float backEaseInOut(float t);

    // 0 at 0 and 1 at 1, touching 1 at 1 / 2.75, 2 / 2.75 and 2.5 / 2.75 and
    // dipping to 0.75, 0.9375 and 0.984375 between.
    static float bounceTime(float t);
    static float bounceEaseIn(float t);
    static float bounceEaseOut(float t);
    static float bounceEaseInOut(float t);
};

}  // namespace vela
