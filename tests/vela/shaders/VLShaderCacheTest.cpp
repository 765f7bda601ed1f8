/*
 * Checks the ready-made programs of the shared shader cache, partly by asking GL about them and
 * partly by drawing one quad and reading back a pixel near the middle. Programs are fetched by
 * key, and drawQuad feeds each the same three vertex arrays, which works because attribute indices
 * are fixed. The texture and blending are not passed to it: it draws with whatever the test has
 * set. Programs live in the test's own context, so the cache is purged after every test.
 */
#include "shaders/VLShaderCache.h"

#include "GLTestContext.h"
#include "math/VLGLMatrix.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vela {
namespace {

// Draws full-buffer quads with the built-in programs on a 565 headless
// buffer and reads the result back.
class VLShaderCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
        // The matrix stacks are global and outlive a test. With both at identity, vertex positions
        // are clip coordinates as they stand.
        kmGLMatrixMode(kmGLProjectionMode);
        kmGLLoadIdentity();
        kmGLMatrixMode(kmGLModelViewMode);
        kmGLLoadIdentity();
        cache = VLShaderCache::sharedShaderCache();
    }
    void TearDown() override
    {
        // The context is a member of the fixture and is destroyed after TearDown, so it still
        // exists while the programs are deleted.
        VLShaderCache::purgeSharedShaderCache();
        vlGLInvalidateStateCache();
    }

    // A 1x1 texture of one RGBA texel.
    static GLuint texel(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        const uint8_t rgba[4] = {r, g, b, a};
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // The texture stays bound on unit 0, which is how the next drawQuad finds it.
        vlGLBindTexture2D(texture);
        // GL's default minifying filter wants mipmaps. With only level 0 loaded the texture would
        // be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return texture;
    }

    // The whole buffer in clip space, every vertex with the same colour.
    static void drawQuad(VLGLProgram* program, const uint8_t color[4])
    {
        // Strip order: bottom left, bottom right, top left, top right, which gives two triangles
        // covering the buffer.
        const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        uint8_t colors[16];
        for (int i = 0; i < 16; ++i) {
            // Repeats the four channels for each of the four vertices: bytes 0 to 3 are the first
            // vertex, 4 to 7 the second.
            colors[i] = color[i % 4];
        }
        program->use();
        program->setUniformsForBuiltins();
        // All three arrays are enabled for every program; one that a program does not declare is
        // ignored. The pointers refer to local arrays, which is fine because glDrawArrays has read
        // them by the time it returns.
        vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
        glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
        // GL_TRUE normalizes the bytes, so 255 reaches the shader as 1.0 and 128 as about 0.502.
        glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
        glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    void clear(float r, float g, float b)
    {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    test::GLTestContext gl{8, 8};
    VLShaderCache* cache = nullptr;
};

TEST_F(VLShaderCacheTest, EveryBuiltinLinksWithTheFixedAttributeIndices)
{
    const char* keys[] = {
        kVLShader_PositionTextureColor, kVLShader_PositionTextureColorAlphaTest, kVLShader_PositionColor,
        kVLShader_PositionTexture,      kVLShader_PositionTexture_uColor,        kVLShader_PositionTextureA8Color,
        kVLShader_Position_uColor,      kVLShader_PositionLengthTexureColor,     kVLShader_ControlSwitch,
        kVLShader_PositionTextureGray,
    };
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        VLGLProgram* program = cache->programForKey(key);
        ASSERT_NE(program, nullptr);
        GLint linked = GL_FALSE;
        glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_position"), 0);
        // Once linked, a program no longer needs its shaders, and the wrapper reports both as 0.
        EXPECT_EQ(program->getVertShader(), 0u);
        EXPECT_EQ(program->getFragShader(), 0u);
        EXPECT_FALSE(program->isUsingTime());
    }
    // The colour and texture coordinate indices are checked on programs that declare them; GL
    // answers -1 for an attribute a program lacks. The length program spells its attribute
    // a_texcoord, and it must still land on index 2.
    EXPECT_EQ(glGetAttribLocation(cache->programForKey(kVLShader_PositionTextureColor)->getProgram(), "a_color"), 1);
    EXPECT_EQ(glGetAttribLocation(cache->programForKey(kVLShader_PositionTexture)->getProgram(), "a_texCoord"), 2);
    EXPECT_EQ(
        glGetAttribLocation(cache->programForKey(kVLShader_PositionLengthTexureColor)->getProgram(), "a_texcoord"), 2);
    EXPECT_EQ(cache->programForKey("NoSuchProgram"), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VLShaderCacheTest, PurgedCacheBuildsNewPrograms)
{
    VLGLProgram* old = cache->programForKey(kVLShader_PositionColor);
    // Besides keeping the old program alive through the purge, this keeps its address and GL name
    // taken, so the new program cannot get the same ones and the comparisons below mean something.
    old->retain();
    VLShaderCache::purgeSharedShaderCache();
    VLShaderCache* fresh = VLShaderCache::sharedShaderCache();
    VLGLProgram* rebuilt = fresh->programForKey(kVLShader_PositionColor);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, old);
    EXPECT_NE(rebuilt->getProgram(), old->getProgram());
    // A program a node still holds outlives the cache.
    EXPECT_TRUE(glIsProgram(old->getProgram()));
    old->release();
}

TEST_F(VLShaderCacheTest, ProgramBuiltOnItsFirstAskLeavesTheProgramInUse)
{
    VLGLProgram* inUse = cache->programForKey(kVLShader_PositionColor);
    inUse->use();
    // The first ask may compile and link, the second must return the same object. Neither may
    // change the current program.
    VLGLProgram* grey = cache->programForKey(kVLShader_PositionTextureGray);
    ASSERT_NE(grey, nullptr);
    EXPECT_NE(grey->getProgram(), inUse->getProgram());
    EXPECT_EQ(cache->programForKey(kVLShader_PositionTextureGray), grey);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), inUse->getProgram());
    // GL and the state cache must agree. If they differed, a later use of a program could be
    // skipped although GL had another one current.
    EXPECT_EQ(vlGLCurrentProgram(), inUse->getProgram());
}

TEST_F(VLShaderCacheTest, ColourProgramDrawsTheVertexColour)
{
    clear(0, 0, 0);
    const uint8_t red[4] = {255, 0, 0, 255};
    drawQuad(cache->programForKey(kVLShader_PositionColor), red);
    test::GLTestContext::Pixel p = gl.readPixel(4, 4);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

TEST_F(VLShaderCacheTest, GreyProgramIgnoresTintAndOpacity)
{
    // Texel (200, 100, 50) at half alpha, drawn red and half-transparent,
    // blended over black: only the texture's grey and alpha may show.
    clear(0, 0, 0);
    GLuint texture = texel(200, 100, 50, 128);
    vlGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const uint8_t halfRed[4] = {255, 0, 0, 128};
    drawQuad(cache->programForKey(kVLShader_PositionTextureGray), halfRed);
    test::GLTestContext::Pixel p = gl.readPixel(4, 4);
    // grey = 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2, times 128/255.
    const int expected = 62;
    // A 5-bit channel moves in steps of about 8, hence the tolerance. The alternatives lie well
    // outside it: the red tint would leave green and blue at 0, and the vertex alpha would halve
    // the result to about 31.
    EXPECT_NEAR(p.r, expected, 8);
    EXPECT_NEAR(p.g, expected, 8);
    EXPECT_NEAR(p.b, expected, 8);
    vlGLDeleteTexture(texture);
}

TEST_F(VLShaderCacheTest, AlphaTestDiscardsTexelsAtTheThreshold)
{
    VLGLProgram* program = cache->programForKey(kVLShader_PositionTextureColorAlphaTest);
    GLint threshold = glGetUniformLocation(program->getProgram(), "VL_alpha_value");
    ASSERT_NE(threshold, -1);
    GLuint texture = texel(255, 0, 0, 128);
    const uint8_t white[4] = {255, 255, 255, 255};

    clear(0, 1, 0);
    program->use();
    // The threshold is stored in the program, so it holds through the use() inside drawQuad. White
    // vertices leave the texel's alpha at 128/255, exactly the threshold, and the green of the
    // clear must remain.
    program->setUniformLocationWith1f(threshold, 128 / 255.0f);
    drawQuad(program, white);
    EXPECT_EQ(gl.readPixel(4, 4).g, 255) << "alpha equal to the threshold is discarded";

    // Now 128/255 (0.502) is above 127/255 (0.498), so the red texel is drawn over the green.
    program->setUniformLocationWith1f(threshold, 127 / 255.0f);
    drawQuad(program, white);
    EXPECT_EQ(gl.readPixel(4, 4).r, 255);
    EXPECT_EQ(gl.readPixel(4, 4).g, 0);
    vlGLDeleteTexture(texture);
}

}  // namespace
}  // namespace vela
