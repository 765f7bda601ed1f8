// Seeds for fuzz_tga: one small file of each supported type, with an image
// ID, a colour map and top-down rows among them.
#include "TextureFixtures.h"

#include <fstream>
#include <string>

// Writes five small TGA files into the directory given as first argument. A shared lambda fills
// the header fields, and the ID and colour map are added to one file.
int main(int argc, char** argv)
{
    if (argc < 2) {
        return 1;
    }
    using vela::test::tgaFile;
    using vela::test::TgaHeader;
    auto header = [](uint8_t type, int16_t w, int16_t h, uint8_t depth, uint8_t descriptor) {
        TgaHeader made;
        made.type = type;
        made.width = w;
        made.height = h;
        made.depth = depth;
        made.descriptor = descriptor;
        return made;
    };
    // The pixels stay true colour, 2 * 2 * 3 = 12 bytes, although a map of two 24-bit entries is
    // declared.
    TgaHeader withMap = header(2, 2, 2, 24, 0);
    withMap.id = "seed";
    withMap.mapLength = 2;
    withMap.mapEntryBits = 24;
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"raw24_map.tga", tgaFile(withMap, std::string(12, '\x10'))},
        {"raw32_topdown.tga", tgaFile(header(2, 2, 2, 32, 0x20), std::string(16, '\x20'))},
        {"grey8.tga", tgaFile(header(3, 3, 1, 8, 0), "\x01\x02\x03")},
        {"rle24.tga",
         tgaFile(header(10, 5, 1, 24, 0), std::string("\x82\x0A\x0B\x0C\x01\x01\x02\x03\x04\x05\x06", 11))},
        {"rle16.tga", tgaFile(header(10, 4, 1, 16, 0x20), std::string("\x83\x12\x34", 3))},
    };
    for (const auto& seed : seeds) {
        std::ofstream(std::string(argv[1]) + "/" + seed.name, std::ios::binary) << seed.bytes;
    }
    return 0;
}
