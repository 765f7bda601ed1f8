#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {

namespace extension {
class VLBReader;
}

// Stands in for a script as the owner of a VLB document: the script makes a
// proxy, gets a reader from it, reads a file with the proxy as owner, asks the
// proxy which script class each node it gets back should be used as, and
// attaches its handlers to menu items and controls through it. An ordinary
// autoreleased layer. Main thread only.
class VLBProxy : public VLLayer {
public:
    // Autoreleased, or null when the layer cannot be initialised.
    static VLBProxy* create();
    ~VLBProxy() override = default;

    // A new autoreleased reader of the shared node loader library.
    extension::VLBReader* createVLBReader();
    // The document's root, or null for a null reader, a null or empty name or
    // a document that cannot be read. With setOwner the proxy owns the file's
    // owner outlets and callbacks.
    VLNode* readVLBFromFile(const char* fileName, extension::VLBReader* reader, bool setOwner);
    // The script class a node is to be used as: the most derived one the
    // script side knows, "No Support" for none, null for a null node.
    const char* getNodeTypeName(VLNode* node);
    // A menu item gets the handler as its tap handler (events unused); a
    // control gets it for each of its nine event bits set in controlEvents.
    // A null node, a handler of 0 or another kind of node changes nothing.
    void setCallback(VLNode* node, int handler, int controlEvents);
};

}  // namespace vela
