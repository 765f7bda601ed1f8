#include "Armature/utils/VLTransformHelp.h"

#include "sprite_nodes/VLSprite.h"

#include <cmath>

namespace vela {
namespace extension {

void VLTransformHelp::nodeToMatrix(const VLBaseData& node, VLAffineTransform& matrix)
{
    if (node.skewX == -node.skewY) {
        const double sine = std::sin(double(node.skewX));
        const double cosine = std::cos(double(node.skewX));
        matrix.a = static_cast<float>(node.scaleX * cosine);
        matrix.b = static_cast<float>(node.scaleX * -sine);
        matrix.c = static_cast<float>(node.scaleY * sine);
        matrix.d = static_cast<float>(node.scaleY * cosine);
    } else {
        matrix.a = static_cast<float>(node.scaleX * std::cos(double(node.skewY)));
        matrix.b = static_cast<float>(node.scaleX * std::sin(double(node.skewY)));
        matrix.c = static_cast<float>(node.scaleY * std::sin(double(node.skewX)));
        matrix.d = static_cast<float>(node.scaleY * std::cos(double(node.skewX)));
    }
    matrix.tx = node.x;
    matrix.ty = node.y;
}

void VLTransformHelp::matrixToNode(const VLAffineTransform& matrix, VLBaseData& node)
{
    node.skewX = -(std::atan2(matrix.d, matrix.c) - 1.5707964f);
    node.skewY = std::atan2(matrix.b, matrix.a);
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void VLTransformHelp::transformFromParent(VLBaseData& node, const VLBaseData& parent)
{
    VLAffineTransform nodeMatrix;
    VLAffineTransform parentMatrix;
    nodeToMatrix(node, nodeMatrix);
    nodeToMatrix(parent, parentMatrix);
    matrixToNode(VLAffineTransformConcat(nodeMatrix, VLAffineTransformInvert(parentMatrix)), node);
}

void VLTransformHelp::nodeConcat(VLBaseData& target, const VLBaseData& source)
{
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void VLTransformHelp::nodeSub(VLBaseData& target, const VLBaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

bool isSpriteContainPoint(VLSprite* sprite, const VLPoint& point, VLPoint& out)
{
    out = sprite->convertToNodeSpace(point);
    const VLSize& size = sprite->getContentSize();
    return VLRect(0, 0, size.width, size.height).containsPoint(out);
}

}  // namespace extension
}  // namespace vela
