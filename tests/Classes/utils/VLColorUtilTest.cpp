/*
 * Checks that greying swaps a node's shader program for the grey one and that removal sets the
 * normal colour program. Each test builds a small tree, applies the change with or without
 * recursion, and compares program pointers with those the shared shader cache holds. Nodes recurse
 * through their children, and widgets through their child widgets. A GL context must exist
 * throughout, and teardown clears the shared shaders between tests.
 */
#include "utils/VLColorUtil.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"

#include "GLTestContext.h"

#include <gtest/gtest.h>

using vela::VLNode;
using vela::VLShaderCache;

namespace {

// Looks the program up in the shared cache, so the pointer can be compared directly with the one a
// node uses.
vela::VLGLProgram* program(const char* key)
{
    return VLShaderCache::sharedShaderCache()->programForKey(key);
}

class VLColorUtilTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.isValid()); }
    void TearDown() override
    {
        // Releases the autoreleased nodes before the programs they use are purged, then resets the
        // cached GL state, which could still name a deleted program.
        vela::VLPoolManager::sharedPoolManager()->pop();
        VLShaderCache::purgeSharedShaderCache();
        vela::vlGLInvalidateStateCache();
    }
    vela::test::GLTestContext gl{8, 8};
};

TEST_F(VLColorUtilTest, GreyReachesTheSubtreeOnlyWhenRecursive)
{
    VLNode* root = VLNode::create();
    VLNode* child = VLNode::create();
    VLNode* grandchild = VLNode::create();
    VLNode* other = VLNode::create();
    root->addChild(child);
    child->addChild(grandchild);
    root->addChild(other);
    // Starts this node on a program that is neither grey nor normal, so the last loop can tell
    // setting the normal program from restoring the earlier one.
    other->setShaderProgram(program(vela::kVLShader_PositionTextureColorAlphaTest));
    const auto gray = program(vela::kVLShader_PositionTextureGray);
    const auto normal = program(vela::kVLShader_PositionTextureColor);

    VLColorUtil::addGray(root, false);
    EXPECT_EQ(root->getShaderProgram(), gray);
    EXPECT_NE(child->getShaderProgram(), gray);

    VLColorUtil::addGray(root, true);
    for (VLNode* node : {root, child, grandchild, other}) {
        EXPECT_EQ(node->getShaderProgram(), gray);
    }
    // Applied to the middle of the tree without recursion, removal changes this node and leaves
    // the one below it grey.
    VLColorUtil::removeGray(child, false);
    EXPECT_EQ(child->getShaderProgram(), normal);
    EXPECT_EQ(grandchild->getShaderProgram(), gray);

    VLColorUtil::removeGray(root, true);
    for (VLNode* node : {root, child, grandchild, other}) {
        EXPECT_EQ(node->getShaderProgram(), normal) << "the normal program, whatever it was before";
    }
    // There is nothing to compare for null: the calls pass by returning without a crash. The casts
    // select the node form.
    VLColorUtil::addGray(static_cast<VLNode*>(nullptr), true);
    VLColorUtil::removeGray(static_cast<VLNode*>(nullptr), false);
}

TEST_F(VLColorUtilTest, WidgetFormsReachChildWidgetsButNotPlainNodes)
{
    vela::ui::Widget* root = vela::ui::Widget::create();
    vela::ui::Widget* child = vela::ui::Widget::create();
    VLNode* decoration = VLNode::create();
    root->addChild(child);
    // Goes into the widget's separate node list, not among its child widgets, so the recursive
    // call below must pass it by.
    root->addNode(decoration);
    const auto gray = program(vela::kVLShader_PositionTextureGray);
    const auto normal = program(vela::kVLShader_PositionTextureColor);

    VLColorUtil::addGray(root, false);
    EXPECT_EQ(root->getShaderProgram(), gray);
    EXPECT_NE(child->getShaderProgram(), gray);

    VLColorUtil::addGray(root, true);
    // The widget recursion is shown by the child turning grey; the non-recursive call above had
    // left it alone.
    EXPECT_EQ(child->getShaderProgram(), gray);
    EXPECT_NE(decoration->getShaderProgram(), gray) << "plain nodes of a widget are not its widget children";

    VLColorUtil::removeGray(root, true);
    EXPECT_EQ(root->getShaderProgram(), normal);
    EXPECT_EQ(child->getShaderProgram(), normal);
    VLColorUtil::addGray(static_cast<vela::ui::Widget*>(nullptr), true);
}

}  // namespace
