#pragma once

#include "base_nodes/VLNode.h"

namespace vela {

// The root node the director runs: every entry of the scene stack is a
// scene, with layers under it. A scene is anchored at its middle but placed
// by its corner, and takes the window's size, so at (0, 0) it covers the
// window exactly.
class VLScene : public VLNode {
public:
    VLScene();

    // Autoreleased; null when there is no director.
    static VLScene* create();
    // Content size = the director's window size; false when no director exists.
    bool init() override;
};

}  // namespace vela
