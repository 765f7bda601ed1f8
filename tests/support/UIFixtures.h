#pragma once

// The GL fixture of the widget and nine-slice tests: the context's own
// 64 x 64 buffer (RGB565 with 8 stencil bits, as the GL view asks for) with a
// pixel-exact 2-D projection, textures built from RGBA bytes, and the caches
// the drawing touches purged after each test.

#include "GLTestContext.h"
#include "PixelProjection.h"
#include "RawTexture.h"

#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/VLImage.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vela::test {

class UIGLTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        // Made first, so that its pool is the one this tear-down drains.
        VLDirector::sharedDirector();
        vlGLInvalidateStateCache();
        loadPixelProjection(kSize, kSize, -1024, 1024);
        glViewport(0, 0, kSize, kSize);
        clear();
    }

    void TearDown() override
    {
        VLPoolManager::sharedPoolManager()->pop();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        VLTextureCache::purgeSharedTextureCache();
        VLShaderCache::purgeSharedShaderCache();
        vlGLInvalidateStateCache();
    }

    static void clear()
    {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // An image of one opaque colour, cached as the sprite frame `name`.
    static void addSolidFrame(const char* name, int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width * height; ++i) {
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
        addFrame(name, textureOf(rgba, width, height));
    }

    static void addFrame(const char* name, VLTexture2D* texture)
    {
        const VLSize size = texture->getContentSize();
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, size.width, size.height)), name);
    }

    // RGB565 keeps 5 or 6 bits per channel.
    ::testing::AssertionResult pixelIs(int x, int y, int r, int g, int b) const
    {
        const GLTestContext::Pixel p = gl.readPixel(x, y);
        if (std::abs(p.r - r) <= 10 && std::abs(p.g - g) <= 10 && std::abs(p.b - b) <= 10) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(p.r) << "," << int(p.g)
                                             << "," << int(p.b) << ", expected " << r << "," << g << "," << b;
    }

    GLTestContext gl{kSize, kSize};
};

}  // namespace vela::test
