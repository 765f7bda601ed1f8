#pragma once

#include "base_nodes/VLNode.h"

namespace vela::extension {

// The placeholder node of an embedded document while its parent is read:
// holds the embedded root (retained) until the reader lifts it into the tree.
class VLBFile : public VLNode {
public:
    static VLBFile* create();
    ~VLBFile() override;
    VLNode* getVLBFileNode() const { return fileNode; }
    void setVLBFileNode(VLNode* node) { vlSetRetained(fileNode, node); }

private:
    VLNode* fileNode = nullptr;
};

}  // namespace vela::extension
