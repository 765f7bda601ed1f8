#pragma once

#include "support/component/VLComponent.h"

#include <vector>

namespace vela {

class VLNode;

namespace extension {

class WeakNodeRef;

// The component through which weak references learn that their node is
// going: a node empties its component container when it is destroyed, and
// the watch then clears every reference to that node. Removing the node's
// components by hand clears them as well.
class VLNodeWatch : public VLComponent {
public:
    // The node's watch, added on first use; null when the node refuses it.
    static VLNodeWatch* of(VLNode* node);

    void onExit() override;

private:
    friend class WeakNodeRef;
    std::vector<WeakNodeRef*> refs;
};

// A node pointer that does not keep its node alive and reads null once the
// node is destroyed, or at once when the node cannot take a watch. Main
// thread only, like the nodes.
class WeakNodeRef {
public:
    WeakNodeRef() = default;
    ~WeakNodeRef();
    WeakNodeRef(const WeakNodeRef&) = delete;
    WeakNodeRef& operator=(const WeakNodeRef&) = delete;

    void set(VLNode* node);
    void reset() { set(nullptr); }
    VLNode* get() const { return node; }

private:
    friend class VLNodeWatch;
    void detach();

    VLNode* node = nullptr;
    VLNodeWatch* watch = nullptr;  // retained, so a ref never outlives its watch
};

}  // namespace extension
}  // namespace vela
