#pragma once

namespace vela {
class VLNode;
}

// Draws a node, and optionally everything below it, in grey (each texel as
// its luminance with its own alpha) and back with the normal textured,
// tinted program. Null nodes are ignored. Main thread, with the GL context.
class VLColorUtil {
public:
    static void addGray(vela::VLNode* node, bool recursive);
    static void removeGray(vela::VLNode* node, bool recursive);
};
