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
    for (VLObject* member : children_) {
        member->release();
    }
}

bool VAAudioInterruptTargetGroup::init()
{
    mute_ = false;
    enabled_ = true;
    children_.reserve(kInitialCapacity);
    return true;
}

void VAAudioInterruptTargetGroup::addAudioInterruptTarget(VLObject* member)
{
    VAAudioInterruptProtocol* target = interruptible(member);
    VL_RETURN_IF(!target, , "the object cannot be muted");
    target->setMute(mute_);
    target->setEnabled(enabled_);
    member->retain();
    children_.push_back(member);
}

void VAAudioInterruptTargetGroup::removeAudioInterruptTarget(VLObject* member)
{
    const auto removed = std::remove(children_.begin(), children_.end(), member);
    const auto count = std::distance(removed, children_.end());
    children_.erase(removed, children_.end());
    for (auto i = 0; i < count; ++i) {
        member->release();
    }
}

void VAAudioInterruptTargetGroup::setMute(bool mute)
{
    if (mute == mute_) {
        return;
    }
    mute_ = mute;
    for (VLObject* member : children_) {
        interruptible(member)->setMute(mute);
    }
}

void VAAudioInterruptTargetGroup::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    for (VLObject* member : children_) {
        interruptible(member)->setEnabled(enabled);
    }
}

}  // namespace vela
