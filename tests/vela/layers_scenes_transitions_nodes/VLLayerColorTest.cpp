#include "layers_scenes_transitions_nodes/VLLayerColor.h"

#include "cocoa/VLAutoreleasePool.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"

#include "GLTestContext.h"
#include "PixelProjection.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vela {

namespace {
constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Draws layers on a real GL buffer with a pixel-exact 2-D projection.
class VLLayerColorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
        test::loadPixelProjection(kWidth, kHeight, -1, 1);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VLShaderCache::purgeSharedShaderCache();
        vlGLInvalidateStateCache();
    }

    // RGB565 keeps 5 or 6 bits per channel.
    void expectPixel(int x, int y, int r, int g, int b)
    {
        test::GLTestContext::Pixel p = gl.readPixel(x, y);
        EXPECT_LE(std::abs(p.r - r), 10) << "red at " << x << "," << y;
        EXPECT_LE(std::abs(p.g - g), 10) << "green at " << x << "," << y;
        EXPECT_LE(std::abs(p.b - b), 10) << "blue at " << x << "," << y;
    }
    static void expectCorner(const vlColor4F& c, float r, float g, float b, float a)
    {
        EXPECT_NEAR(c.r, r, 1e-5f);
        EXPECT_NEAR(c.g, g, 1e-5f);
        EXPECT_NEAR(c.b, b, 1e-5f);
        EXPECT_NEAR(c.a, a, 1e-5f);
    }

    test::GLTestContext gl{kWidth, kHeight};
};
}  // namespace

TEST_F(VLLayerColorTest, FillsItsRectangleFromItsPositionWithBlending)
{
    VLLayerColor* layer = VLLayerColor::create(vlc4(255, 0, 0, 128), 40, 20);
    for (int i = 0; i < 4; ++i) {
        expectCorner(layer->getSquareColors()[i], 1, 0, 0, 128 / 255.0f);
    }
    EXPECT_EQ(layer->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
    EXPECT_EQ(layer->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(layer->getSquareVertices()[3].x, 40);
    EXPECT_EQ(layer->getSquareVertices()[3].y, 20);

    layer->setPosition(8, 4);
    layer->visit();
    // Half-transparent red over black; the corners of [8, 48) x [4, 24) and just outside.
    expectPixel(8, 4, 128, 0, 0);
    expectPixel(47, 23, 128, 0, 0);
    expectPixel(7, 4, 0, 0, 0);
    expectPixel(48, 24, 0, 0, 0);
}

TEST_F(VLLayerColorTest, ColourAndOpacityChangesReachTheCorners)
{
    VLLayerColor* layer = VLLayerColor::create(vlc4(255, 0, 0, 255), kWidth, kHeight);
    layer->setColor(vlc3(0, 255, 0));
    layer->setOpacity(255);
    layer->changeWidth(32);
    layer->visit();
    expectPixel(0, 0, 0, 255, 0);
    expectPixel(31, 31, 0, 255, 0);
    expectPixel(32, 0, 0, 0, 0);
}

TEST_F(VLLayerColorTest, GradientRunsFromTheTailOfItsVectorToItsHead)
{
    VLLayerGradient* layer = VLLayerGradient::create(vlc4(255, 0, 0, 255), vlc4(0, 0, 255, 255));
    layer->setContentSize(VLSize(kWidth, kHeight));
    layer->visit();
    // Default vector (0, -1): start colour along the top, end along the bottom.
    expectPixel(0, kHeight - 1, 251, 0, 4);
    expectPixel(kWidth - 1, kHeight - 1, 251, 0, 4);
    expectPixel(0, 0, 4, 0, 251);
    expectPixel(kWidth - 1, 0, 4, 0, 251);
}

TEST_F(VLLayerColorTest, GradientCornersForDiagonalAndZeroVectors)
{
    VLLayerGradient* layer = VLLayerGradient::create(vlc4(255, 0, 0, 255), vlc4(0, 0, 255, 128), vlp(1, 1));
    const vlColor4F* corners = layer->getSquareColors();
    // Strip order (0, 0), (w, 0), (0, h), (w, h): t = 1, 0.5, 0.5, 0.
    const float endAlpha = 128 / 255.0f;
    expectCorner(corners[0], 1, 0, 0, 1);
    expectCorner(corners[1], 0.5f, 0, 0.5f, (1 + endAlpha) / 2);
    expectCorner(corners[2], 0.5f, 0, 0.5f, (1 + endAlpha) / 2);
    expectCorner(corners[3], 0, 0, 1, endAlpha);

    // Without compression an axis-aligned gradient stops short of the pure
    // colours at the edges: t = (sqrt 2 + 1) / (2 sqrt 2) at the top.
    layer->setCompressedInterpolation(false);
    layer->setVector(vlp(0, -1));
    EXPECT_NEAR(corners[2].r, 0.8535534f, 1e-5f);
    EXPECT_NEAR(corners[0].b, 0.8535534f, 1e-5f);

    // A zero vector shows the plain layer colour at the layer's own opacity.
    layer->setVector(VLPointZero);
    for (int i = 0; i < 4; ++i) {
        expectCorner(corners[i], 1, 0, 0, 1);
    }
}

}  // namespace vela
