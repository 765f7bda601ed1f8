#pragma once

#include "GUI/VLScrollView/VLSorting.h"
#include "base_nodes/VLNode.h"

namespace vela::extension {

// The index a cell carries while it is not placed.
constexpr unsigned int kVLTableViewCellInvalidIndex = static_cast<unsigned int>(-1);

// One cell of a table view; its index is also its sorting id.
class VLTableViewCell : public VLNode, public VLSortableObject {
public:
    static VLTableViewCell* create();

    unsigned int getIdx() { return idx; }
    void setIdx(unsigned int newIdx) { idx = newIdx; }
    // The invalid index.
    void reset() { idx = kVLTableViewCellInvalidIndex; }

    void setObjectID(unsigned int newIdx) override { idx = newIdx; }
    unsigned int getObjectID() override { return idx; }

private:
    unsigned int idx = kVLTableViewCellInvalidIndex;
};

}  // namespace vela::extension
