#pragma once

#include "FakeView.h"
#include "GLTestContext.h"
#include "Goldens.h"
#include "OffscreenFramebuffer.h"

#include "VLDirector.h"
#include "platform/VLGL.h"
#include "shaders/VLGLStateCache.h"
#include "textures/VLTexture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vela::test {

// A director with a kSize x kSize window (points are pixels) and the 2-D
// projection, drawing into an RGBA8888 framebuffer object with an 8-bit
// stencil, cleared to opaque black (the context's own buffer is RGB565, too coarse to check
// values). Nodes are visited directly; (0, 0) is the bottom-left pixel.
// Tear-down ends the director while its context is current, which purges
// every cache that holds GL objects.
class WindowDrawTest : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
        target = std::make_unique<OffscreenFramebuffer>(kSize, kSize);
        ASSERT_TRUE(target->isComplete());
        framebuffer = target->id();
        director = VLDirector::sharedDirector();
        director->setOpenGLView(new FakeView(kSize, kSize));
        director->setProjection(kVLDirectorProjection2D);
    }

    void TearDown() override
    {
        if (VLDirector* current = VLDirector::existingDirector()) {
            current->end();
            current->mainLoop();
        }
        target.reset();
        vlGLInvalidateStateCache();
    }

    GLTestContext::Pixel pixel(int x, int y) const
    {
        GLTestContext::Pixel p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }

    // The bound framebuffer's pixels, RGBA rows bottom row first.
    std::vector<uint8_t> pixels() const { return target->pixels(); }

    // An opaque side x side texture in four quadrants, nearest filtered:
    // red bottom left, green bottom right, blue top left, white top right.
    // Autoreleased.
    static VLTexture2D* quadrantTexture(int side)
    {
        // Rows as images store them, top first.
        static const uint8_t colours[2][2][3] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
        std::vector<uint8_t> data(side * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const uint8_t* c = colours[y < side / 2][x >= side / 2];
                uint8_t* p = &data[(y * side + x) * 4];
                std::copy_n(c, 3, p);
                p[3] = 255;
            }
        }
        auto* texture = new VLTexture2D();
        texture->initWithData(data.data(), kVLTexture2DPixelFormat_RGBA8888, side, side, VLSize(side, side));
        texture->setAliasTexParameters();
        texture->autorelease();
        return texture;
    }

    // An opaque white side x side texture, nearest filtered. Autoreleased.
    static VLTexture2D* whiteTexture(int side)
    {
        std::vector<uint8_t> data(side * side * 4, 255);
        auto* texture = new VLTexture2D();
        texture->initWithData(data.data(), kVLTexture2DPixelFormat_RGBA8888, side, side, VLSize(side, side));
        texture->setAliasTexParameters();
        texture->autorelease();
        return texture;
    }

    // Compares the bound framebuffer's colour with a reviewed RGB picture
    // (tests/<golden>, top row first) within 2 per channel, or writes it
    // when the case updates its goldens (updatesGolden).
    void expectGolden(const std::string& golden) const { expectGoldenPicture(pixels(), kSize, kSize, golden); }

    GLTestContext gl{kSize, kSize};
    std::unique_ptr<OffscreenFramebuffer> target;
    GLuint framebuffer = 0;  // the target's
    VLDirector* director = nullptr;
};

}  // namespace vela::test
