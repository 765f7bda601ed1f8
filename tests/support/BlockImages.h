#pragma once

#include "GLTestContext.h"
#include "ImageEncoders.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {

// A block of one opaque colour in an RGBA image.
struct Block {
    int x, y, width, height;
    uint8_t r, g, b;
};

// PNG bytes of a width x height image, transparent black but for the blocks.
inline std::string blockImagePng(int width, int height, const std::vector<Block>& blocks)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    png.rows.assign(static_cast<size_t>(width) * height * 4, 0);
    for (const Block& block : blocks) {
        for (int y = block.y; y < block.y + block.height; ++y) {
            for (int x = block.x; x < block.x + block.width; ++x) {
                uint8_t* texel = &png.rows[(static_cast<size_t>(y) * width + x) * 4];
                texel[0] = block.r;
                texel[1] = block.g;
                texel[2] = block.b;
                texel[3] = 255;
            }
        }
    }
    return encodePng(png);
}

// Whether any pixel of the rectangle (GL coordinates) is lighter than black.
inline bool hasInkIn(const GLTestContext& gl, int x, int y, int width, int height)
{
    const std::vector<uint8_t> pixels = gl.readPixels();
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            const uint8_t* p = &pixels[(static_cast<size_t>(j) * gl.width() + i) * 4];
            if (p[0] + p[1] + p[2] > 60) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace vela::test
