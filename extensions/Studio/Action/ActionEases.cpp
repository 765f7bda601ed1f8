/*
 * Computes the progress values of the fixed ease curves and of the four-value Bezier ease. The
 * curve functions are pure: update passes the time t through one of them and gives the result to
 * the inner action. The in-out curves double t to u and join two halves at t = 0.5, where both
 * give 0.5.
 */
#include "Action/ActionEases.h"

#include <cmath>

namespace vela {
namespace extension {

namespace {

// The circular curves' square root, taken in double and narrowed.
float rootOf(float value)
{
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

}  // namespace

float bezieratFunction(float a, float b, float c, float d, float t)
{
    const float s = 1 - t;
    return a * std::pow(s, 3.0f) + 3 * b * t * std::pow(s, 2.0f) + 3 * c * std::pow(t, 2.0f) * s +
           d * std::pow(t, 3.0f);
}

float VLEaseQuadraticActionIn::curve(float t)
{
    return std::pow(t, 2.0f);
}

float VLEaseQuadraticActionOut::curve(float t)
{
    return -t * (t - 2);
}

float VLEaseQuadraticActionInOut::curve(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * std::pow(u, 2.0f);
    }
    const float v = u - 1;
    // For t = 0.75, u is 1.5 and v is 0.5, which gives -0.5 * (-0.75 - 1) = 0.875.
    return -0.5f * (v * (v - 2) - 1);
}

float VLEaseQuarticActionIn::curve(float t)
{
    return std::pow(t, 4.0f);
}

float VLEaseQuarticActionInOut::curve(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * std::pow(u, 4.0f);
    }
    // An even power is positive on both sides of 2, so it is subtracted from 1, where the
    // odd-power curves add.
    return 1 - 0.5f * std::pow(u - 2, 4.0f);
}

float VLEaseQuinticActionIn::curve(float t)
{
    return std::pow(t, 5.0f);
}

float VLEaseQuinticActionOut::curve(float t)
{
    // t - 1 is negative until the end and an odd power keeps the sign: t = 0.5 gives -0.03125 + 1
    // = 0.96875.
    return std::pow(t - 1, 5.0f) + 1;
}

float VLEaseQuinticActionInOut::curve(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * std::pow(u, 5.0f);
    }
    return 0.5f * std::pow(u - 2, 5.0f) + 1;
}

float VLEaseCircleActionIn::curve(float t)
{
    // t must stay within -1 to 1, as the root of a negative number is NaN.
    return 1 - rootOf(1 - t * t);
}

float VLEaseCircleActionOut::curve(float t)
{
    const float v = t - 1;
    return rootOf(1 - v * v);
}

float VLEaseCircleActionInOut::curve(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * (1 - rootOf(1 - u * u));
    }
    const float v = u - 2;
    return 0.5f * (rootOf(1 - v * v) + 1);
}

float VLEaseCubicActionIn::curve(float t)
{
    return std::pow(t, 3.0f);
}

float VLEaseCubicActionOut::curve(float t)
{
    return std::pow(t - 1, 3.0f) + 1;
}

float VLEaseCubicActionInOut::curve(float t)
{
    const float u = t * 2;
    if (u < 1) {
        return 0.5f * std::pow(u, 3.0f);
    }
    return 0.5f * std::pow(u - 2, 3.0f) + 1;
}

// ---- Bezier ----

VLEaseBezierAction* VLEaseBezierAction::create(VLActionInterval* action)
{
    VL_RETURN_NULL_IF(!action, "an ease needs an inner action");
    auto* ease = new VLEaseBezierAction();
    if (!ease->initWithAction(action)) {
        ease->release();
        return nullptr;
    }
    return static_cast<VLEaseBezierAction*>(ease->autorelease());
}

VLObject* VLEaseBezierAction::copyWithZone(VLZone* zone)
{
    auto* copy = vlCopyObjectOrNew<VLEaseBezierAction>(zone);
    copy->initWithAction(vlAutoreleasedCopy(innerAction));
    // initWithAction leaves the control values at 0, so the copy has to be given them here.
    copy->setBezierParamer(p0, p1, p2, p3);
    return copy;
}

void VLEaseBezierAction::update(float t)
{
    innerAction->update(bezieratFunction(p0, p1, p2, p3, t));
}

VLActionInterval* VLEaseBezierAction::reverse()
{
    VLEaseBezierAction* reversed = create(innerAction->reverse());
    if (reversed) {
        reversed->setBezierParamer(p3, p2, p1, p0);
    }
    return reversed;
}

void VLEaseBezierAction::setBezierParamer(float first, float second, float third, float fourth)
{
    p0 = first;
    p1 = second;
    p2 = third;
    p3 = fourth;
}

}  // namespace extension
}  // namespace vela
