/*
 * Checks how opacity and colour pass down a chain of three nodes. Each node keeps the value it was
 * given and a displayed value, which is its own multiplied by the parent's displayed one if the
 * parent cascades. The cascade flags are off at first, so the tests switch them on before setting
 * the values that should travel down.
 */
#include "base_nodes/VLNodeRGBA.h"

#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <gtest/gtest.h>

namespace vela {

namespace {
class VLNodeRGBATest : public testing::Test {
protected:
    void SetUp() override
    {
        parent->addChild(child);
        child->addChild(grandchild);
    }
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    VLNodeRGBA* parent = VLNodeRGBA::create();
    VLNodeRGBA* child = VLNodeRGBA::create();
    // Any implementer of the protocol takes part, not only VLNodeRGBA.
    VLLayerRGBA* grandchild = VLLayerRGBA::create();
};

bool sameColor(const vlColor3B& a, const vlColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
}  // namespace

TEST_F(VLNodeRGBATest, StartsOpaqueWhiteWithoutCascading)
{
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_TRUE(sameColor(child->getDisplayedColor(), vlWHITE));
    EXPECT_FALSE(child->isCascadeOpacityEnabled());
    EXPECT_FALSE(child->isCascadeColorEnabled());
    EXPECT_FALSE(child->isOpacityModifyRGB());
}

TEST_F(VLNodeRGBATest, OpacityCascadesOnlyFromCascadingNodes)
{
    child->setOpacity(128);
    parent->setOpacity(128);  // parent does not cascade: child keeps its own value
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    grandchild->setCascadeOpacityEnabled(true);
    // The same value as before, but now it travels down, since parent and child both cascade.
    parent->setOpacity(128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);       // 128 x 128 / 255 = 64.25
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);  // 255 x 64 / 255
    EXPECT_EQ(child->getOpacity(), 128);

    // A child's own change picks up its cascading parent's displayed value.
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST_F(VLNodeRGBATest, ColourCascadeMultipliesChannelsAndTruncates)
{
    child->setCascadeColorEnabled(true);
    child->setColor(vlc3(200, 100, 3));  // parent does not cascade: white stands in
    EXPECT_TRUE(sameColor(child->getDisplayedColor(), vlc3(200, 100, 3)));

    parent->setCascadeColorEnabled(true);
    grandchild->setCascadeColorEnabled(true);
    parent->setColor(vlc3(128, 255, 100));
    // Each channel is cut off, not rounded: blue is 3 x 100 / 255 = 1.18, which gives 1.
    EXPECT_TRUE(sameColor(child->getDisplayedColor(), vlc3(100, 100, 1)));  // 200 x 128 / 255 = 100.39
    EXPECT_TRUE(sameColor(grandchild->getDisplayedColor(), vlc3(100, 100, 1)));
    // The cascade changes only the displayed colour, so the original is still there for the next
    // calculation.
    EXPECT_TRUE(sameColor(child->getColor(), vlc3(200, 100, 3)));
}

}  // namespace vela
