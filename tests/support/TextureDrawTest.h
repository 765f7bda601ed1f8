#pragma once

#include "GLTestContext.h"
#include "PixelProjection.h"

#include "VLConfiguration.h"
#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

namespace vela::test {

// Draws into an RGBA8888 framebuffer object (the context's own buffer is
// RGB565, too coarse to check texel values) with a pixel-exact 2-D
// projection, and reads pixels back; (0, 0) is the bottom-left corner.
// Tear-down drains the frame's pool and purges the caches that hold GL
// objects, so every test starts from a fresh GL state.
class TextureDrawTest : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        // The director pushes its own autorelease pool when it is made: make it
        // first, so that what a test autoreleases drains in this tear-down.
        VLDirector::sharedDirector();
        vlGLInvalidateStateCache();
        VLConfiguration::sharedConfiguration()->gatherGPUInfo();
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        loadPixelProjection(kSize, kSize, -1, 1);
    }

    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VLTextureCache::purgeSharedTextureCache();
        VLShaderCache::purgeSharedShaderCache();
        VLConfiguration::purgeConfiguration();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        vlGLInvalidateStateCache();
    }

    GLTestContext::Pixel pixel(int x, int y) const
    {
        GLTestContext::Pixel p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }

    GLTestContext gl{kSize, kSize};
    GLuint colour = 0;
    GLuint framebuffer = 0;
};

}  // namespace vela::test
