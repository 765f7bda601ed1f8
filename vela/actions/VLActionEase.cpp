/*
 * Builds, copies, reverses and drives the wrappers that bend the progress an interval action
 * receives. A frame's t enters an ease's update, goes through a VLEaseCurves function together
 * with the ease's rate or period if it has one, and reaches the update of the retained inner
 * action. Creation goes through createEase and the copies of derived eases through copyEase, so
 * what is left to a single class is mostly its curve and the type of its reverse. Starting and
 * stopping are handled by the base ease and passed on to the inner action, which initWithAction
 * must have set first.
 */
#include "actions/VLActionEase.h"

#include "base_nodes/VLNode.h"
#include "math/VLEaseCurves.h"
#include "platform/VLCommon.h"

namespace vela {

namespace {

// Null for a null inner action, which is also what `reverse` hands on for an
// inner action that has no reverse.
template <typename T, typename... Parameter>
T* createEase(VLActionInterval* action, Parameter... parameter)
{
    // The initializers read the action's duration without checking the pointer, so null has to be
    // turned away here, before anything is allocated.
    VL_RETURN_NULL_IF(!action, "an ease needs an inner action");
    T* ease = new T();
    // initWithAction is looked up in T at compile time: rate and elastic eases get their
    // two-argument version, which stores the parameter, and the others get the base one.
    return vlAutoreleasedIfInit(ease, ease->initWithAction(action, parameter...));
}

// The derived eases copy their inner action and parameter but, unlike the
// base ease, not the tag.
template <typename T, typename... Parameter>
VLObject* copyEase(VLZone* zone, VLActionInterval* inner, Parameter... parameter)
{
    // Nothing has to be copied for the duration: initWithAction takes it from the copied inner
    // action.
    T* copy = vlCopyObjectOrNew<T>(zone);
    // The inner action is copied, not shared, because it keeps its own target and running state
    // and could not serve two eases at once. The copy is autoreleased since initWithAction takes
    // its own reference.
    copy->initWithAction(vlAutoreleasedCopy(inner), parameter...);
    return copy;
}

}  // namespace

// ---- base ----

VLActionEase::~VLActionEase()
{
    // Gives back the reference taken in initWithAction.
    vlReleaseNull(innerAction);
}

VLActionEase* VLActionEase::create(VLActionInterval* action)
{
    return createEase<VLActionEase>(action);
}

// Needs a non-null action. The duration is read once, here, so a later change to the inner
// action's duration does not reach the ease.
bool VLActionEase::initWithAction(VLActionInterval* action)
{
    initWithDuration(action->getDuration());
    vlSetRetained(innerAction, action);
    return true;
}

// Unlike copyEase this goes through vlCopyAction, which is where the tag is carried over; the
// inner action is then replaced by a copy of its own.
VLObject* VLActionEase::copyWithZone(VLZone* zone)
{
    VLActionEase* copy = vlCopyAction<VLActionEase, VLActionInterval>(this, zone);
    copy->initWithAction(vlAutoreleasedCopy(innerAction));
    return copy;
}

// The inner action is started on the same node but is never stepped from here, so its own elapsed
// time plays no part; it only sees the values that update hands it.
void VLActionEase::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

// Stops in the opposite order of starting, so the inner action finishes while the ease around it
// is still running.
void VLActionEase::stop()
{
    innerAction->stop();
    VLActionInterval::stop();
}

void VLActionEase::update(float t)
{
    innerAction->update(t);
}

// Reverses the inner action and wraps the result in a new ease; this object and its inner action
// stay as they are. The name create is resolved in the class where it is written, so a derived
// ease that did not override reverse would come back as its base type.
VLActionInterval* VLActionEase::reverse()
{
    return create(innerAction->reverse());
}

// The ease keeps its reference; a caller that wants the action to outlive the ease must retain it.
VLActionInterval* VLActionEase::getInnerAction()
{
    return innerAction;
}

// ---- rate ----

VLEaseRateAction* VLEaseRateAction::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseRateAction>(action, rate);
}

bool VLEaseRateAction::initWithAction(VLActionInterval* action, float value)
{
    // Qualified because the two-argument version declared in this class hides the base one.
    VLActionEase::initWithAction(action);
    rate = value;
    return true;
}

VLObject* VLEaseRateAction::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseRateAction>(zone, innerAction, rate);
}

// Reversing twice leads back to the starting rate, apart from rounding: 4 becomes 0.25, then 4
// again.
VLActionInterval* VLEaseRateAction::reverse()
{
    return create(innerAction->reverse(), 1 / rate);
}

VLEaseIn* VLEaseIn::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseIn>(action, rate);
}

VLObject* VLEaseIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseIn>(zone, innerAction, rate);
}

// With rate 2, t = 0.5 reaches the inner action as 0.25: a slow start that catches up at the end.
void VLEaseIn::update(float t)
{
    innerAction->update(VLEaseCurves::rateEaseIn(t, rate));
}

// Stays an ease-in and inverts the rate instead of switching to VLEaseOut. Rate 2 becomes 0.5, so
// the reversed action gets 0.5 at t = 0.25 and starts fast, as the forward one ended.
VLActionInterval* VLEaseIn::reverse()
{
    return create(innerAction->reverse(), 1 / rate);
}

VLEaseOut* VLEaseOut::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseOut>(action, rate);
}

VLObject* VLEaseOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseOut>(zone, innerAction, rate);
}

// With rate 2, t = 0.25 reaches the inner action as 0.5, so half of the way is done in the first
// quarter of the time.
void VLEaseOut::update(float t)
{
    innerAction->update(VLEaseCurves::rateEaseOut(t, rate));
}

// Rate 2 becomes 0.5, which this curve turns into t squared: the reversed action gets 0.0625 at t
// = 0.25 and starts slowly.
VLActionInterval* VLEaseOut::reverse()
{
    return create(innerAction->reverse(), 1 / rate);
}

VLEaseInOut* VLEaseInOut::create(VLActionInterval* action, float rate)
{
    return createEase<VLEaseInOut>(action, rate);
}

VLObject* VLEaseInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseInOut>(zone, innerAction, rate);
}

void VLEaseInOut::update(float t)
{
    innerAction->update(VLEaseCurves::rateEaseInOut(t, rate));
}

// The rate is kept, not inverted: speeding up and then slowing down is the same shape when played
// backwards.
VLActionInterval* VLEaseInOut::reverse()
{
    return create(innerAction->reverse(), rate);
}

// ---- exponential ----

VLEaseExponentialIn* VLEaseExponentialIn::create(VLActionInterval* action)
{
    return createEase<VLEaseExponentialIn>(action);
}

VLObject* VLEaseExponentialIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseExponentialIn>(zone, innerAction);
}

// The inner action's last value is 0.999, so a move by 1000 points ends at 999.
void VLEaseExponentialIn::update(float t)
{
    innerAction->update(VLEaseCurves::expoEaseIn(t));
}

// In and Out are each other's reverse: a slow start played backwards is a slow end. The sine,
// elastic, bounce and back pairs follow the same pattern.
VLActionInterval* VLEaseExponentialIn::reverse()
{
    return VLEaseExponentialOut::create(innerAction->reverse());
}

VLEaseExponentialOut* VLEaseExponentialOut::create(VLActionInterval* action)
{
    return createEase<VLEaseExponentialOut>(action);
}

VLObject* VLEaseExponentialOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseExponentialOut>(zone, innerAction);
}

void VLEaseExponentialOut::update(float t)
{
    innerAction->update(VLEaseCurves::expoEaseOut(t));
}

VLActionInterval* VLEaseExponentialOut::reverse()
{
    return VLEaseExponentialIn::create(innerAction->reverse());
}

VLEaseExponentialInOut* VLEaseExponentialInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseExponentialInOut>(action);
}

VLObject* VLEaseExponentialInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseExponentialInOut>(zone, innerAction);
}

void VLEaseExponentialInOut::update(float t)
{
    innerAction->update(VLEaseCurves::expoEaseInOut(t));
}

// The InOut curve has the same shape in both directions, so only the inner action is reversed.
VLActionInterval* VLEaseExponentialInOut::reverse()
{
    return create(innerAction->reverse());
}

// ---- sine ----

VLEaseSineIn* VLEaseSineIn::create(VLActionInterval* action)
{
    return createEase<VLEaseSineIn>(action);
}

VLObject* VLEaseSineIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseSineIn>(zone, innerAction);
}

void VLEaseSineIn::update(float t)
{
    innerAction->update(VLEaseCurves::sineEaseIn(t));
}

// Refers to a class defined further down; the header's declarations make the order of the pair
// irrelevant.
VLActionInterval* VLEaseSineIn::reverse()
{
    return VLEaseSineOut::create(innerAction->reverse());
}

VLEaseSineOut* VLEaseSineOut::create(VLActionInterval* action)
{
    return createEase<VLEaseSineOut>(action);
}

VLObject* VLEaseSineOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseSineOut>(zone, innerAction);
}

void VLEaseSineOut::update(float t)
{
    innerAction->update(VLEaseCurves::sineEaseOut(t));
}

VLActionInterval* VLEaseSineOut::reverse()
{
    return VLEaseSineIn::create(innerAction->reverse());
}

VLEaseSineInOut* VLEaseSineInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseSineInOut>(action);
}

VLObject* VLEaseSineInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseSineInOut>(zone, innerAction);
}

void VLEaseSineInOut::update(float t)
{
    innerAction->update(VLEaseCurves::sineEaseInOut(t));
}

VLActionInterval* VLEaseSineInOut::reverse()
{
    return create(innerAction->reverse());
}

// ---- elastic ----

VLEaseElastic* VLEaseElastic::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElastic>(action, period);
}

// The period is stored unchecked; what a period of 0 means is decided later, when a curve uses it.
bool VLEaseElastic::initWithAction(VLActionInterval* action, float value)
{
    VLActionEase::initWithAction(action);
    period = value;
    return true;
}

VLObject* VLEaseElastic::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElastic>(zone, innerAction, period);
}

// Null even when the inner action could be reversed. An ease wrapped around this one therefore has
// no reverse either, because createEase refuses the null it is handed.
VLActionInterval* VLEaseElastic::reverse()
{
    return nullptr;
}

VLEaseElasticIn* VLEaseElasticIn::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElasticIn>(action, period);
}

VLObject* VLEaseElasticIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElasticIn>(zone, innerAction, period);
}

void VLEaseElasticIn::update(float t)
{
    innerAction->update(VLEaseCurves::elasticEaseIn(t, period));
}

// The period goes over unchanged, so the reverse springs at the same pace.
VLActionInterval* VLEaseElasticIn::reverse()
{
    return VLEaseElasticOut::create(innerAction->reverse(), period);
}

VLEaseElasticOut* VLEaseElasticOut::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElasticOut>(action, period);
}

VLObject* VLEaseElasticOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElasticOut>(zone, innerAction, period);
}

void VLEaseElasticOut::update(float t)
{
    innerAction->update(VLEaseCurves::elasticEaseOut(t, period));
}

VLActionInterval* VLEaseElasticOut::reverse()
{
    return VLEaseElasticIn::create(innerAction->reverse(), period);
}

VLEaseElasticInOut* VLEaseElasticInOut::create(VLActionInterval* action, float period)
{
    return createEase<VLEaseElasticInOut>(action, period);
}

VLObject* VLEaseElasticInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseElasticInOut>(zone, innerAction, period);
}

void VLEaseElasticInOut::update(float t)
{
    // At the two ends the stored period is left alone. With a period of 0, update(0) keeps 0,
    // update(0.3) stores 0.45, and a copy or reverse made after that carries 0.45.
    if (t != 0 && t != 1) {
        period = VLEaseCurves::elasticInOutPeriod(period);
    }
    innerAction->update(VLEaseCurves::elasticEaseInOut(t, period));
}

VLActionInterval* VLEaseElasticInOut::reverse()
{
    return create(innerAction->reverse(), period);
}

// ---- bounce ----

VLEaseBounce* VLEaseBounce::create(VLActionInterval* action)
{
    return createEase<VLEaseBounce>(action);
}

VLObject* VLEaseBounce::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounce>(zone, innerAction);
}

// The base has no curve, so its reverse is again a plain pass-through around the reversed inner
// action.
VLActionInterval* VLEaseBounce::reverse()
{
    return create(innerAction->reverse());
}

// Uses no state of the ease; it only forwards to the shared curve.
float VLEaseBounce::bounceTime(float t)
{
    return VLEaseCurves::bounceTime(t);
}

VLEaseBounceIn* VLEaseBounceIn::create(VLActionInterval* action)
{
    return createEase<VLEaseBounceIn>(action);
}

VLObject* VLEaseBounceIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounceIn>(zone, innerAction);
}

// The bounces come at the start here and at the end in VLEaseBounceOut, which is why the two
// reverse into each other.
void VLEaseBounceIn::update(float t)
{
    innerAction->update(VLEaseCurves::bounceEaseIn(t));
}

VLActionInterval* VLEaseBounceIn::reverse()
{
    return VLEaseBounceOut::create(innerAction->reverse());
}

VLEaseBounceOut* VLEaseBounceOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBounceOut>(action);
}

VLObject* VLEaseBounceOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounceOut>(zone, innerAction);
}

void VLEaseBounceOut::update(float t)
{
    innerAction->update(VLEaseCurves::bounceEaseOut(t));
}

VLActionInterval* VLEaseBounceOut::reverse()
{
    return VLEaseBounceIn::create(innerAction->reverse());
}

VLEaseBounceInOut* VLEaseBounceInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBounceInOut>(action);
}

VLObject* VLEaseBounceInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBounceInOut>(zone, innerAction);
}

void VLEaseBounceInOut::update(float t)
{
    innerAction->update(VLEaseCurves::bounceEaseInOut(t));
}

VLActionInterval* VLEaseBounceInOut::reverse()
{
    return create(innerAction->reverse());
}

// ---- back ----

VLEaseBackIn* VLEaseBackIn::create(VLActionInterval* action)
{
    return createEase<VLEaseBackIn>(action);
}

VLObject* VLEaseBackIn::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBackIn>(zone, innerAction);
}

// Early values are below 0, so the inner action must cope with progress outside 0 to 1; a move,
// for instance, first backs away from its goal.
void VLEaseBackIn::update(float t)
{
    innerAction->update(VLEaseCurves::backEaseIn(t));
}

VLActionInterval* VLEaseBackIn::reverse()
{
    return VLEaseBackOut::create(innerAction->reverse());
}

VLEaseBackOut* VLEaseBackOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBackOut>(action);
}

VLObject* VLEaseBackOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBackOut>(zone, innerAction);
}

// Passes values above 1 before settling, so an inner action that indexes by progress has to limit
// it itself.
void VLEaseBackOut::update(float t)
{
    innerAction->update(VLEaseCurves::backEaseOut(t));
}

VLActionInterval* VLEaseBackOut::reverse()
{
    return VLEaseBackIn::create(innerAction->reverse());
}

VLEaseBackInOut* VLEaseBackInOut::create(VLActionInterval* action)
{
    return createEase<VLEaseBackInOut>(action);
}

VLObject* VLEaseBackInOut::copyWithZone(VLZone* zone)
{
    return copyEase<VLEaseBackInOut>(zone, innerAction);
}

void VLEaseBackInOut::update(float t)
{
    innerAction->update(VLEaseCurves::backEaseInOut(t));
}

// Both ends of this curve leave the 0 to 1 range, and they swap places when reversed, so the same
// type fits.
VLActionInterval* VLEaseBackInOut::reverse()
{
    return create(innerAction->reverse());
}

}  // namespace vela
