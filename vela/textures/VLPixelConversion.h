#pragma once

#include "textures/VLTexture2D.h"

#include <cstddef>
#include <memory>

namespace vela {

// Converts `pixels` RGBA8888 pixels (R, G, B, A bytes) to `format` in one
// pass, truncating each channel without dithering: RGB565, RGBA4444, RGB5A1
// (16-bit words), A8, I8 (luminance), AI88 (luminance, alpha) and RGB888.
// Null for RGBA8888 and any format that needs no conversion: the source is
// uploaded as it is.
std::unique_ptr<unsigned char[]> vlConvertRGBA8888(const unsigned char* rgba, size_t pixels,
                                                   VLTexture2DPixelFormat format);

// True when every one of `pixels` RGBA8888 pixels has an alpha of 255.
bool vlRGBA8888IsOpaque(const unsigned char* rgba, size_t pixels);

// Luminance of one pixel with the Rec. 601 weights, rounded.
inline unsigned char vlLuminance(unsigned char r, unsigned char g, unsigned char b)
{
    return static_cast<unsigned char>((r * 299u + g * 587u + b * 114u + 500u) / 1000u);
}

}  // namespace vela
