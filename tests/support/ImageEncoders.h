#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {

// Encoders for the image fixtures tests build themselves, straight on the
// format libraries (not through the engine).

struct PngFixture {
    int width = 0;
    int height = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    // Samples in file layout, row after row (16-bit samples big-endian).
    std::vector<uint8_t> rows;
    // Palette images: RGB triples, and optionally an alpha per entry (tRNS).
    std::vector<uint8_t> palette;
    std::vector<uint8_t> paletteAlpha;
};
std::string encodePng(const PngFixture& image);

// components: 1 (grey) or 3 (RGB), 8-bit samples.
std::string encodeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality = 95);

// 8-bit RGB (3 samples) or RGB plus unassociated alpha (4 samples).
std::string encodeTiff(int width, int height, int samplesPerPixel, const std::vector<uint8_t>& samples);

// Lossless, so decoded values can be compared exactly.
std::string encodeWebpLossless(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace vela::test
