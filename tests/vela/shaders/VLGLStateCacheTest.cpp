#include "shaders/VLGLStateCache.h"

#include "GLTestContext.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

// Each test changes GL behind the cache's back and then asks the cache for
// the value it believes is set: an unchanged GL state proves the call was
// skipped, a restored one that it reached GL.
class VLGLStateCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
    }

    static GLint integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    static GLint boundTexture(GLuint unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        return integer(GL_TEXTURE_BINDING_2D);
    }

    static bool attribEnabled(GLuint index)
    {
        GLint enabled = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }

    // A program that links, made with plain GL so this test needs no more
    // than the state cache.
    static GLuint linkedProgram()
    {
        GLuint vs = glCreateShader(GL_VERTEX_SHADER);
        const char* vsSource = "attribute vec4 p; void main() { gl_Position = p; }";
        glShaderSource(vs, 1, &vsSource, nullptr);
        glCompileShader(vs);
        GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
        const char* fsSource = "void main() { gl_FragColor = vec4(1.0); }";
        glShaderSource(fs, 1, &fsSource, nullptr);
        glCompileShader(fs);
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        return program;
    }

    test::GLTestContext gl{8, 8};
};

TEST_F(VLGLStateCacheTest, UseProgramSkipsTheCurrentOneUntilDeletedOrInvalidated)
{
    GLuint a = linkedProgram();
    GLuint b = linkedProgram();

    vlGLUseProgram(a);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(a));
    glUseProgram(b);
    vlGLUseProgram(a);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(b)) << "second use of a must be skipped";

    // Deleting the current program forgets it, so even a program that gets
    // the same GL name afterwards reaches GL.
    vlGLUseProgram(b);
    vlGLDeleteProgram(b);
    glUseProgram(0);
    GLuint c = linkedProgram();
    vlGLUseProgram(c);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(c));

    glUseProgram(0);
    vlGLInvalidateStateCache();
    vlGLUseProgram(c);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(c));

    glUseProgram(0);
    glDeleteProgram(a);
    glDeleteProgram(c);
}

TEST_F(VLGLStateCacheTest, BlendFuncOneZeroDisablesBlendingWithoutSettingFactors)
{
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_BLEND);
    vlGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_DST_COLOR) << "no glBlendFunc for (ONE, ZERO)";

    vlGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

    glDisable(GL_BLEND);
    vlGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the same pair again must be skipped";
}

TEST_F(VLGLStateCacheTest, BindTextureRemembersEachUnitAndLeavesItActive)
{
    GLuint textures[2];
    glGenTextures(2, textures);

    vlGLBindTexture2DN(3, textures[0]);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    vlGLBindTexture2D(textures[1]);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(boundTexture(3), static_cast<GLint>(textures[0]));
    EXPECT_EQ(boundTexture(0), static_cast<GLint>(textures[1]));

    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, 0);
    vlGLBindTexture2DN(3, textures[0]);
    EXPECT_EQ(boundTexture(3), 0) << "unit 3 already holds it as far as the cache knows";

    glDeleteTextures(2, textures);
}

TEST_F(VLGLStateCacheTest, DeletedTextureIsForgottenOnEveryUnit)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    vlGLBindTexture2DN(0, texture);
    vlGLBindTexture2DN(5, texture);

    vlGLDeleteTexture(texture);
    EXPECT_EQ(boundTexture(5), 0);

    // A texture made later may get the same name; binding it must reach GL
    // on unit 5 as well as on unit 0.
    vlGLBindTexture2DN(5, texture);
    vlGLBindTexture2DN(0, texture);
    EXPECT_EQ(boundTexture(5), static_cast<GLint>(texture));
    EXPECT_EQ(boundTexture(0), static_cast<GLint>(texture));

    glDeleteTextures(1, &texture);
}

TEST_F(VLGLStateCacheTest, EnableVertexAttribsUnbindsTheVertexArrayAndChangesOnlyWhatDiffers)
{
    GLuint vao = 0;
    glGenVertexArraysOES(1, &vao);
    ASSERT_NE(vao, 0u) << "Mesa provides vertex array objects";
    vlGLBindVAO(vao);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), static_cast<GLint>(vao));

    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    EXPECT_TRUE(attribEnabled(0) && attribEnabled(1) && attribEnabled(2));

    glDisableVertexAttribArray(1);
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    EXPECT_FALSE(attribEnabled(1)) << "already enabled as far as the cache knows";

    vlGLEnableVertexAttribs(kVLVertexAttribFlag_Position);
    EXPECT_TRUE(attribEnabled(0));
    EXPECT_FALSE(attribEnabled(2));

    // After invalidation nothing is known: a vertex array bound behind the
    // cache's back is unbound (arrays set next would be written into it) and
    // every array is set as asked, so position is disabled.
    glBindVertexArrayOES(vao);
    vlGLInvalidateStateCache();
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_None);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    EXPECT_FALSE(attribEnabled(0));

    glDeleteVertexArraysOES(1, &vao);
}

}  // namespace
}  // namespace vela
