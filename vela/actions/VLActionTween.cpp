/*
 * Sends a number moving between two ends to the target, which decides by the key what to do with
 * it. startWithTarget sets the delta that update relies on, so it has to come first.
 */
#include "actions/VLActionTween.h"

#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"

namespace vela {

VLActionTween* VLActionTween::create(float duration, const char* key, float from, float to)
{
    VLActionTween* action = new VLActionTween();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, key, from, to));
}

bool VLActionTween::initWithDuration(float seconds, const char* name, float start, float end)
{
    // Checked before the assignment below, as a std::string can't be built from a null pointer.
    VL_RETURN_FALSE_IF(!name, "a tween needs a key");
    if (!VLActionInterval::initWithDuration(seconds)) {
        return false;
    }
    key = name;
    from = start;
    to = end;
    return true;
}

VLObject* VLActionTween::copyWithZone(VLZone* zone)
{
    VLActionTween* copy = vlCopyAction<VLActionTween, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, key.c_str(), from, to);
    return copy;
}

void VLActionTween::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    delta = to - from;
}

void VLActionTween::update(float t)
{
    // A target without the delegate side hears nothing.
    if (auto* delegate = dynamic_cast<VLActionTweenDelegate*>(target)) {
        // Counted back from the end, so t = 1 gives exactly `to`. From 0 to 100, t = 0.25 gives
        // 100 - 75 = 25.
        delegate->updateTweenAction(to - delta * (1 - t), key.c_str());
    }
}

VLActionInterval* VLActionTween::reverse()
{
    return create(duration, key.c_str(), to, from);
}

}  // namespace vela
