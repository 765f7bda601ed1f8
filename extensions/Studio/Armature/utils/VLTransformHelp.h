#pragma once

#include "Armature/datas/VLDatas.h"
#include "cocoa/VLAffineTransform.h"

namespace vela {
namespace extension {

// Conversions between a node's skew/scale/position and an affine matrix.
class VLTransformHelp {
public:
    static void nodeToMatrix(const VLBaseData& node, VLAffineTransform& matrix);
    static void matrixToNode(const VLAffineTransform& matrix, VLBaseData& node);
    // Re-expresses node, given in the parent's space's parent, relative to parent.
    static void transformFromParent(VLBaseData& node, const VLBaseData& parent);
};

}  // namespace extension
}  // namespace vela
