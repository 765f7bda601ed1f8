/*
 * Wraps an interval action and forwards the action calls to it, scaling time on the way in step;
 * the inner action must be set before they run, since it is used unchecked.
 */
#include "actions/VLSpeed.h"

#include "actions/VLActionInterval.h"
#include "base_nodes/VLNode.h"

namespace vela {

VLSpeed::~VLSpeed()
{
    vlReleaseNull(innerAction);
}

VLSpeed* VLSpeed::create(VLActionInterval* action, float speed)
{
    VLSpeed* made = new VLSpeed();
    return vlAutoreleasedIfInit(made, made->initWithAction(action, speed));
}

bool VLSpeed::initWithAction(VLActionInterval* action, float value)
{
    vlSetRetained(innerAction, action);
    speed = value;
    return true;
}

VLObject* VLSpeed::copyWithZone(VLZone* zone)
{
    VLSpeed* copy = vlCopyAction<VLSpeed, VLAction>(this, zone);
    // The copy gets its own copy of the inner action, so the two do not share progress.
    copy->initWithAction(vlAutoreleasedCopy(innerAction), speed);
    return copy;
}

bool VLSpeed::isDone()
{
    return innerAction->isDone();
}

void VLSpeed::startWithTarget(VLNode* node)
{
    VLAction::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void VLSpeed::stop()
{
    innerAction->stop();
    VLAction::stop();
}

void VLSpeed::step(float dt)
{
    // At speed 0.5 a dt of 0.02 reaches the inner action as 0.01.
    innerAction->step(dt * speed);
}

VLSpeed* VLSpeed::reverse()
{
    return create(innerAction->reverse(), speed);
}

}  // namespace vela
