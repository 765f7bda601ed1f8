// Seeds for fuzz_tmx: one map per layer encoding, with tilesets, tile,
// layer and object properties, object groups and polygons; every other
// layer sits in a group.
#include "TMXFixtures.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes five small maps, seed-0 to seed-4, into the folder given as the first argument, which
// must already exist because ofstream creates no directories. Tile ids, tileset and extras are
// built once and shared, so the seeds differ only in layer encoding, orientation and grouping.
int main(int argc, char** argv)
{
    if (argc < 2) {
        return 1;
    }
    using namespace vela::test;
    // Six ids fill the 3 x 2 layer. 0 is an empty cell, and the high bits are TMX flip flags:
    // 0x80000003 is tile 3 flipped horizontally, 0x60000001 is tile 1 flipped vertically and
    // diagonally.
    const std::vector<uint32_t> gids = {1, 0, 2, 0x80000003u, 0x60000001u, 4};
    const std::string extras =
        "<properties><property name=\"music\" value=\"a\"/></properties>\n"
        "<objectgroup name=\"g\" x=\"1\"><object name=\"o\" x=\"3\" y=\"4\" width=\"5\" height=\"6\">"
        "<properties><property name=\"hp\" value=\"3\"/></properties><polygon points=\"0,0 4,5 -1,2\"/>"
        "</object></objectgroup>\n";
    const std::string tileset =
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" spacing=\"1\" margin=\"2\">"
        "<image source=\"t.png\"/><tile id=\"1\"><properties><property name=\"p\" value=\"v\"/></properties></tile>"
        "</tileset>\n";
    int n = 0;
    for (const char* encoding : {"base64", "zlib", "gzip", "csv", "xml"}) {
        const std::string layer = tmxLayer("l", 3, 2,
                                           "<properties><property name=\"vl_vertexz\" value=\"automatic\"/>"
                                           "</properties>" +
                                               tmxData(gids, encoding),
                                           "opacity=\"0.5\" x=\"1\"");
        // Odd n, here zlib (1) and csv (3), gives an isometric map with a grouped layer.
        const std::string orientation = n % 2 ? "isometric" : "orthogonal";
        const std::string placed = n % 2 ? "<group name=\"g\" opacity=\"0.5\">" + layer + "</group>\n" : layer;
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(n), std::ios::binary)
            << tmxMap(extras + tileset + placed, 3, 2, 8, 8, orientation);
        ++n;
    }
    return 0;
}
