#include "support/component/VLComponentContainer.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLDictionary.h"
#include "support/component/VLComponent.h"

#include <string>
#include <vector>

namespace vela {

VLComponentContainer::VLComponentContainer(VLNode* node) : owner(node) {}

VLComponentContainer::~VLComponentContainer()
{
    vlReleaseNull(components);
}

VLComponent* VLComponentContainer::get(const char* name) const
{
    if (!name || !components) {
        return nullptr;
    }
    return dynamic_cast<VLComponent*>(components->objectForKey(name));
}

bool VLComponentContainer::add(VLComponent* component)
{
    if (!component) {
        return false;
    }
    if (!components) {
        components = new VLDictionary();
    }
    if (components->objectForKey(component->getName())) {
        return false;
    }
    component->setOwner(owner);
    components->setObject(component, component->getName());
    component->onEnter();
    return true;
}

bool VLComponentContainer::remove(const char* name)
{
    VLComponent* component = get(name);
    if (!component) {
        return false;
    }
    component->onExit();
    component->setOwner(nullptr);
    components->removeObjectForKey(name);
    return true;
}

bool VLComponentContainer::remove(VLComponent* component)
{
    if (!components) {
        return false;
    }
    // By entry, not by the component's name, which may have changed since.
    for (VLDictElement* element : *components) {
        if (element->getObject() == component) {
            std::string key = element->getStrKey();
            remove(key.c_str());
            break;
        }
    }
    return true;
}

void VLComponentContainer::removeAll()
{
    if (!components) {
        return;
    }
    // Always the first entry: an onExit may remove other components.
    while (components->count() > 0) {
        VLDictElement* element = *components->begin();
        auto* component = static_cast<VLComponent*>(element->getObject());
        component->retain();
        components->removeObjectForElememt(element);
        component->onExit();
        component->setOwner(nullptr);
        component->release();
    }
    // With no components left the owner needs no per-frame update for them.
    if (owner) {
        owner->unscheduleUpdate();
    }
}

void VLComponentContainer::visit(float dt)
{
    if (!components) {
        return;
    }
    // Held for the walk: an update may remove any component, itself
    // included. Ones removed before their turn (owner cleared) are skipped.
    std::vector<VLComponent*> walk;
    walk.reserve(components->count());
    for (VLDictElement* element : *components) {
        auto* component = static_cast<VLComponent*>(element->getObject());
        component->retain();
        walk.push_back(component);
    }
    for (VLComponent* component : walk) {
        if (component->getOwner() == owner) {
            component->update(dt);
        }
        component->release();
    }
}

bool VLComponentContainer::isEmpty() const
{
    return !components || components->count() == 0;
}

}  // namespace vela
