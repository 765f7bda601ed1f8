// Seeds for fuzz_pvr: small PVR files of both versions, with mipmaps, in
// several uncompressed formats.
#include "TextureFixtures.h"

#include <fstream>
#include <string>

// Writes small PVR files, three per version, into the directory given as first argument, with
// pixel data sized to match each image. Further arguments are ignored.
int main(int argc, char** argv)
{
    if (argc < 2) {
        return 1;
    }
    using vela::test::pvrV2;
    using vela::test::pvrV3;
    // Holds three levels at four bytes a pixel: 4 by 4 takes 64 bytes, 2 by 2 takes 16 and 1 by 1
    // takes 4, 84 in all.
    const std::string rgba(4 * 4 * 4 + 2 * 2 * 4 + 4, '\x7F');
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"v2_rgba8888_mip.pvr", pvrV2(0x12, 4, 4, rgba)},
        {"v2_rgb565.pvr", pvrV2(0x13, 3, 2, std::string(12, '\x11'))},
        {"v2_bgra8888.pvr", pvrV2(0x1A, 2, 2, std::string(16, '\x22'))},
        {"v3_rgba8888_mip.pvr", pvrV3(0x0808080861626772ull, 4, 4, 3, rgba, "meta")},
        {"v3_la88.pvr", pvrV3(0x000008080000616Cull, 2, 2, 1, std::string(8, '\x33'))},
        {"v3_a8.pvr", pvrV3(0x0000000800000061ull, 5, 1, 1, std::string(5, '\x44'))},
    };
    for (const auto& seed : seeds) {
        std::ofstream(std::string(argv[1]) + "/" + seed.name, std::ios::binary) << seed.bytes;
    }
    return 0;
}
