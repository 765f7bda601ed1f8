/*
 * Builds PVR files in memory and checks that textures loaded from them have the right format,
 * size, mipmap levels and colours, and that malformed files are refused. Successful loads go
 * through load(), which writes the bytes to a temporary file and hands its path to VLTexture2D, or
 * through the texture cache for wrapped files. A draw then puts the texture in the GL buffer,
 * where one pixel is read back. Refusals mostly go through parses(), which runs the two header
 * parsers on bytes in memory without a file.
 */
#include "textures/VLTexturePVR.h"

#include "shaders/VLGLStateCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include "TempDir.h"
#include "TextureDrawTest.h"
#include "TextureFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {
namespace {

using test::pvrV2;
using test::pvrV3;

// One pixel format under its code for each header version: the 32-bit value goes to pvrV2(), the
// 64-bit one to pvrV3().
constexpr uint32_t kV2RGBA8888 = 0x12;
constexpr uint64_t kV3RGBA8888 = 0x0808080861626772ull;

// A level of w x h RGBA8888 pixels of one colour.
std::string level(unsigned w, unsigned h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    std::string bytes;
    for (unsigned i = 0; i < w * h; ++i) {
        bytes += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), static_cast<char>(a)};
    }
    return bytes;
}

// 4 x 4, 2 x 2 and 1 x 1 in red, green and blue.
std::string threeLevels()
{
    return level(4, 4, 255, 0, 0) + level(2, 2, 0, 255, 0) + level(1, 1, 0, 0, 255);
}

class VLTexturePVRTest : public test::TextureDrawTest {
protected:
    // Loads through VLTexture2D, as the cache does; null on failure.
    VLTexture2D* load(const std::string& name, const std::string& bytes)
    {
        // The new texture carries one reference. On success it passes to the caller, so tests
        // release what load() returns; on failure it is dropped here before null goes back.
        VLTexture2D* texture = new VLTexture2D();
        if (!texture->initWithPVRFile(dir.write(name, bytes).c_str())) {
            texture->release();
            return nullptr;
        }
        return texture;
    }

    // The colour drawn for a square of `side` pixels at the origin with
    // nearest-mipmap sampling: level log2(4 / side) of a 4 x 4 texture.
    test::GLTestContext::Pixel drawn(VLTexture2D* texture, float side)
    {
        // The minifying filter must be a mipmap one, or GL would sample level 0 at any size. Side
        // 4 draws the texture 1:1 from level 0, side 2 halves it and picks level 1, side 1 picks
        // level 2.
        vlTexParams nearest = {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
        texture->setTexParameters(&nearest);
        glClear(GL_COLOR_BUFFER_BIT);
        // Replaces what the buffer holds, so the pixel read back is the texel itself whatever its
        // alpha.
        vlGLBlendFunc(GL_ONE, GL_ZERO);
        texture->drawInRect(VLRect(0, 0, side, side));
        return pixel(0, 0);
    }

    // True when either header parser accepts the bytes; false therefore means that both refused
    // them.
    static bool parses(const std::string& bytes)
    {
        // The parsers take a non-const pointer, hence the copy, which outlives pvr. The length
        // passed is exact, so a parser can tell a truncated file from a whole one.
        std::string copy = bytes;
        auto* data = reinterpret_cast<unsigned char*>(&copy[0]);
        const auto length = static_cast<unsigned int>(copy.size());
        VLTexturePVR* pvr = new VLTexturePVR();
        const bool parsed = pvr->unpackPVRv2Data(data, length) || pvr->unpackPVRv3Data(data, length);
        pvr->release();
        return parsed;
    }

    test::TempDir dir;
};

TEST_F(VLTexturePVRTest, BothVersionsUploadEveryMipmapLevel)
{
    // The v3 file also carries 12 bytes of metadata between header and pixels. A parser that did
    // not skip them would start every level 12 bytes early, and the 1 x 1 level would then read
    // green bytes instead of blue.
    const std::string files[] = {pvrV2(kV2RGBA8888, 4, 4, threeLevels()),
                                 pvrV3(kV3RGBA8888, 4, 4, 3, threeLevels(), std::string(12, 'm'))};
    for (const std::string& file : files) {
        // load() makes a new texture each time, so both rounds can use the same file name.
        VLTexture2D* texture = load("mip.pvr", file);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->hasMipmaps());
        EXPECT_EQ(texture->getPixelFormat(), kVLTexture2DPixelFormat_RGBA8888);
        EXPECT_EQ(texture->getPixelsWide(), 4u);
        EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
        // Sides 4, 2 and 1 reach levels 0, 1 and 2, which threeLevels() fills with red, green and
        // blue.
        EXPECT_EQ(drawn(texture, 4).r, 255);
        EXPECT_EQ(drawn(texture, 2).g, 255);
        EXPECT_EQ(drawn(texture, 1).b, 255);
        texture->release();
    }
}

TEST_F(VLTexturePVRTest, UncompressedFormatsDrawTheirTexels)
{
    // One format as both header versions name it; the two files built from a case must load to the
    // same format and colour.
    struct Case {
        uint32_t v2Code;
        uint64_t v3Format;
        std::string texel;  // one pixel of the format
        VLTexture2DPixelFormat format;
        test::GLTestContext::Pixel expected;
    };
    // Multi-byte texels are little-endian words. For RGBA4444 the bytes 4F F8 read as 0xF84F,
    // whose nibbles 15, 8, 4 and 15 times 17 give 255, 136, 68 and 255.
    const Case cases[] = {
        {0x1A,
         0x0808080861726762ull,
         std::string("\x40\x80\xFF\xFF", 4),
         kVLTexture2DPixelFormat_RGBA8888,
         {255, 128, 64, 255}},  // stored B, G, R, A
        {0x10,
         0x0404040461626772ull,
         std::string("\x4F\xF8", 2),
         kVLTexture2DPixelFormat_RGBA4444,
         {255, 136, 68, 255}},
        {0x11, 0x0105050561626772ull, std::string("\x11\xFC", 2), kVLTexture2DPixelFormat_RGB5A1, {255, 132, 66, 255}},
        {0x13, 0x0005060500626772ull, std::string("\x08\xFC", 2), kVLTexture2DPixelFormat_RGB565, {255, 130, 66, 255}},
        {0x15,
         0x0008080800626772ull,
         std::string("\xFF\x80\x40", 3),
         kVLTexture2DPixelFormat_RGB888,
         {255, 128, 64, 255}},
        {0x1B, 0x0000000800000061ull, std::string("\x80", 1), kVLTexture2DPixelFormat_A8, {0, 0, 0, 128}},
        {0x16, 0x000000080000006Cull, std::string("\x80", 1), kVLTexture2DPixelFormat_I8, {128, 128, 128, 255}},
        {0x17, 0x000008080000616Cull, std::string("\x80\x40", 2), kVLTexture2DPixelFormat_AI88, {128, 128, 128, 64}},
    };
    for (const Case& c : cases) {
        std::string pixels;
        // An RGB888 row is 9 bytes here, which GL's default 4-byte row alignment would take for
        // 12, so the upload has to allow for tightly packed rows.
        for (int i = 0; i < 9; ++i) {
            pixels += c.texel;  // 3 x 3: rows of odd length
        }
        for (const std::string& file : {pvrV2(c.v2Code, 3, 3, pixels), pvrV3(c.v3Format, 3, 3, 1, pixels)}) {
            SCOPED_TRACE(c.v2Code);
            VLTexture2D* texture = load("one.pvr", file);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->getPixelFormat(), c.format);
            EXPECT_FALSE(texture->hasMipmaps());
            glClear(GL_COLOR_BUFFER_BIT);
            vlGLBlendFunc(GL_ONE, GL_ZERO);
            texture->drawInRect(VLRect(0, 0, 3, 3));
            const test::GLTestContext::Pixel p = pixel(2, 2);
            // The margin of 4 covers rounding when a few bits widen to eight: a green of 16 out of
            // 31 in RGB5A1 is 131.6.
            EXPECT_NEAR(p.r, c.expected.r, 4);
            EXPECT_NEAR(p.g, c.expected.g, 4);
            EXPECT_NEAR(p.b, c.expected.b, 4);
            EXPECT_NEAR(p.a, c.expected.a, 4);
            texture->release();
        }
    }
}

TEST_F(VLTexturePVRTest, CompressedWrappingsLoadThroughTheCache)
{
    const std::string plain = pvrV3(kV3RGBA8888, 4, 4, 3, threeLevels());
    // Three different paths, so no round can be answered with the texture of an earlier one. The
    // last holds plain PVR data and checks that the extension is matched without regard to case.
    for (const char* name : {"hero.pvr.gz", "hero.pvr.vlz", "HERO.PVR"}) {
        SCOPED_TRACE(name);
        const std::string bytes = std::string(name).find(".gz") != std::string::npos    ? test::gzipWrap(plain)
                                  : std::string(name).find(".vlz") != std::string::npos ? test::vlzWrap(plain)
                                                                                        : plain;
        // The test holds no reference of its own to this texture, so it does not release it as it
        // does those from load().
        VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(dir.write(name, bytes).c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->hasMipmaps());
        EXPECT_EQ(drawn(texture, 2).g, 255);
    }
}

TEST_F(VLTexturePVRTest, RefusesFilesThatDoNotHoldWhatTheyDeclare)
{
    const int maxSize = VLConfiguration::sharedConfiguration()->getMaxTextureSize();
    const std::string one = level(1, 1, 1, 2, 3);
    // The sizes are chosen to miss narrowly. threeLevels() is 64 + 16 + 4 = 84 bytes; cut to 70 it
    // leaves 6 of the 16 bytes of level 1. A 4 x 3 level gives 48 of the 64 bytes that 4 x 4
    // needs, and 51 bytes are one short of a v3 header. The 17-level and too-wide files do hold
    // enough pixels, so it is the declared count or width that must be refused.
    const struct {
        const char* why;
        std::string file;
    } cases[] = {
        {"v2 level shorter than its size", pvrV2(kV2RGBA8888, 4, 4, threeLevels().substr(0, 70))},
        {"v2 header promises more than the file", pvrV2(kV2RGBA8888, 4, 4, threeLevels(), 200)},
        {"v2 without levels", pvrV2(kV2RGBA8888, 4, 4, "")},
        {"v2 unknown format", pvrV2(0x42, 1, 1, one)},
        {"v2 PVRTC without GPU support", pvrV2(0x19, 8, 8, std::string(32, 'p'))},
        {"v3 PVRTC without GPU support", pvrV3(3, 8, 8, 1, std::string(32, 'p'))},
        {"v3 without levels", pvrV3(kV3RGBA8888, 1, 1, 0, one)},
        {"v3 level shorter than its size", pvrV3(kV3RGBA8888, 4, 4, 1, level(4, 3, 0, 0, 0))},
        {"v3 metadata past the end", pvrV3(kV3RGBA8888, 1, 1, 1, "").substr(0, 48) + std::string("\xFF\0\0\0", 4)},
        {"v3 more than 16 levels", pvrV3(kV3RGBA8888, 1, 1, 17, level(17, 1, 0, 0, 0))},
        {"v3 wider than the GPU allows", pvrV3(kV3RGBA8888, maxSize + 1, 1, 1, level(maxSize + 1, 1, 0, 0, 0))},
        {"v3 of zero width", pvrV3(kV3RGBA8888, 0, 1, 1, one)},
        {"shorter than a header", pvrV3(kV3RGBA8888, 1, 1, 1, one).substr(0, 51)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parses(c.file)) << c.why;
    }
    // The same refusal seen from outside: a parser failure must reach the caller of
    // initWithPVRFile() as false.
    EXPECT_EQ(load("bad.pvr", cases[0].file), nullptr);
    // The name asks for gzip but the content is none, so this fails at unwrapping, before there is
    // a header to parse.
    EXPECT_EQ(load("missing.pvr.gz", "not gzip"), nullptr);
    EXPECT_EQ(VLTextureCache::sharedTextureCache()->addImage(dir.file("absent.pvr").c_str()), nullptr);
}

}  // namespace
}  // namespace vela
