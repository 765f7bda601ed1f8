#pragma once

#include "FakeView.h"
#include "GLTestContext.h"
#include "TestPaths.h"

#include "VLDirector.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "shaders/VLGLStateCache.h"
#include "textures/VLTexture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        director = VLDirector::sharedDirector();
        director->setOpenGLView(new FakeView(kSize, kSize));
        director->setProjection(kVLDirectorProjection2D);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override
    {
        if (VLDirector* current = VLDirector::existingDirector()) {
            current->end();
            current->mainLoop();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depthStencil);
        glDeleteTextures(1, &colour);
        vlGLInvalidateStateCache();
    }

    GLTestContext::Pixel pixel(int x, int y) const
    {
        GLTestContext::Pixel p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }

    // The bound framebuffer's pixels, RGBA rows bottom row first.
    std::vector<uint8_t> pixels() const
    {
        std::vector<uint8_t> out(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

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
    // (tests/<golden>, top row first) within 2 per channel. With
    // VELA_UPDATE_GOLDEN set the picture is written instead, to be looked at
    // before it is committed.
    void expectGolden(const std::string& golden) const;

    GLTestContext gl{kSize, kSize};
    GLuint colour = 0;
    GLuint framebuffer = 0;
    GLuint depthStencil = 0;
    VLDirector* director = nullptr;
};

inline void WindowDrawTest::expectGolden(const std::string& golden) const
{
    const std::vector<uint8_t> read = pixels();
    // Top row first, as images store it.
    std::vector<uint8_t> picture(read.size());
    const size_t row = kSize * 4;
    for (int y = 0; y < kSize; ++y) {
        std::copy_n(&read[(kSize - 1 - y) * row], row, &picture[y * row]);
    }
    const std::string path = sourceDir() + "/tests/" + golden;
    if (std::getenv("VELA_UPDATE_GOLDEN")) {
        VLImage image;
        ASSERT_TRUE(image.initWithImageData(picture.data(), static_cast<int>(picture.size()), VLImage::kFmtRawData,
                                            kSize, kSize));
        ASSERT_TRUE(image.saveToFile(path.c_str(), true));
        return;
    }
    VLImage expected;
    ASSERT_TRUE(expected.initWithImageFileThreadSafe(path.c_str())) << path;
    ASSERT_EQ(expected.getWidth(), kSize);
    ASSERT_EQ(expected.getHeight(), kSize);
    const uint8_t* want = expected.getData();
    int differing = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (i % 4 != 3 && std::abs(int(picture[i]) - int(want[i])) > 2) {
            if (++differing <= 5) {
                ADD_FAILURE() << golden << ": pixel (" << (i / 4) % kSize << ", " << (i / 4) / kSize
                              << " from the top) channel " << i % 4 << " is " << int(picture[i]) << ", not "
                              << int(want[i]);
            }
        }
    }
    EXPECT_EQ(differing, 0) << golden;
}

}  // namespace vela::test
