/*
 * Creates controllers as autoreleased objects and, when one enters the stage, schedules the
 * per-frame update of its owner; a controller without an owner schedules nothing.
 */
#include "Components/VLComController.h"

#include "base_nodes/VLNode.h"

namespace vela::extension {

ObjectFactory::TInfo VLComController::Type("VLComController", &VLComController::createInstance);

VLComController* VLComController::create()
{
    auto* controller = new VLComController();
    controller->init();
    return static_cast<VLComController*>(controller->autorelease());
}

VLObject* VLComController::createInstance()
{
    return create();
}

void VLComController::onEnter()
{
    if (getOwner()) {
        getOwner()->scheduleUpdate();
    }
}

}  // namespace vela::extension
