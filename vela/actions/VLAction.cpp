#include "actions/VLAction.h"

namespace vela {

VLAction::VLAction() = default;

VLObject* VLAction::copyWithZone(VLZone* zone)
{
    // A subclass that allocated the copy hands it over in the zone.
    VLAction* copy = (zone && zone->copyObject) ? static_cast<VLAction*>(zone->copyObject) : new VLAction();
    copy->tag = tag;
    return copy;
}

bool VLAction::isDone()
{
    return true;
}

void VLAction::startWithTarget(VLNode* node)
{
    originalTarget = node;
    target = node;
}

void VLAction::stop()
{
    target = nullptr;
}

void VLAction::step(float) {}

void VLAction::update(float) {}

VLFiniteTimeAction* VLFiniteTimeAction::reverse()
{
    return nullptr;
}

}  // namespace vela
