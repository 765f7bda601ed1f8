#pragma once

#include "Armature/datas/VLDatas.h"
#include "cocoa/VLAffineTransform.h"

namespace vela {
class VLSprite;
}

namespace vela {
namespace extension {

// Conversions between a node's skew/scale/position and an affine matrix.
class VLTransformHelp {
public:
    static void nodeToMatrix(const VLBaseData& node, VLAffineTransform& matrix);
    static void matrixToNode(const VLAffineTransform& matrix, VLBaseData& node);
    // Re-expresses node, given in the parent's space's parent, relative to parent.
    static void transformFromParent(VLBaseData& node, const VLBaseData& parent);
    // Position, skews and scales of target plus (minus) those of source;
    // z order and colour are left alone.
    static void nodeConcat(VLBaseData& target, const VLBaseData& source);
    static void nodeSub(VLBaseData& target, const VLBaseData& source);
};

// Whether point (world space) falls inside the sprite's content rectangle;
// out receives the point in the sprite's node space.
bool isSpriteContainPoint(VLSprite* sprite, const VLPoint& point, VLPoint& out);

}  // namespace extension
}  // namespace vela
