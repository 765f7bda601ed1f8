#pragma once

#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "math/VLGLMatrix.h"
#include "platform/VLImage.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include "GLTestContext.h"
#include "ImageEncoders.h"
#include "RawTexture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vela::test {

// A real GL buffer of 64 x 64 pixels with a pixel-exact 2-D projection, and
// every cache the sprite classes touch emptied after each test.
class SpriteGLTest : public testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vlGLInvalidateStateCache();
        kmGLMatrixMode(kmGLProjectionMode);
        kmGLLoadIdentity();
        kmMat4 ortho;
        kmMat4OrthographicProjection(&ortho, 0, kSize, 0, kSize, -1024, 1024);
        kmGLMultMatrix(&ortho);
        kmGLMatrixMode(kmGLModelViewMode);
        kmGLLoadIdentity();
        glViewport(0, 0, kSize, kSize);
        clear();
    }

    void TearDown() override
    {
        VLDirector::sharedDirector()->setContentScaleFactor(1);
        VLPoolManager::sharedPoolManager()->pop();
        VLAnimationCache::purgeSharedAnimationCache();
        VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        VLTextureCache::purgeSharedTextureCache();
        VLShaderCache::purgeSharedShaderCache();
        vlGLInvalidateStateCache();
    }

    static void clear()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A w x h opaque texture whose texel (x, y) (y from the top) has red
    // x * 64 and green y * 64: every texel tells where it came from.
    static std::vector<uint8_t> gridPixels(int width, int height)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 64), static_cast<uint8_t>(y * 64), 0, 255});
            }
        }
        return rgba;
    }

    // PNG bytes of an opaque white image.
    static std::string whitePng(int width, int height)
    {
        PngFixture png;
        png.width = width;
        png.height = height;
        png.colorType = PNG_COLOR_TYPE_RGBA;
        png.rows.assign(static_cast<size_t>(width) * height * 4, 255);
        return encodePng(png);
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

// An XML property list whose root dictionary holds `body`.
inline std::string plistText(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// `<key>key</key>` followed by the value element.
inline std::string entry(const std::string& key, const std::string& value)
{
    return "<key>" + key + "</key>" + value;
}

inline std::string str(const std::string& text)
{
    return "<string>" + text + "</string>";
}
inline std::string dict(const std::string& body)
{
    return "<dict>" + body + "</dict>";
}
inline std::string array(const std::string& body)
{
    return "<array>" + body + "</array>";
}

// A sprite sheet: "frames" with the given entries and, for a format of 0 or
// more, "metadata" with that format and an optional image name.
inline std::string sheetPlist(const std::string& frames, int format, const std::string& textureFileName = "")
{
    std::string metadata;
    if (format >= 0) {
        metadata = entry("format", "<integer>" + std::to_string(format) + "</integer>");
        if (!textureFileName.empty()) {
            metadata += entry("textureFileName", str(textureFileName));
        }
        metadata = entry("metadata", dict(metadata));
    }
    return plistText(entry("frames", dict(frames)) + metadata);
}

// A format-1 frame entry of the rectangle (x, y, w, h), untrimmed.
inline std::string rectFrame(const std::string& name, int x, int y, int w, int h)
{
    const std::string size = std::to_string(w) + "," + std::to_string(h);
    return entry(name,
                 dict(entry("frame", str("{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + size + "}}")) +
                      entry("offset", str("{0,0}")) + entry("sourceSize", str("{" + size + "}"))));
}

}  // namespace vela::test
