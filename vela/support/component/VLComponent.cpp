/*
 * Creates a component, deletes it if init fails and otherwise hands it to autorelease.
 */
#include "support/component/VLComponent.h"

namespace vela {

VLComponent* VLComponent::create()
{
    VLComponent* component = new VLComponent();
    if (!component->init()) {
        delete component;
        return nullptr;
    }
    component->autorelease();
    return component;
}

}  // namespace vela
