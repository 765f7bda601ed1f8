/*
 * Exercises the shader program wrapper on a live GL context: uniform values are remembered per
 * location so that repeats are not sent, the built-in random uniform is filled without touching
 * rand(), and a failed link is reported on stdout. Where GL's own state matters, tests read it
 * back instead of relying on the wrapper. Each test has its own context, so the state cache is
 * invalidated before and after, as a program name from one context means nothing in the next.
 */
#include "shaders/VLGLProgram.h"

#include "GLTestContext.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "shaders/VLShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vela {
namespace {

class VLGLProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
    }
    void TearDown() override { vlGLInvalidateStateCache(); }

    // The drawing-primitive program: a vec4 "u_color" and a float "u_pointSize".
    VLGLProgram* uniformProgram()
    {
        VLGLProgram* program = new VLGLProgram();
        program->initWithVertexShaderByteArray(vlPosition_uColor_vert, vlPosition_uColor_frag);
        // Attribute indices take effect at link time and uniform locations exist only after it, so
        // the order is attributes, link, uniforms.
        program->addAttribute(kVLAttributeNamePosition, kVLVertexAttrib_Position);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(program->link());
        program->updateUniforms();
        return program;
    }

    // Reads into room for 16 floats, as many as a mat4 holds, since GL writes the uniform's full
    // size whatever n is. The result is then cut to n values.
    static std::vector<float> uniformValue(GLuint program, GLint location, int n)
    {
        std::vector<float> values(16, 0);
        glGetUniformfv(program, location, values.data());
        values.resize(n);
        return values;
    }

    test::GLTestContext gl{4, 4};
};

TEST_F(VLGLProgramTest, SameUniformValueIsNotSentAgain)
{
    VLGLProgram* program = uniformProgram();
    GLint color = glGetUniformLocation(program->getProgram(), "u_color");
    ASSERT_NE(color, -1);

    program->setUniformLocationWith4f(color, 1, 0, 0, 1);
    EXPECT_EQ(uniformValue(program->getProgram(), color, 4), (std::vector<float>{1, 0, 0, 1}));
    // Changed behind the cache's back: the same value again must not reach
    // GL, a different one must.
    glUniform4f(color, 0, 1, 0, 1);
    program->setUniformLocationWith4f(color, 1, 0, 0, 1);
    EXPECT_EQ(uniformValue(program->getProgram(), color, 4), (std::vector<float>{0, 1, 0, 1}));
    const GLfloat blue[4] = {0, 0, 1, 1};
    // The remembered value is still red, so blue counts as a change and replaces the green that
    // was set directly.
    program->setUniformLocationWith4fv(color, blue, 1);
    EXPECT_EQ(uniformValue(program->getProgram(), color, 4), (std::vector<float>{0, 0, 1, 1}));
    program->release();
}

TEST_F(VLGLProgramTest, UniformCacheKeepsEachValuesSize)
{
    // No shaders are loaded here. updateUniformLocation is asked directly, and its result tells
    // whether a value is new and would have to be sent.
    VLGLProgram* program = new VLGLProgram();
    const float small[1] = {2};
    float large[16];
    for (int i = 0; i < 16; ++i) {
        large[i] = static_cast<float>(i);
    }
    // A location of -1 is never sent and never cached.
    EXPECT_FALSE(program->updateUniformLocation(-1, small, sizeof(small)));
    EXPECT_FALSE(program->updateUniformLocation(-1, small, sizeof(small)));

    EXPECT_TRUE(program->updateUniformLocation(3, small, sizeof(small)));
    EXPECT_FALSE(program->updateUniformLocation(3, small, sizeof(small)));
    // A larger value on the same location gets room for all of it.
    EXPECT_TRUE(program->updateUniformLocation(3, large, sizeof(large)));
    EXPECT_FALSE(program->updateUniformLocation(3, large, sizeof(large)));
    // Only the last of the 16 floats changes, from 15 to 99, so a comparison that stopped early
    // would miss it.
    large[15] = 99;
    EXPECT_TRUE(program->updateUniformLocation(3, large, sizeof(large)));
    // Back to the small size: the first float matches, but it is a new value.
    large[0] = 2;
    EXPECT_TRUE(program->updateUniformLocation(3, small, sizeof(small)));
    EXPECT_FALSE(program->updateUniformLocation(3, small, sizeof(small)));
    program->release();
}

TEST_F(VLGLProgramTest, RandomUniformLeavesTheRandSequenceAlone)
{
    // Neither source declares VL_Random01, so the program has to supply the declaration for this
    // to compile. The value flows into gl_FragColor, which keeps the linker from dropping the
    // uniform and its location from being -1.
    static const char* const vert =
        "attribute vec4 a_position;\n"
        "varying vec4 v_random;\n"
        "void main() { v_random = VL_Random01; gl_Position = a_position; }\n";
    static const char* const frag =
        "varying vec4 v_random;\n"
        "void main() { gl_FragColor = v_random; }\n";
    VLGLProgram* program = new VLGLProgram();
    ASSERT_TRUE(program->initWithVertexShaderByteArray(vert, frag));
    program->addAttribute(kVLAttributeNamePosition, kVLVertexAttrib_Position);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    const GLint location = glGetUniformLocation(program->getProgram(), kVLUniformRandom01_s);
    ASSERT_NE(location, -1);

    // The first number after seeding with 11 is noted and the seed set again. If filling the
    // uniform drew from rand(), the next call would return a later number of the sequence.
    std::srand(11);
    const int expected = std::rand();
    std::srand(11);
    // GL writes uniforms to the program in use, so this must come before the built-ins are set.
    program->use();
    program->setUniformsForBuiltins();
    EXPECT_EQ(std::rand(), expected);
    for (float value : uniformValue(program->getProgram(), location, 4)) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
    program->release();
}

TEST_F(VLGLProgramTest, LinkFailureIsReportedWithGLsLog)
{
    // Each shader compiles; the varying's types disagree, so linking fails.
    VLGLProgram* program = new VLGLProgram();
    ASSERT_TRUE(
        program->initWithVertexShaderByteArray("attribute vec4 a_position; varying vec3 v_value;\n"
                                               "void main() { v_value = a_position.xyz; gl_Position = a_position; }\n",
                                               "varying vec4 v_value;\nvoid main() { gl_FragColor = v_value; }\n"));
    // Capture starts only now, so the log holds what link() prints and nothing from compiling.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(program->link());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("does not link"), std::string::npos) << log;
    EXPECT_NE(log.find("v_value"), std::string::npos) << "GL's log names the varying: " << log;
    // A failed link must also let go of both shaders, leaving their names at 0.
    EXPECT_EQ(program->getVertShader(), 0u);
    EXPECT_EQ(program->getFragShader(), 0u);
    program->release();
}

}  // namespace
}  // namespace vela
