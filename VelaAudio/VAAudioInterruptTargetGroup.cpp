/*
 * Passes one mute flag and one enabled flag on to a list of retained members. Joining members are
 * set to the current flags, and later changes go to each member in turn. A group is itself such a
 * target, so groups can be nested.
 */
#include "VAAudioInterruptTargetGroup.h"

#include "platform/VLCommon.h"

#include <algorithm>

namespace vela {

namespace {

VAAudioInterruptProtocol* interruptible(VLObject* member)
{
    return dynamic_cast<VAAudioInterruptProtocol*>(member);
}

}  // namespace

VAAudioInterruptTargetGroup* VAAudioInterruptTargetGroup::create()
{
    auto* group = new VAAudioInterruptTargetGroup();
    group->init();
    group->autorelease();
    return group;
}

VAAudioInterruptTargetGroup::~VAAudioInterruptTargetGroup()
{
    // One release per entry, as an object added twice was retained twice.
    for (VLObject* member : children) {
        member->release();
    }
}

bool VAAudioInterruptTargetGroup::init()
{
    muted = false;
    on = true;
    children.reserve(kInitialCapacity);
    return true;
}

void VAAudioInterruptTargetGroup::addAudioInterruptTarget(VLObject* member)
{
    VAAudioInterruptProtocol* target = interruptible(member);
    VL_RETURN_IF(!target, , "the object cannot be muted");
    target->setMute(muted);
    target->setEnabled(on);
    member->retain();
    children.push_back(member);
}

void VAAudioInterruptTargetGroup::removeAudioInterruptTarget(VLObject* member)
{
    const auto removed = std::remove(children.begin(), children.end(), member);
    const auto count = std::distance(removed, children.end());
    children.erase(removed, children.end());
    // Released by count, because std::remove leaves unspecified values in the tail. The entries
    // are erased first, as the last release may delete the object.
    for (auto i = 0; i < count; ++i) {
        member->release();
    }
}

void VAAudioInterruptTargetGroup::setMute(bool mute)
{
    // Repeating the current value does not reach members that were changed directly.
    if (mute == muted) {
        return;
    }
    muted = mute;
    for (VLObject* member : children) {
        interruptible(member)->setMute(mute);
    }
}

void VAAudioInterruptTargetGroup::setEnabled(bool enabled)
{
    if (enabled == on) {
        return;
    }
    on = enabled;
    for (VLObject* member : children) {
        interruptible(member)->setEnabled(enabled);
    }
}

}  // namespace vela
