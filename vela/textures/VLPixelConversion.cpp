/*
 * Packs RGBA8888 pixels into the smaller layouts a texture can be uploaded in, and tells whether
 * an image has full alpha throughout. The conversion picks a packer by format and hands it to one
 * of two loops, one for 16-bit words and one for byte layouts, which read each pixel through the
 * same unpacking step. Nothing is kept between calls: the result is a new buffer that the caller
 * owns, and the source stays unchanged.
 */
#include "textures/VLPixelConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vela {

namespace {

// Channels are widened to unsigned so that the packers can shift them without casts; each value
// stays within 0 to 255.
struct RGBA {
    unsigned r, g, b, a;
};

RGBA pixelAt(const unsigned char* rgba, size_t i)
{
    const unsigned char* p = rgba + i * 4;
    return {p[0], p[1], p[2], p[3]};
}

uint16_t toRGB565(RGBA p)
{
    // Drops the low bits of each channel: (255, 128, 0) becomes 31, 32 and 0, packed as 0xFC00.
    // Alpha is lost.
    return static_cast<uint16_t>(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
}

uint16_t toRGBA4444(RGBA p)
{
    return static_cast<uint16_t>(((p.r >> 4) << 12) | ((p.g >> 4) << 8) | ((p.b >> 4) << 4) | (p.a >> 4));
}

uint16_t toRGB5A1(RGBA p)
{
    // Alpha keeps its top bit alone, so 127 becomes 0 and 128 becomes 1.
    return static_cast<uint16_t>(((p.r >> 3) << 11) | ((p.g >> 3) << 6) | ((p.b >> 3) << 1) | (p.a >> 7));
}

// 16-bit targets: one host-order word per pixel, as GL reads packed types.
std::unique_ptr<unsigned char[]> convertToWords(const unsigned char* rgba, size_t pixels, uint16_t (*pack)(RGBA))
{
    std::unique_ptr<unsigned char[]> out(new unsigned char[pixels * 2]);
    for (size_t i = 0; i < pixels; ++i) {
        const uint16_t word = pack(pixelAt(rgba, i));
        // Copied as bytes because the output is a char array; this avoids writing to it through a
        // uint16_t pointer.
        std::memcpy(out.get() + i * 2, &word, 2);
    }
    return out;
}

// Byte targets: `width` bytes per pixel written by `store`.
template <typename Store>
std::unique_ptr<unsigned char[]> convertToBytes(const unsigned char* rgba, size_t pixels, size_t width, Store store)
{
    std::unique_ptr<unsigned char[]> out(new unsigned char[pixels * width]);
    for (size_t i = 0; i < pixels; ++i) {
        store(pixelAt(rgba, i), out.get() + i * width);
    }
    return out;
}

}  // namespace

std::unique_ptr<unsigned char[]> vlConvertRGBA8888(const unsigned char* rgba, size_t pixels,
                                                   VLTexture2DPixelFormat format)
{
    switch (format) {
    case kVLTexture2DPixelFormat_RGB565:
        return convertToWords(rgba, pixels, toRGB565);
    case kVLTexture2DPixelFormat_RGBA4444:
        return convertToWords(rgba, pixels, toRGBA4444);
    case kVLTexture2DPixelFormat_RGB5A1:
        return convertToWords(rgba, pixels, toRGB5A1);
    case kVLTexture2DPixelFormat_A8:
        return convertToBytes(rgba, pixels, 1, [](RGBA p, unsigned char* out) { out[0] = p.a; });
    case kVLTexture2DPixelFormat_I8:
        // Alpha is dropped here, and pure red (255, 0, 0) gives 76745 / 1000 = 76.
        return convertToBytes(rgba, pixels, 1, [](RGBA p, unsigned char* out) { out[0] = vlLuminance(p.r, p.g, p.b); });
    case kVLTexture2DPixelFormat_AI88:
        return convertToBytes(rgba, pixels, 2, [](RGBA p, unsigned char* out) {
            out[0] = vlLuminance(p.r, p.g, p.b);
            out[1] = p.a;
        });
    case kVLTexture2DPixelFormat_RGB888:
        return convertToBytes(rgba, pixels, 3, [](RGBA p, unsigned char* out) {
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
        });
    default:
        return nullptr;
    }
}

bool vlRGBA8888IsOpaque(const unsigned char* rgba, size_t pixels)
{
    // Alpha bytes ANDed a block at a time: a loop the compiler vectorises,
    // which still stops soon on a sheet with transparent texels.
    constexpr size_t kBlock = 64;
    // With no pixels the loop never runs and the answer is true.
    for (size_t first = 0; first < pixels; first += kBlock) {
        const size_t last = std::min(pixels, first + kBlock);
        unsigned char alpha = 255;
        for (size_t i = first; i < last; ++i) {
            alpha &= rgba[i * 4 + 3];
        }
        if (alpha != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace vela
