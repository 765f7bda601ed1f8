#pragma once

namespace vela {

class VLComponent;
class VLDictionary;
class VLNode;

// The components of one node, by unique name, visited in the order they
// were added. The container retains its components; the owner node is not
// retained and decides when to visit.
class VLComponentContainer {
public:
    explicit VLComponentContainer(VLNode* node);
    virtual ~VLComponentContainer();
    VLComponentContainer(const VLComponentContainer&) = delete;
    VLComponentContainer& operator=(const VLComponentContainer&) = delete;

    // Null when there is no component of that name.
    virtual VLComponent* get(const char* name) const;
    // False (nothing changes) when the name is taken.
    virtual bool add(VLComponent* component);
    // False when no component has the name.
    virtual bool remove(const char* name);
    // True once the container has held anything, found or not.
    virtual bool remove(VLComponent* component);
    virtual void removeAll();
    // update(dt) on every component, enabled or not.
    virtual void visit(float dt);

    bool isEmpty() const;

private:
    VLDictionary* components = nullptr;  // made on the first add
    VLNode* owner;
};

}  // namespace vela
