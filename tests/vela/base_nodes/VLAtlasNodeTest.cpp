#include "base_nodes/VLAtlasNode.h"

#include "platform/VLImage.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include "TextureDrawTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {
namespace {

class VLAtlasNodeTest : public test::TextureDrawTest {
protected:
    // A white texture of w x h pixels, premultiplied or not.
    static VLTexture2D* texture(unsigned w, unsigned h, bool premultiplied)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
        VLImage* image = new VLImage();
        image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), VLImage::kFmtRawData, w, h);
        VLTexture2D* made = new VLTexture2D();
        made->initWithImage(image);
        image->release();
        // Raw images are straight alpha; the premultiplied case stands for decoded files.
        if (premultiplied != made->hasPremultipliedAlpha()) {
            made->release();
            return nullptr;
        }
        made->autorelease();
        return made;
    }

    static VLAtlasNode* node(VLTexture2D* tiles, unsigned tile, unsigned items)
    {
        VLAtlasNode* made = new VLAtlasNode();
        EXPECT_TRUE(made->initWithTexture(tiles, tile, tile, items));
        made->autorelease();
        return made;
    }

    // One white quad over the left 8 x 8 pixels, the only one drawn.
    static void fillOneQuad(VLAtlasNode* atlas)
    {
        vlV3F_C4B_T2F_Quad q;
        const vlColor4B white = {255, 255, 255, 255};
        q.tl = {{0, 8, 0}, white, {0, 0}};
        q.bl = {{0, 0, 0}, white, {0, 1}};
        q.tr = {{8, 8, 0}, white, {1, 0}};
        q.br = {{8, 0, 0}, white, {1, 1}};
        atlas->getTextureAtlas()->updateQuad(&q, 0);
        atlas->setQuadsToDraw(1);
    }
};

TEST_F(VLAtlasNodeTest, CutsTheTextureIntoCellsAndRefusesBadInput)
{
    VLTexture2D* tiles = texture(256, 128, false);
    ASSERT_NE(tiles, nullptr);
    VLAtlasNode* atlas = node(tiles, 16, 4);
    EXPECT_EQ(atlas->getItemsPerRow(), 16u);
    EXPECT_EQ(atlas->getItemsPerColumn(), 8u);
    EXPECT_EQ(atlas->getQuadsToDraw(), 4u);
    EXPECT_EQ(atlas->getTextureAtlas()->getCapacity(), 4u);
    EXPECT_EQ(atlas->getTexture(), tiles);
    // Straight alpha blends by its alpha and does not premultiply colour.
    EXPECT_EQ(atlas->getBlendFunc().src, static_cast<uint32_t>(GL_SRC_ALPHA));
    EXPECT_FALSE(atlas->isOpacityModifyRGB());

    VLAtlasNode* refused = new VLAtlasNode();
    EXPECT_FALSE(refused->initWithTexture(nullptr, 16, 16, 1));
    EXPECT_FALSE(refused->initWithTexture(tiles, 0, 16, 1));
    EXPECT_FALSE(refused->initWithTexture(tiles, 16, 16, VLTextureAtlas::kMaxQuads + 1));
    refused->release();
    EXPECT_EQ(VLAtlasNode::create("missing.png", 16, 16, 1), nullptr);
}

TEST_F(VLAtlasNodeTest, OpacityModifiesTheDrawnColourButNotTheOneReported)
{
    VLAtlasNode* atlas = node(texture(16, 16, false), 16, 1);
    atlas->setOpacityModifyRGB(true);
    atlas->setOpacity(128);
    EXPECT_EQ(atlas->getDisplayedColor().r, 128);
    EXPECT_EQ(atlas->getColor().r, 255);
    atlas->setColor(vlc3(200, 100, 0));
    EXPECT_EQ(atlas->getDisplayedColor().r, 100);
    EXPECT_EQ(atlas->getColor().g, 100);

    atlas->setOpacityModifyRGB(false);
    EXPECT_EQ(atlas->getDisplayedColor().r, 200);
    EXPECT_EQ(atlas->getColor().r, 200);
}

TEST_F(VLAtlasNodeTest, DrawsItsQuadsTintedByColourAndOpacity)
{
    VLAtlasNode* atlas = node(texture(16, 16, false), 16, 2);
    fillOneQuad(atlas);
    atlas->setColor(vlc3(255, 0, 128));
    atlas->draw();
    const test::GLTestContext::Pixel p = pixel(4, 4);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 128, 1);
    EXPECT_EQ(pixel(12, 4).a, 0) << "outside the quad";

    // Half opacity over the transparent background, straight-alpha blending.
    glClear(GL_COLOR_BUFFER_BIT);
    atlas->setOpacity(128);
    atlas->draw();
    EXPECT_NEAR(pixel(4, 4).r, 128, 2);
}

// A greyed node (a price label of goods out of reach) draws with the grey
// program, which has no tint, and its tint again once given its own program
// back: neither draw sets a uniform at a location of the other program.
TEST_F(VLAtlasNodeTest, DrawsWithAnotherProgramWithoutAGLErrorAndTintsAgainOnItsOwn)
{
    VLAtlasNode* atlas = node(texture(16, 16, false), 16, 1);
    fillOneQuad(atlas);
    atlas->setColor(vlc3(255, 0, 0));
    VLShaderCache* programs = VLShaderCache::sharedShaderCache();
    atlas->setShaderProgram(programs->programForKey(kVLShader_PositionTextureGray));
    testing::internal::CaptureStdout();
    atlas->draw();
    const GLenum pending = glGetError();
    std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pending, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(logged.find("OpenGL error"), std::string::npos) << logged;
    const test::GLTestContext::Pixel grey = pixel(4, 4);
    EXPECT_EQ(grey.g, 255) << "white texture, untinted";

    glClear(GL_COLOR_BUFFER_BIT);
    atlas->setShaderProgram(programs->programForKey(kVLShader_PositionTexture_uColor));
    testing::internal::CaptureStdout();
    atlas->draw();
    logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged.find("OpenGL error"), std::string::npos) << logged;
    EXPECT_EQ(pixel(4, 4).r, 255);
    EXPECT_EQ(pixel(4, 4).g, 0) << "tinted red again";
}

}  // namespace
}  // namespace vela
