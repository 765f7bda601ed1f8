#pragma once

#include "cocoa/VLObject.h"

#include <string>

namespace vela {

class VLNode;

// Behaviour attached to a node by name instead of by subclassing. While in a
// node's container its owner is that node; it gets onEnter when added,
// onExit when removed and update(dt) whenever the container is visited.
class VLComponent : public VLObject {
public:
    VLComponent() = default;

    // Autoreleased, or null when init fails.
    static VLComponent* create();

    virtual bool init() { return true; }
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual bool serialize(void*) { return true; }
    // The flag is only stored: the container visits disabled components too.
    virtual bool isEnabled() const { return enabled; }
    virtual void setEnabled(bool value) { enabled = value; }

    const char* getName() const { return name.c_str(); }
    // Null counts as empty.
    void setName(const char* value) { name = value ? value : ""; }
    VLNode* getOwner() const { return owner; }
    void setOwner(VLNode* node) { owner = node; }

private:
    VLNode* owner = nullptr;  // not retained
    std::string name;
    bool enabled = true;
};

}  // namespace vela
