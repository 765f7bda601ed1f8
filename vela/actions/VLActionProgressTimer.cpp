/*
 * Drives a progress timer's percentage by linear interpolation between from and to. Both actions
 * check the node's type at the start, where a wrong node is logged, and again in update(), where
 * it is passed over silently. VLProgressTo reads from off the timer at each start, while
 * VLProgressFromTo is given both ends in advance.
 */
#include "actions/VLActionProgressTimer.h"

#include "misc_nodes/VLProgressTimer.h"
#include "platform/VLCommon.h"

namespace vela {

namespace {

// Null for any other node: the action then only takes its time.
VLProgressTimer* timerOf(VLNode* target)
{
    return dynamic_cast<VLProgressTimer*>(target);
}

// The timer an action starts on; null (logged) for any other node.
VLProgressTimer* startedTimer(VLNode* node)
{
    VLProgressTimer* timer = timerOf(node);
    VL_RETURN_NULL_IF(!timer, "only a progress timer shows progress");
    return timer;
}

void setPercentageOf(VLNode* target, float percentage)
{
    if (VLProgressTimer* timer = timerOf(target)) {
        timer->setPercentage(percentage);
    }
}

}  // namespace

// ---- to ----

VLProgressTo* VLProgressTo::create(float duration, float percent)
{
    auto* action = new VLProgressTo();
    action->initWithDuration(duration, percent);
    return vlAutoreleased(action);
}

bool VLProgressTo::initWithDuration(float seconds, float percent)
{
    if (!VLActionInterval::initWithDuration(seconds)) {
        return false;
    }
    to = percent;
    return true;
}

VLObject* VLProgressTo::copyWithZone(VLZone* zone)
{
    VLProgressTo* copy = vlCopyAction<VLProgressTo, VLActionInterval>(this, zone);
    // from is not handed on, since the copy reads it off its own timer when it starts.
    copy->initWithDuration(duration, to);
    return copy;
}

void VLProgressTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    VLProgressTimer* timer = startedTimer(node);
    // from keeps its old value in this case, which never shows because update() finds no timer
    // either.
    if (!timer) {
        return;
    }
    from = timer->getPercentage();
    // A full timer fills again from empty.
    if (from == 100) {
        from = 0;
    }
}

void VLProgressTo::update(float t)
{
    // Going from 20 to 80, t = 0.5 sets 50. A full timer sent to 100 drops to 0 at the first step
    // and climbs again.
    setPercentageOf(target, from + (to - from) * t);
}

// ---- from-to ----

VLProgressFromTo* VLProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    auto* action = new VLProgressFromTo();
    action->initWithDuration(duration, fromPercentage, toPercentage);
    return vlAutoreleased(action);
}

bool VLProgressFromTo::initWithDuration(float seconds, float fromPercentage, float toPercentage)
{
    if (!VLActionInterval::initWithDuration(seconds)) {
        return false;
    }
    from = fromPercentage;
    to = toPercentage;
    return true;
}

VLObject* VLProgressFromTo::copyWithZone(VLZone* zone)
{
    VLProgressFromTo* copy = vlCopyAction<VLProgressFromTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, from, to);
    return copy;
}

void VLProgressFromTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // Called for its log only; both ends are already known, so the timer itself is not needed
    // here.
    startedTimer(node);
}

void VLProgressFromTo::update(float t)
{
    setPercentageOf(target, from + (to - from) * t);
}

VLActionInterval* VLProgressFromTo::reverse()
{
    // Builds a new action and leaves this one as it is.
    return create(duration, to, from);
}

}  // namespace vela
