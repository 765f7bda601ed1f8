#include "base_nodes/VLNodeRGBA.h"

namespace vela {

VLNodeRGBA* VLNodeRGBA::create()
{
    VLNodeRGBA* node = new VLNodeRGBA();
    return vlAutoreleasedIfInit(node, node->init());
}

bool VLNodeRGBA::init()
{
    if (!VLNode::init()) {
        return false;
    }
    resetRGBA();
    return true;
}

}  // namespace vela
