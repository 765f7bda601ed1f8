/*
 * Turns frame times into progress: step() adds dt to elapsed, divides by duration and passes the
 * clamped quotient to update(), while isDone() compares the same two fields. startWithTarget()
 * resets elapsed and firstTick, so it must come before each run. VLDelayTime reuses that clock
 * with an empty update().
 */
#include "actions/VLActionInterval.h"

#include <cfloat>

namespace vela {

VLActionInterval* VLActionInterval::create(float duration)
{
    VLActionInterval* action = new VLActionInterval();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

bool VLActionInterval::initWithDuration(float seconds)
{
    // No zero durations: progress divides by them.
    duration = seconds == 0 ? FLT_EPSILON : seconds;
    elapsed = 0;
    firstTick = true;
    return true;
}

VLObject* VLActionInterval::copyWithZone(VLZone* zone)
{
    VLActionInterval* copy = vlCopyAction<VLActionInterval, VLFiniteTimeAction>(this, zone);
    // Going through init gives the copy a fresh clock even if this action is half way.
    copy->initWithDuration(duration);
    return copy;
}

bool VLActionInterval::isDone()
{
    return elapsed >= duration;
}

void VLActionInterval::startWithTarget(VLNode* node)
{
    VLFiniteTimeAction::startWithTarget(node);
    elapsed = 0;
    firstTick = true;
}

void VLActionInterval::step(float dt)
{
    if (firstTick) {
        firstTick = false;
        elapsed = 0;
    } else {
        elapsed += dt;
    }
    // With a duration of 0.5 and steps of 0.25, the first three steps give 0, 0.5 and 1.
    float t = elapsed / (duration > FLT_EPSILON ? duration : FLT_EPSILON);
    // A NaN lands on 1.
    update(t < 1 ? (t > 0 ? t : 0) : 1);
}

VLActionInterval* VLActionInterval::reverse()
{
    // The base has no opposite, so callers must expect null unless a subclass overrides this.
    return nullptr;
}

void VLActionInterval::setAmplitudeRate(float) {}

float VLActionInterval::getAmplitudeRate()
{
    return 0;
}

VLDelayTime* VLDelayTime::create(float duration)
{
    VLDelayTime* action = new VLDelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

VLObject* VLDelayTime::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLDelayTime, VLActionInterval>(this, zone);
}

void VLDelayTime::update(float) {}

VLDelayTime* VLDelayTime::reverse()
{
    return VLDelayTime::create(duration);
}

}  // namespace vela
