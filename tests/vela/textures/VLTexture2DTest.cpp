/*
 * Checks pixel conversion in memory, then uploads textures, draws them and reads the framebuffer
 * back. The drawing tests share a fixture whose helpers build a raw RGBA image, draw a texture
 * unblended at one pixel per texel, and compare a pixel within a tolerance. The upload format
 * comes from a default held by the texture class, so a test sets it before initWithImage and the
 * fixture puts it back afterwards. Images and textures are reference counted by hand: what a test
 * creates with new, it releases itself.
 */
#include "textures/VLTexture2D.h"

#include "platform/VLImage.h"
#include "shaders/VLGLStateCache.h"
#include "textures/VLFontDefinition.h"
#include "textures/VLPixelConversion.h"

#include "TextureDrawTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vela {
namespace {

using test::GLTestContext;

// The pixel count is not stored but taken as rgba.size() / 4, so rgba must hold whole four-byte
// pixels.
struct ConversionCase {
    VLTexture2DPixelFormat format;
    std::vector<uint8_t> rgba;      // source pixels
    std::vector<uint8_t> expected;  // converted bytes (16-bit words little-endian)
};

TEST(VLPixelConversionTest, ConvertsRGBA8888ToEveryUploadFormat)
{
    // For RGB565, 255, 128 and 64 become 31, 32 and 8, giving the word 0xFC08 and so the bytes 08
    // FC. RGBA4444 keeps the high nibbles F, 8, 4, F as 0xF84F, and RGB5A1 packs 31, 16, 8 and a
    // set alpha bit into 0xFC11.
    const std::vector<uint8_t> orange = {255, 128, 64, 255};
    const ConversionCase cases[] = {
        {kVLTexture2DPixelFormat_RGB565, orange, {0x08, 0xFC}},
        {kVLTexture2DPixelFormat_RGBA4444, orange, {0x4F, 0xF8}},
        {kVLTexture2DPixelFormat_RGB5A1, orange, {0x11, 0xFC}},
        // Alpha 127 drops the alpha bit, 128 keeps it.
        {kVLTexture2DPixelFormat_RGB5A1, {0, 0, 0, 127, 0, 0, 0, 128}, {0x00, 0x00, 0x01, 0x00}},
        {kVLTexture2DPixelFormat_A8, {1, 2, 3, 200, 4, 5, 6, 7}, {200, 7}},
        {kVLTexture2DPixelFormat_RGB888, {1, 2, 3, 200, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}},
        // Luminance 0.299 R + 0.587 G + 0.114 B, rounded.
        {kVLTexture2DPixelFormat_I8, {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9}, {76, 150, 29}},
        {kVLTexture2DPixelFormat_AI88, {255, 255, 255, 10, 255, 128, 64, 99}, {255, 10, 159, 99}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.format);
        auto out = vlConvertRGBA8888(c.rgba.data(), c.rgba.size() / 4, c.format);
        ASSERT_NE(out, nullptr);
        // The converted buffer carries no length of its own, so the expected size decides how many
        // bytes are read from it.
        EXPECT_EQ(std::vector<uint8_t>(out.get(), out.get() + c.expected.size()), c.expected);
    }
    // RGBA8888 is the source layout already; null here means that no converted buffer was made.
    EXPECT_EQ(vlConvertRGBA8888(orange.data(), 1, kVLTexture2DPixelFormat_RGBA8888), nullptr);
}

class VLTexture2DTest : public test::TextureDrawTest {
protected:
    // The default format is static and outlives the test, so leaving one set would change what
    // later tests upload.
    void TearDown() override
    {
        VLTexture2D::setDefaultAlphaPixelFormat(kVLTexture2DPixelFormat_RGBA8888);
        test::TextureDrawTest::TearDown();
    }

    // The caller owns the returned image and must release it. A failed init is reported with
    // EXPECT_TRUE, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    static VLImage* rawImage(std::vector<uint8_t> rgba, int width, int height)
    {
        VLImage* image = new VLImage();
        EXPECT_TRUE(
            image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, width, height));
        return image;
    }

    // Draws the texture over [0, w) x [0, h) without blending.
    void draw(VLTexture2D* texture, float w, float h)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        // With these factors the source replaces the destination, alpha included, so a pixel read
        // back holds exactly what the program sampled.
        vlGLBlendFunc(GL_ONE, GL_ZERO);
        texture->drawInRect(VLRect(0, 0, w, h));
    }

    static void expectNear(GLTestContext::Pixel p, const uint8_t expected[4], int tolerance)
    {
        // EXPECT_NEAR compares as doubles, so the difference of two bytes cannot wrap below zero.
        EXPECT_NEAR(p.r, expected[0], tolerance);
        EXPECT_NEAR(p.g, expected[1], tolerance);
        EXPECT_NEAR(p.b, expected[2], tolerance);
        EXPECT_NEAR(p.a, expected[3], tolerance);
    }
};

// Six distinct texels in rows of odd byte lengths (9 for RGB888, 6 for the
// 16-bit formats), so a wrong unpack alignment shears the second row.
TEST_F(VLTexture2DTest, ImagesUploadInTheDefaultFormatAndDrawTheirTexels)
{
    // The alphas 128 and 64 fall on either side of the RGB5A1 threshold. The last texel has colour
    // with alpha 0, and that colour must come back too, which shows that nothing multiplies it by
    // alpha on the way.
    const std::vector<uint8_t> texels = {
        255, 0,   0,   255, 0,   255, 0,   128, 0,   0,   255, 255,  // top row
        255, 255, 255, 64,  128, 128, 128, 255, 255, 128, 64,  0,    // bottom row
    };
    struct Case {
        VLTexture2DPixelFormat format;
        // The tolerance is about one step of the coarsest channel: 255 / 31 is roughly 8 for five
        // bits and 255 / 15 is 17 for four. In RGBA4444, for example, 128 is stored as 8 and
        // sampled as 8 * 17 = 136.
        int tolerance;
        // What the program samples from RGBA (r, g, b, a).
        void (*expect)(const uint8_t* in, uint8_t* out);
    };
    const Case cases[] = {
        {kVLTexture2DPixelFormat_RGBA8888, 1, [](const uint8_t* in, uint8_t* out) { std::memcpy(out, in, 4); }},
        {kVLTexture2DPixelFormat_RGB888, 1,
         [](const uint8_t* in, uint8_t* out) {
             std::memcpy(out, in, 3);
             out[3] = 255;
         }},
        {kVLTexture2DPixelFormat_RGB565, 8,
         [](const uint8_t* in, uint8_t* out) {
             std::memcpy(out, in, 3);
             out[3] = 255;
         }},
        {kVLTexture2DPixelFormat_RGBA4444, 17, [](const uint8_t* in, uint8_t* out) { std::memcpy(out, in, 4); }},
        {kVLTexture2DPixelFormat_RGB5A1, 8,
         [](const uint8_t* in, uint8_t* out) {
             std::memcpy(out, in, 3);
             // The single alpha bit follows the source's top bit, so the texel with alpha 128
             // samples 255 and the one with 64 samples 0.
             out[3] = in[3] >= 128 ? 255 : 0;
         }},
        {kVLTexture2DPixelFormat_A8, 1,
         [](const uint8_t* in, uint8_t* out) {
             // An alpha-only texture has no colour to sample, so red, green and blue read as zero
             // whatever the image held.
             out[0] = out[1] = out[2] = 0;
             out[3] = in[3];
         }},
        {kVLTexture2DPixelFormat_I8, 1,
         [](const uint8_t* in, uint8_t* out) {
             // The expectation uses the same luminance function the conversion table pins with
             // fixed numbers, so (255, 128, 64) is expected as 159 in all three channels.
             out[0] = out[1] = out[2] = vlLuminance(in[0], in[1], in[2]);
             out[3] = 255;
         }},
        {kVLTexture2DPixelFormat_AI88, 1,
         [](const uint8_t* in, uint8_t* out) {
             out[0] = out[1] = out[2] = vlLuminance(in[0], in[1], in[2]);
             out[3] = in[3];
         }},
    };
    VLImage* image = rawImage(texels, 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(VLTexture2D::bitsPerPixelForFormat(c.format));
        // This has to come before initWithImage, which picks the upload format from the default;
        // one image can then serve all the cases.
        VLTexture2D::setDefaultAlphaPixelFormat(c.format);
        VLTexture2D* texture = new VLTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_EQ(texture->getPixelsWide(), 3u);
        EXPECT_EQ(texture->getPixelsHigh(), 2u);
        draw(texture, 3, 2);
        for (int i = 0; i < 6; ++i) {
            uint8_t expected[4];
            c.expect(&texels[i * 4], expected);
            // Image rows run top-down; GL's y runs up, and t = 0 is drawn at the top.
            SCOPED_TRACE(i);
            // Texel 4 is the middle of the bottom row: 4 % 3 = 1 and 1 - 4 / 3 = 0, so it is read
            // at (1, 0), while texel 0 is read at (0, 1).
            expectNear(pixel(i % 3, 1 - i / 3), expected, c.tolerance);
        }
        texture->release();
    }
    image->release();
}

TEST_F(VLTexture2DTest, RawDataKeepsContentSizeAndFormatFacts)
{
    VLTexture2D* texture = new VLTexture2D();
    std::vector<uint8_t> pixels(128 * 64 * 4, 0);
    // The content is smaller than the pixels, and the largest texture coordinates are their ratio:
    // 100 / 128 and 50 / 64 are both 0.78125, which the description shortens to 0.78.
    ASSERT_TRUE(texture->initWithData(pixels.data(), kVLTexture2DPixelFormat_RGBA8888, 128, 64, VLSize(100, 50)));
    EXPECT_FLOAT_EQ(texture->getMaxS(), 0.78125f);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 0.78125f);
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_STREQ(texture->stringForFormat(), "RGBA8888");
    const std::string description = "<VLTexture2D | Name = " + std::to_string(texture->getName()) +
                                    " | Dimensions = 128 x 64 | Coordinates = (0.78, 0.78)>";
    EXPECT_EQ(texture->description(), description);

    // A format the data path does not upload still reports its facts.
    ASSERT_TRUE(texture->initWithData(nullptr, kVLTexture2DPixelFormat_PVRTC4, 8, 8, VLSize(8, 8)));
    EXPECT_STREQ(texture->stringForFormat(), "PVRTC4");
    EXPECT_EQ(texture->bitsPerPixelForFormat(), 4u);
    EXPECT_EQ(VLTexture2D::bitsPerPixelForFormat(kVLTexture2DPixelFormat_RGB888), 32);
    // The value 10 is cast in to stand outside the formats the lookup knows, and -1 is its answer
    // for those.
    EXPECT_EQ(VLTexture2D::bitsPerPixelForFormat(static_cast<VLTexture2DPixelFormat>(10)), -1);
    texture->release();
}

// Opaque is what GL samples: every alpha byte of RGBA8888 data at 255, or
// a format without alpha whatever the image's alpha was.
TEST_F(VLTexture2DTest, IsOpaqueWhenEveryTexelSamplesFullAlpha)
{
    struct Case {
        const char* name;
        VLTexture2DPixelFormat format;
        int translucent;  // the pixel given alpha 254, or -1
        // False means "not known to be opaque" rather than "has a translucent texel": the RGBA4444
        // case has every alpha at 255 and still expects false.
        bool opaque;
    } cases[] = {
        {"RGBA8888, all full", kVLTexture2DPixelFormat_RGBA8888, -1, true},
        {"RGBA8888, one in the second block", kVLTexture2DPixelFormat_RGBA8888, 70, false},
        {"RGBA8888, the last", kVLTexture2DPixelFormat_RGBA8888, 99, false},
        {"RGB565 drops the alpha", kVLTexture2DPixelFormat_RGB565, 0, true},
        {"A8 is all alpha", kVLTexture2DPixelFormat_A8, -1, false},
        {"RGBA4444 is not looked through", kVLTexture2DPixelFormat_RGBA4444, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLTexture2D::setDefaultAlphaPixelFormat(c.format);
        std::vector<uint8_t> rgba(10 * 10 * 4, 255);
        if (c.translucent >= 0) {
            // Alpha 254 is the smallest step away from full. Pixel 70 has its alpha at byte 283
            // and pixel 99 at byte 399, the last of the 400, so a scan that stops early would miss
            // them.
            rgba[c.translucent * 4 + 3] = 254;
        }
        VLImage* image = rawImage(rgba, 10, 10);
        VLTexture2D* texture = new VLTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        EXPECT_EQ(texture->isOpaque(), c.opaque);
        // Data uploaded later replaces what was known.
        ASSERT_TRUE(texture->initWithData(nullptr, kVLTexture2DPixelFormat_RGBA8888, 4, 4, VLSize(4, 4)));
        EXPECT_FALSE(texture->isOpaque());
        texture->release();
        image->release();
    }
}

// The whole texture is white, so only the size of the drawn quad can leave a neighbour empty.
// Content of 2 x 2 at (10, 10) covers columns and rows 10 and 11; a quad of the full 4 x 4 would
// also fill (12, 11) and (11, 12).
TEST_F(VLTexture2DTest, DrawAtPointCoversOnlyTheContent)
{
    // 4 x 4 pixels of which the lower-left 2 x 2 (t up to maxT) hold the image.
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    VLTexture2D* texture = new VLTexture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), kVLTexture2DPixelFormat_RGBA8888, 4, 4, VLSize(2, 2)));
    vlGLBlendFunc(GL_ONE, GL_ZERO);
    texture->drawAtPoint(VLPoint(10, 10));
    EXPECT_EQ(pixel(10, 10).r, 255);
    EXPECT_EQ(pixel(11, 11).r, 255);
    EXPECT_EQ(pixel(12, 11).a, 0);
    EXPECT_EQ(pixel(11, 12).a, 0);
    EXPECT_EQ(pixel(9, 10).a, 0);
    texture->release();
}

TEST_F(VLTexture2DTest, RefusesWhatCannotBecomeATexture)
{
    // One object takes every refusal in turn, so a failed init must leave it fit for the next init
    // and for release.
    VLTexture2D* texture = new VLTexture2D();
    EXPECT_FALSE(texture->initWithImage(nullptr));

    const int maxSize = VLConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    // One pixel over the limit in width and a height of 1 exceeds the maximum with only (maxSize +
    // 1) * 4 bytes of memory.
    VLImage* wide = rawImage(std::vector<uint8_t>((maxSize + 1) * 4, 0), maxSize + 1, 1);
    EXPECT_FALSE(texture->initWithImage(wide));
    EXPECT_EQ(texture->getName(), 0u) << "nothing is uploaded";
    wide->release();

    _vlFontDefinition definition;
    definition.fontSize = 12;
    definition.vertAlignment = static_cast<VLVerticalTextAlignment>(3);
    EXPECT_FALSE(texture->initWithString("text", &definition));
    EXPECT_FALSE(texture->initWithString(nullptr, &definition));
    EXPECT_FALSE(texture->initWithETCFile("any.pkm"));
    texture->release();
}

TEST_F(VLTexture2DTest, RendersTextAsAPremultipliedTexture)
{
    _vlFontDefinition definition;
    definition.fontName = "DejaVu Sans";
    definition.fontSize = 16;
    definition.stroke.strokeEnabled = true;
    definition.stroke.strokeSize = 1;
    VLTexture2D* texture = new VLTexture2D();
    ASSERT_TRUE(texture->initWithString("Hi", &definition));
    // Glyph sizes depend on the font that is found, so the test asks only for a plausible lower
    // bound rather than exact dimensions.
    EXPECT_GT(texture->getPixelsWide(), 8u);
    EXPECT_GT(texture->getPixelsHigh(), 8u);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
}

TEST_F(VLTexture2DTest, TexParametersFollowTheMipmapFlag)
{
    // A side of 8 is a power of two, which OpenGL ES 2 demands of textures that use mipmaps or
    // GL_REPEAT.
    std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    VLTexture2D* texture = new VLTexture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), kVLTexture2DPixelFormat_RGBA8888, 8, 8, VLSize(8, 8)));
    // The query reads whichever texture is bound to GL_TEXTURE_2D, so it relies on the preceding
    // call having left this one bound.
    auto minFilter = [] {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        return value;
    };
    texture->setAliasTexParameters();
    EXPECT_EQ(minFilter(), GL_NEAREST);
    texture->generateMipmap();
    EXPECT_TRUE(texture->hasMipmaps());
    texture->setAntiAliasTexParameters();
    // The same call must pick a mipmapped filter once levels exist, so the order matters:
    // generateMipmap comes before it.
    EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_NEAREST);
    vlTexParams repeat = {GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT};
    texture->setTexParameters(&repeat);
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    texture->release();
}

}  // namespace
}  // namespace vela
