#include "textures/VLQuadBatch.h"

#include "VLDirector.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTexture2D.h"

#include "GLTestContext.h"
#include "PixelProjection.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

// The batch in contexts of two sizes, one after the other and the first
// again, as consecutive cases take them: the test contexts share no
// objects, so each must draw with buffers made in it.
TEST(VLQuadBatchTest, EachContextDrawsWithBuffersOfItsOwn)
{
    VLDirector::sharedDirector();
    for (int size : {40, 56, 40}) {
        SCOPED_TRACE(size);
        test::GLTestContext gl{size, size};
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
        test::loadPixelProjection(static_cast<float>(size), static_cast<float>(size), -1, 1);
        glViewport(0, 0, size, size);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        const uint8_t whitePixel[4] = {255, 255, 255, 255};
        auto* white = new VLTexture2D();
        white->initWithData(whitePixel, kVLTexture2DPixelFormat_RGBA8888, 1, 1, VLSize(1, 1));
        VLGLProgram* program = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor);
        program->use();
        vlGLBlendFunc(GL_ONE, GL_ZERO);
        const vlColor4B red{255, 0, 0, 255};
        const auto edge = static_cast<float>(size);
        vlV3F_C4B_T2F_Quad quad;
        quad.tl = {{0, edge, 0}, red, {0, 0}};
        quad.bl = {{0, 0, 0}, red, {0, 1}};
        quad.tr = {{edge, edge, 0}, red, {1, 0}};
        quad.br = {{edge, 0, 0}, red, {1, 1}};
        VLQuadBatch::shared()->draw(white, program, &quad, 1);
        vlGLFlushQuadBatch();
        const test::GLTestContext::Pixel middle = gl.readPixel(size / 2, size / 2);
        EXPECT_EQ(middle.r, 255);
        EXPECT_EQ(middle.g, 0);

        white->release();
        VLShaderCache::purgeSharedShaderCache();
    }
    vlGLInvalidateStateCache();
}

}  // namespace
}  // namespace vela
