/*
 * Checks how stored position, size and scale forms become absolute numbers, first through direct
 * calls to getAbsolutePosition and setRelativeScale, then by loading whole node records. The
 * direct position test passes a container size itself, while in the loaded tests the children are
 * measured against their root's content size. The resolution scale is static state on VLBReader,
 * so a test sets it before the call or read that depends on it.
 */
#include "VLBReader/VLBRelativePositioning.h"

#include "VLBFixtures.h"

#include "VLBReader/VLBValue.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

using extension::getAbsolutePosition;
using extension::VLBReader;

class VLBRelativePositioningTest : public ::testing::Test {
protected:
    // The scale outlives a test, so a 2 left behind would double scaled forms in a later one.
    void TearDown() override { VLBReader::setResolutionScale(1.0f); }
};

TEST_F(VLBRelativePositioningTest, PositionTypes)
{
    // Types 1, 2 and 3 measure from other corners: in a 200 by 100 container, type 2 turns (10,
    // 30) into (200 - 10, 100 - 30) = (190, 70). Type 4 is a percentage whose fraction is dropped
    // towards zero, so 50 percent of 101 gives 50, and -50.5 percent of 100 gives -50, not -51.
    // Type 5 multiplies by the scale.
    struct Case {
        int type;
        VLPoint stored;
        VLSize container;
        float scale;
        VLPoint expected;
    } cases[] = {
        {0, {10, 30}, {200, 100}, 1, {10, 30}},
        {1, {10, 30}, {200, 100}, 1, {10, 70}},
        {2, {10, 30}, {200, 100}, 1, {190, 70}},
        {3, {10, 30}, {200, 100}, 1, {190, 30}},
        {4, {33, 50}, {300, 200}, 1, {99, 100}},
        {4, {33.3f, 50}, {300, 200}, 1, {99, 100}},
        {4, {50, 33.3f}, {101, 100}, 1, {50, 33}},
        {4, {-50.5f, 0}, {100, 100}, 1, {-50, 0}},
        {5, {3, 4}, {0, 0}, 2, {6, 8}},
        {5, {3, 4}, {0, 0}, 1, {3, 4}},
        {9, {3, 4}, {10, 10}, 1, {0, 0}},
        {7, {3, 4}, {10, 10}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        VLBReader::setResolutionScale(c.scale);
        const VLPoint got = getAbsolutePosition(c.stored, c.type, c.container, "position");
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << "type " << c.type << " x " << c.stored.x;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << "type " << c.type << " y " << c.stored.y;
    }
}

TEST_F(VLBRelativePositioningTest, ScaleTypeOneMultipliesByTheResolutionScale)
{
    VLNode* node = new VLNode();
    node->init();
    VLBReader::setResolutionScale(2);
    extension::setRelativeScale(node, 2, 3, 1, "scale");
    EXPECT_EQ(node->getScaleX(), 4);
    EXPECT_EQ(node->getScaleY(), 6);
    // Type 0 ignores the resolution scale, which is still 2 here, and replaces the 4 and 6 set
    // above.
    extension::setRelativeScale(node, 2, 3, 0, "scale");
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    node->release();
}

class VLBLoadedPositionTest : public VLBTest {};

// The loader applies the same forms, against the parent's size, and keeps the stored forms as base values.
TEST_F(VLBLoadedPositionTest, PositionsSizesAndScalesAsRead)
{
    VLBReader::setResolutionScale(2);
    // Against the 100 by 50 root, type 2 gives the position (100 - 10, 50 - 20) = (90, 30) and the
    // size (100 - 10, 50 - 5) = (90, 45).
    VLBNode child{"VLNode",
                  {{0, "position", vlb::xyType(10, 20, 2)},
                   {1, "contentSize", vlb::xyType(10, 5, 2)},
                   {4, "scale", vlb::xyType(2, 3, 1)}}};
    child.animated[0] = {{"scale", 4, {}}};
    VLBNode sizes{"VLNode", {{1, "contentSize", vlb::xyType(50, 5, 3)}}};
    // An unknown size type keeps the stored numbers, whereas an unknown position type falls back
    // to (0, 0).
    VLBNode unknown{"VLNode", {{1, "contentSize", vlb::xyType(10, 5, 9)}, {0, "position", vlb::xyType(1, 1, 7)}}};
    VLBNode label{"VLLabelTTF", {{26, "fontSize", vlb::realType(12, 1)}}};
    VLBNode root{"VLNode", {{1, "contentSize", vlb::xyType(100, 50, 0)}}, {child, sizes, unknown, label}};
    testing::internal::CaptureStdout();
    VLNode* node = read(root);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(node, nullptr);
    auto childAt = [&](unsigned i) { return static_cast<VLNode*>(node->getChildren()->objectAtIndex(i)); };

    EXPECT_TRUE(childAt(0)->getPosition().equals(VLPoint(90, 30)));
    EXPECT_TRUE(childAt(0)->getContentSize().equals(VLSize(90, 45)));
    EXPECT_EQ(childAt(0)->getScaleX(), 4);
    EXPECT_EQ(childAt(0)->getScaleY(), 6);
    // The base value holds 2 and type 1, not the 4 that the node received.
    auto* base = dynamic_cast<VLArray*>(managerOf(node)->getBaseValue(childAt(0), "scale"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(static_cast<extension::VLBValue*>(base->objectAtIndex(0))->getFloatValue(), 2);
    EXPECT_EQ(static_cast<extension::VLBValue*>(base->objectAtIndex(2))->getIntValue(), 1);

    EXPECT_TRUE(childAt(1)->getContentSize().equals(VLSize(50, 5)));
    EXPECT_TRUE(childAt(2)->getContentSize().equals(VLSize(10, 5)));
    EXPECT_TRUE(childAt(2)->getPosition().equals(VLPoint(0, 0)));
    EXPECT_NE(log.find("Unknown VLB type."), std::string::npos);
    EXPECT_EQ(static_cast<VLLabelTTF*>(childAt(3))->getFontSize(), 24);
}

TEST_F(VLBLoadedPositionTest, APositionForAnotherPlatformStillMovesTheNode)
{
    // Both properties carry the same platform value 2, yet only the tag is skipped.
    VLBNode root{"VLNode", {{0, "position", vlb::xyType(4, 5, 0), 2}, {6, "tag", vlb::sint(8), 2}}};
    VLNode* node = read(root);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->getPosition().equals(VLPoint(4, 5)));
    EXPECT_NE(node->getTag(), 8);
}

}  // namespace
}  // namespace vela::test
