/*
 * Checks the shared configuration in its two stages: the engine's own entries exist from the
 * start, and gatherGPUInfo() adds the GL entries once a context is current. The tests compare
 * dictionary entries with the direct getters and with GL itself, and pin how the typed getters
 * treat a missing key or a value of another type. The GPU expectations hold for Mesa's llvmpipe
 * renderer only.
 */
#include "VLConfiguration.h"

#include "GLTestContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vela {
namespace {

class VLConfigurationTest : public ::testing::Test {
protected:
    // The configuration is shared by the whole process, so purging on both sides keeps GPU entries
    // from one test's context out of the next.
    void SetUp() override { VLConfiguration::purgeConfiguration(); }
    void TearDown() override { VLConfiguration::purgeConfiguration(); }
};

// Where an entry must exist, the default passed is the opposite of the expected value, so a
// missing key fails the check instead of passing by luck.
TEST_F(VLConfigurationTest, EngineEntriesAndDefaultsBeforeAnyGPUInformation)
{
    VLConfiguration* conf = VLConfiguration::sharedConfiguration();
    EXPECT_STREQ(conf->getCString("vela.version", ""), "Vela 2.2.6");
    EXPECT_TRUE(conf->getBool("vela.compiled_with_gl_state_cache", false));
    EXPECT_FALSE(conf->getBool("vela.compiled_with_profiler", true));
    // The director's keys are never written, so their defaults apply.
    EXPECT_EQ(conf->getNumber("vela.fps", 60), 60);
    EXPECT_STREQ(conf->getCString("vela.gl.projection", "3d"), "3d");
    EXPECT_EQ(conf->getCString("gl.vendor"), nullptr);
    EXPECT_FALSE(conf->checkForGLExtension("GL_OES_vertex_array_object"));
    EXPECT_EQ(conf->getMaxTextureSize(), 0);
}

TEST_F(VLConfigurationTest, GPUInformationOfThisMesa)
{
    // The context must exist before gatherGPUInfo(), which reads its strings and limits from GL.
    test::GLTestContext gl(4, 4);
    ASSERT_TRUE(gl.isValid());
    VLConfiguration* conf = VLConfiguration::sharedConfiguration();
    conf->gatherGPUInfo();

    EXPECT_STRNE(conf->getCString("gl.vendor", ""), "");
    EXPECT_NE(std::strstr(conf->getCString("gl.renderer", ""), "llvmpipe"), nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test; any other
    // string gives npos.
    EXPECT_EQ(std::string(conf->getCString("gl.version", "")).rfind("OpenGL ES", 0), 0u);

    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    EXPECT_GE(maxTexture, 2048);
    EXPECT_EQ(conf->getMaxTextureSize(), maxTexture);
    EXPECT_EQ(conf->getNumber("gl.max_texture_size", 0), maxTexture);
    EXPECT_GE(conf->getNumber("gl.max_texture_units", 0), 8);

    // Mesa's extensions: vertex arrays and discard exist; the mobile-only
    // ones (PVRTC, IMG BGRA8888, APPLE multisampling) are absent.
    struct Capability {
        const char* key;
        bool field;
        bool expected;
    } capabilities[] = {
        {"gl.supports_NPOT", conf->supportsNPOT(), true},
        {"gl.supports_vertex_array_object", conf->supportsShareableVAO(), true},
        {"gl.supports_discard_framebuffer", conf->supportsDiscardFramebuffer(), true},
        {"gl.supports_PVRTC", conf->supportsPVRTC(), false},
        {"gl.supports_BGRA8888", conf->supportsBGRA8888(), false},
    };
    for (const Capability& c : capabilities) {
        // The default is the negated expectation: PVRTC, expected false, is asked with true, so an
        // entry that was never stored is caught.
        EXPECT_EQ(conf->getBool(c.key, !c.expected), c.expected) << c.key;
        EXPECT_EQ(c.field, c.expected) << c.key;
    }
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(conf->getNumber("gl.max_samples_allowed", -1), 0);
    // Querying a limit GL does not know would leave GL_INVALID_ENUM pending here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "no query of an absent extension's limit";

    EXPECT_NE(conf->dumpInfo().find("llvmpipe"), std::string::npos);
}

TEST_F(VLConfigurationTest, TypedGettersGiveTheDefaultForOtherTypes)
{
    test::GLTestContext gl(4, 4);
    ASSERT_TRUE(gl.isValid());
    VLConfiguration* conf = VLConfiguration::sharedConfiguration();
    conf->gatherGPUInfo();

    EXPECT_TRUE(conf->getBool("gl.max_texture_size", true)) << "an integer is not a boolean";
    EXPECT_STREQ(conf->getCString("gl.supports_NPOT", "none"), "none");
    EXPECT_EQ(conf->getNumber("gl.supports_NPOT", -1), -1);
    // "Vela 2.2.6" does not begin with a digit, so it converts to 0; a refused type would have
    // given -1.
    EXPECT_EQ(conf->getNumber("vela.version", -1), 0) << "a string reads as a number";
    EXPECT_TRUE(conf->getBool("vela.version", false)) << "a non-empty string reads as true";

    // A purged configuration starts again without the GPU entries.
    VLConfiguration::purgeConfiguration();
    EXPECT_EQ(VLConfiguration::sharedConfiguration()->getCString("gl.renderer"), nullptr);
}

}  // namespace
}  // namespace vela
