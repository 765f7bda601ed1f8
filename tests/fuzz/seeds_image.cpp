// Seeds for fuzz_image: small images of every decoded kind, each led by the
// format byte and the two raw-size bytes that fuzz_image reads first.
#include "ImageEncoders.h"

#include <png.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using vela::test::PngFixture;

// The rows are taken as they stand, so the caller must size them for the colour type and depth: 4
// by 4 RGBA at 8 bits needs 4 * 4 * 4 = 64 bytes.
PngFixture png(int width, int height, int colorType, int bitDepth, std::vector<uint8_t> rows)
{
    PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.colorType = colorType;
    fixture.bitDepth = bitDepth;
    fixture.rows = std::move(rows);
    return fixture;
}

// The cast keeps the low eight bits, so index 7 gives 259 - 256 = 3. As 37 is odd, no value
// repeats within 256 bytes.
std::vector<uint8_t> ramp(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 37);
    }
    return bytes;
}

// The braced list keeps zero bytes, so the lead is three bytes long even when format and both
// sizes are 0. Each number must fit in one byte.
std::string led(int format, const std::string& body, int width = 0, int height = 0)
{
    return std::string{static_cast<char>(format), static_cast<char>(width), static_cast<char>(height)} + body;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    // Four 2-bit pixels fill one byte: 0x1b is 00 01 10 11, the indices 0, 1, 2 and 3. Alpha is
    // given for the first two of the four colours, and PNG treats the rest as opaque.
    PngFixture palette = png(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x1b});
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    palette.paletteAlpha = {0, 128};
    const std::vector<uint8_t> rgb = ramp(8 * 8 * 3);
    const std::vector<std::string> seeds = {
        led(1, vela::test::encodePng(png(4, 4, PNG_COLOR_TYPE_RGBA, 8, ramp(64)))),
        led(1, vela::test::encodePng(png(4, 2, PNG_COLOR_TYPE_GRAY, 4, {0x12, 0x34, 0x56, 0x78}))),
        led(1, vela::test::encodePng(palette)),
        led(1, vela::test::encodePng(png(2, 2, PNG_COLOR_TYPE_RGB, 16, ramp(24)))),
        led(0, vela::test::encodeJpeg(8, 8, 3, rgb)),
        led(0, vela::test::encodeJpeg(8, 8, 1, ramp(64))),
        led(2, vela::test::encodeTiff(4, 4, 4, ramp(64))),
        led(3, vela::test::encodeWebpLossless(4, 4, ramp(64))),
        led(4, std::string(16, '\x7f'), 2, 2),
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
