#include "Armature/utils/VLTransformHelp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vela;
using namespace vela::extension;

namespace {

VLBaseData node(float x, float y, float skewX, float skewY, float scaleX, float scaleY)
{
    VLBaseData data;
    data.x = x;
    data.y = y;
    data.skewX = skewX;
    data.skewY = skewY;
    data.scaleX = scaleX;
    data.scaleY = scaleY;
    return data;
}

void expectMatrix(const VLAffineTransform& expected, const VLAffineTransform& actual)
{
    EXPECT_NEAR(expected.a, actual.a, 1e-6f);
    EXPECT_NEAR(expected.b, actual.b, 1e-6f);
    EXPECT_NEAR(expected.c, actual.c, 1e-6f);
    EXPECT_NEAR(expected.d, actual.d, 1e-6f);
    EXPECT_NEAR(expected.tx, actual.tx, 1e-5f);
    EXPECT_NEAR(expected.ty, actual.ty, 1e-5f);
}

}  // namespace

TEST(VLTransformHelpTest, NodeToMatrixForOppositeAndGeneralSkews)
{
    struct Case {
        VLBaseData node;
        VLAffineTransform expected;
    };
    const float c3 = std::cos(0.3f), s3 = std::sin(0.3f);
    const Case cases[] = {
        {node(0, 0, 0, 0, 1, 1), VLAffineTransformMake(1, 0, 0, 1, 0, 0)},
        {node(5, -6, 0, 0, 2, 3), VLAffineTransformMake(2, 0, 0, 3, 5, -6)},
        // skewX = -skewY = 0.3: a = sx cos, b = -sx sin, c = sy sin, d = sy cos.
        {node(1, 2, 0.3f, -0.3f, 2, 3), VLAffineTransformMake(2 * c3, -2 * s3, 3 * s3, 3 * c3, 1, 2)},
        {node(0, 0, 0.5f, 0.2f, 2, 3),
         VLAffineTransformMake(2 * std::cos(0.2f), 2 * std::sin(0.2f), 3 * std::sin(0.5f), 3 * std::cos(0.5f), 0, 0)},
    };
    for (const Case& c : cases) {
        VLAffineTransform matrix;
        VLTransformHelp::nodeToMatrix(c.node, matrix);
        expectMatrix(c.expected, matrix);
    }
}

TEST(VLTransformHelpTest, MatrixToNodeInvertsNodeToMatrix)
{
    VLBaseData identity = node(9, 9, 9, 9, 9, 9);
    VLTransformHelp::matrixToNode(VLAffineTransformIdentity, identity);
    EXPECT_FLOAT_EQ(0, identity.x);
    EXPECT_FLOAT_EQ(0, identity.y);
    EXPECT_NEAR(0, identity.skewX, 1e-6f);
    EXPECT_NEAR(0, identity.skewY, 1e-6f);
    EXPECT_FLOAT_EQ(1, identity.scaleX);
    EXPECT_FLOAT_EQ(1, identity.scaleY);

    for (const VLBaseData& original : {node(3, 4, 0.4f, 0.4f, 2, 0.5f), node(-1, 2, 0.5f, 0.2f, 1.5f, 3)}) {
        VLAffineTransform matrix;
        VLTransformHelp::nodeToMatrix(original, matrix);
        VLBaseData back;
        VLTransformHelp::matrixToNode(matrix, back);
        EXPECT_NEAR(original.skewX, back.skewX, 1e-5f);
        EXPECT_NEAR(original.skewY, back.skewY, 1e-5f);
        EXPECT_NEAR(original.scaleX, back.scaleX, 1e-5f);
        EXPECT_NEAR(original.scaleY, back.scaleY, 1e-5f);
        EXPECT_FLOAT_EQ(original.x, back.x);
        EXPECT_FLOAT_EQ(original.y, back.y);
    }
}

TEST(VLTransformHelpTest, TransformFromParentExpressesTheNodeInTheParent)
{
    // Parent at (10, 0) turned a quarter anticlockwise and scaled 2; the node in world
    // space at (10, 4) is then (2, 0) in the parent's space.
    const float quarter = 1.5707964f;
    VLBaseData child = node(10, 4, -quarter, quarter, 2, 2);
    VLTransformHelp::transformFromParent(child, node(10, 0, -quarter, quarter, 2, 2));
    EXPECT_NEAR(2, child.x, 1e-5f);
    EXPECT_NEAR(0, child.y, 1e-5f);
    EXPECT_NEAR(1, child.scaleX, 1e-5f);
    EXPECT_NEAR(0, child.skewY, 1e-5f);
}

TEST(VLTransformHelpTest, ConcatAndSubTouchOnlyTransformFields)
{
    VLBaseData target = node(1, 2, 0.1f, 0.2f, 1, 1);
    target.zOrder = 3;
    target.alpha = 100;
    VLBaseData source = node(10, 20, 0.5f, 0.5f, 2, 3);
    source.zOrder = 7;
    source.alpha = 7;
    VLTransformHelp::nodeConcat(target, source);
    EXPECT_FLOAT_EQ(11, target.x);
    EXPECT_FLOAT_EQ(22, target.y);
    EXPECT_FLOAT_EQ(0.6f, target.skewX);
    EXPECT_FLOAT_EQ(0.7f, target.skewY);
    EXPECT_FLOAT_EQ(3, target.scaleX);
    EXPECT_FLOAT_EQ(4, target.scaleY);
    VLTransformHelp::nodeSub(target, source);
    EXPECT_FLOAT_EQ(1, target.x);
    EXPECT_FLOAT_EQ(2, target.y);
    EXPECT_FLOAT_EQ(1, target.scaleY);
    EXPECT_EQ(3, target.zOrder);
    EXPECT_EQ(100, target.alpha);
}
