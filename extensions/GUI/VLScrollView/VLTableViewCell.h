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

    unsigned int getIdx() { return _idx; }
    void setIdx(unsigned int idx) { _idx = idx; }
    // The invalid index.
    void reset() { _idx = kVLTableViewCellInvalidIndex; }

    void setObjectID(unsigned int idx) override { _idx = idx; }
    unsigned int getObjectID() override { return _idx; }

private:
    unsigned int _idx = kVLTableViewCellInvalidIndex;
};

}  // namespace vela::extension
