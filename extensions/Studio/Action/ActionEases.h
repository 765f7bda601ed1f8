#pragma once

#include "actions/VLActionEase.h"
#include "platform/VLCommon.h"

namespace vela {
namespace extension {

// The eases of the UI animation frames beside the engine's own: a cubic
// Bezier with four free control values and the quadratic, quartic, quintic,
// circular and cubic curves. Each hands f(t) of its curve to the inner
// action's update; the arithmetic is single precision, except that the
// circular curves take their square roots in double.
//
//     node->runAction(VLEaseCubicActionOut::create(VLMoveTo::create(0.4f, target)));

// a(1-t)^3 + 3b t(1-t)^2 + 3c t^2(1-t) + d t^3.
float bezieratFunction(float a, float b, float c, float d, float t);

// The fixed curves share everything but f(t): Self names its curve as a
// static `curve(float)`. The reverse of an ease is an ease of the same
// class around the reversed inner action.
template <typename Self>
class VLCurveEase : public VLActionEase {
public:
    // Autoreleased; null for a null inner action or one the ease refuses.
    static Self* create(VLActionInterval* action)
    {
        VL_RETURN_NULL_IF(!action, "an ease needs an inner action");
        Self* ease = new Self();
        if (!ease->initWithAction(action)) {
            ease->release();
            return nullptr;
        }
        return static_cast<Self*>(ease->autorelease());
    }

    // Owned by the caller; like the engine's derived eases the copy has no tag.
    VLObject* copyWithZone(VLZone* zone) override
    {
        Self* copy = vlCopyObjectOrNew<Self>(zone);
        copy->initWithAction(vlAutoreleasedCopy(innerAction));
        return copy;
    }

    void update(float t) override { innerAction->update(Self::curve(t)); }
    VLActionInterval* reverse() override { return create(innerAction->reverse()); }
};

#define VL_CURVE_EASE(Name)                 \
    class Name : public VLCurveEase<Name> { \
    public:                                 \
        static float curve(float t);        \
    }

VL_CURVE_EASE(VLEaseQuadraticActionIn);
VL_CURVE_EASE(VLEaseQuadraticActionOut);
VL_CURVE_EASE(VLEaseQuadraticActionInOut);
VL_CURVE_EASE(VLEaseQuarticActionIn);
VL_CURVE_EASE(VLEaseQuarticActionInOut);
VL_CURVE_EASE(VLEaseQuinticActionIn);
VL_CURVE_EASE(VLEaseQuinticActionOut);
VL_CURVE_EASE(VLEaseQuinticActionInOut);
VL_CURVE_EASE(VLEaseCircleActionIn);
VL_CURVE_EASE(VLEaseCircleActionOut);
VL_CURVE_EASE(VLEaseCircleActionInOut);
VL_CURVE_EASE(VLEaseCubicActionIn);
VL_CURVE_EASE(VLEaseCubicActionOut);
VL_CURVE_EASE(VLEaseCubicActionInOut);

#undef VL_CURVE_EASE

// The Bezier ease: its four control values are the curve's value at the
// start, two inner control values and the value at the end; all 0 until set,
// which holds the inner action at its start.
class VLEaseBezierAction : public VLActionEase {
public:
    // Autoreleased; null for a null inner action or one the ease refuses.
    static VLEaseBezierAction* create(VLActionInterval* action);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    // The control values in reverse order, around the reversed inner action.
    VLActionInterval* reverse() override;

    virtual void setBezierParamer(float first, float second, float third, float fourth);

private:
    float p0 = 0;
    float p1 = 0;
    float p2 = 0;
    float p3 = 0;
};

}  // namespace extension
}  // namespace vela
