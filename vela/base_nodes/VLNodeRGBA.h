#pragma once

#include "base_nodes/VLNode.h"
#include "base_nodes/VLRGBANode.h"

namespace vela {

// A node with own and displayed colour and opacity (see VLRGBANode); the
// base of sprites, labels and menus.
class VLNodeRGBA : public VLRGBANode<VLNode> {
public:
    // Autoreleased, or null when init fails.
    static VLNodeRGBA* create();
    // Opaque white, cascading off.
    bool init() override;
};

}  // namespace vela
