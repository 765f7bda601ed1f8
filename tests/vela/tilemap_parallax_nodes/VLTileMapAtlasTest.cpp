/*
 * Checks a tile map whose cells come from the pixels of a TGA image, with the red byte of each
 * pixel as the tile number and 0 as an empty cell. Tests first write the map and tile images
 * through the file fixture, then create the map and look at its quads, cell values or drawn
 * pixels. Only cells filled at creation own a quad, and later changes are limited to those.
 */
#include "tilemap_parallax_nodes/VLTileMapAtlas.h"

#include "TileMapTestSupport.h"
#include "textures/VLTextureAtlas.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdint>
#include <string>
#include <vector>

namespace vela {
namespace {

class VLTileMapAtlasTest : public test::TileMapGLTest {
protected:
    // A TGA map of width x height cells whose red bytes are `reds`, bottom
    // row first (the rows of an uncompressed TGA run up); green is 7, blue 9.
    std::string tga(const std::string& name, int width, int height, const std::vector<uint8_t>& reds,
                    uint8_t depth = 24)
    {
        // The caller must pass width x height red values, since the header and the pixel data are
        // built separately.
        test::TgaHeader header;
        header.width = static_cast<int16_t>(width);
        header.height = static_cast<int16_t>(height);
        header.depth = depth;
        std::string data;
        for (uint8_t red : reds) {
            data += std::string({9, 7, static_cast<char>(red)});  // stored blue, green, red
            if (depth == 32) {
                // A 32-bit pixel has a fourth byte, without which the data would be too short for
                // its header.
                data += '\xff';
            }
        }
        return files.resource(name, test::tgaFile(header, data));
    }

    // A 64 x 32 tile texture: 4 x 2 items of 16 x 16.
    void writeWideTiles()
    {
        test::PngFixture image;
        image.width = 64;
        image.height = 32;
        image.colorType = PNG_COLOR_TYPE_RGBA;
        // Opaque white throughout: the test that uses it looks at texture coordinates, not
        // colours.
        image.rows.assign(64 * 32 * 4, 255);
        files.resource("wide.png", test::encodePng(image));
    }
};

TEST_F(VLTileMapAtlasTest, NumbersQuadsByColumnAndDrawsThem)
{
    // Red bytes: row y = 0 is 1, 0, 2; row y = 1 is 0, 3, 0.
    tga("map.tga", 3, 2, {1, 0, 2, 0, 3, 0});
    VLTileMapAtlas* map = VLTileMapAtlas::create("tiles.png", "map.tga", kTile, kTile);
    ASSERT_NE(map, nullptr);
    // Three of the six red bytes are nonzero.
    EXPECT_EQ(map->getTextureAtlas()->getTotalQuads(), 3u);
    EXPECT_EQ(map->atlasIndexAt(0, 0), 0);
    // Counting goes up each column before moving right, so (1, 1) comes before (2, 0); counting by
    // rows would swap these two.
    EXPECT_EQ(map->atlasIndexAt(1, 1), 1);
    EXPECT_EQ(map->atlasIndexAt(2, 0), 2);
    EXPECT_EQ(map->atlasIndexAt(1, 0), -1);
    EXPECT_TRUE(map->getContentSize().equals(VLSize(24, 16)));
    const vlColor3B cell = map->tileAt(vlp(1, 1));
    EXPECT_EQ(cell.r, 3);
    EXPECT_EQ(cell.g, 7);
    EXPECT_EQ(cell.b, 9);

    // Tile n is item n of the 2 x 2 texture: 1 green, 2 blue, 3 white.
    map->visit();
    // Points at the centres of five of the 8 x 8 cells; the two empty ones must stay fully
    // transparent.
    const struct {
        int x, y;
        uint8_t r, g, b, a;
    } probes[] = {
        {4, 4, 0, 255, 0, 255}, {12, 4, 0, 0, 0, 0},          {20, 4, 0, 0, 255, 255},
        {4, 12, 0, 0, 0, 0},    {12, 12, 255, 255, 255, 255},
    };
    for (const auto& p : probes) {
        const test::GLTestContext::Pixel px = pixel(p.x, p.y);
        EXPECT_EQ(px.r, p.r) << p.x << "," << p.y;
        EXPECT_EQ(px.g, p.g) << p.x << "," << p.y;
        EXPECT_EQ(px.b, p.b) << p.x << "," << p.y;
        EXPECT_EQ(px.a, p.a) << p.x << "," << p.y;
    }
}

TEST_F(VLTileMapAtlasTest, ChangesOnlyCellsThatHaveAQuad)
{
    writeWideTiles();
    tga("map.tga", 3, 2, {1, 0, 2, 0, 3, 0});
    VLTileMapAtlas* map = VLTileMapAtlas::create("wide.png", "map.tga", 16, 16);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getItemsPerRow(), 4u);

    // With 4 items per row, tile 6 is column 2 of row 1.
    map->setTile(vlc3(6, 1, 2), vlp(2, 0));
    // Cell (2, 0) owns the third quad. Column 2 starts at 32 / 64 = 0.5 and row 1 at 16 / 32 =
    // 0.5.
    const vlV3F_C4B_T2F_Quad& quad = map->getTextureAtlas()->getQuads()[2];
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0.5f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, 0.75f);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, 1.0f);
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 32);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, 16);
    // All three colour bytes are stored, not just the red one that picks the tile.
    EXPECT_EQ(map->tileAt(vlp(2, 0)).g, 1);

    // An empty cell owns no quad: nothing changes.
    map->setTile(vlc3(5, 5, 5), vlp(1, 0));
    EXPECT_EQ(map->tileAt(vlp(1, 0)).r, 0);
    EXPECT_EQ(map->getTextureAtlas()->getTotalQuads(), 3u);
    // Outside the map: reported, nothing read or written.
    map->setTile(vlc3(5, 5, 5), vlp(3, 0));
    EXPECT_EQ(map->tileAt(vlp(0, 2)).r, 0);
    // Every ordered comparison with NaN is false, so a range check has to be written to reject it
    // explicitly.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const VLPoint& p : {vlp(nan, 0), vlp(0, nan), vlp(nan, nan)}) {
        map->setTile(vlc3(5, 5, 5), p);
        EXPECT_EQ(map->tileAt(p).r, 0);
    }
    EXPECT_EQ(map->tileAt(vlp(0, 0)).r, 1) << "a NaN position writes nothing";

    // Releasing drops the cell data but not the quads: reads then give 0 and writes do nothing.
    map->releaseMap();
    EXPECT_EQ(map->getTGAInfo(), nullptr);
    EXPECT_EQ(map->tileAt(vlp(0, 0)).r, 0);
    map->setTile(vlc3(2, 0, 0), vlp(0, 0));
    EXPECT_EQ(map->getTextureAtlas()->getTotalQuads(), 3u) << "the quads stay";

    // All 80 cells are filled; the size is 10 x 16 by 8 x 16.
    tga("big.tga", 10, 8, std::vector<uint8_t>(80, 1));
    VLTileMapAtlas* big = VLTileMapAtlas::create("wide.png", "big.tga", 16, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->getContentSize().equals(VLSize(160, 128)));
}

TEST_F(VLTileMapAtlasTest, RefusesMapsThatAreNot24BitImages)
{
    tga("ok.tga", 2, 1, {1, 1});
    tga("rgba.tga", 2, 1, {1, 1}, 32);
    test::TgaHeader square;
    square.width = 4;
    square.height = 4;
    square.depth = 24;
    // The header promises 4 x 4 x 3 = 48 bytes, but only three follow.
    files.resource("short.tga", test::tgaFile(square, "abc"));
    files.resource("text.tga", "not an image");
    const struct {
        const char* tiles;
        const char* map;
    } cases[] = {
        {"tiles.png", "missing.tga"}, {"tiles.png", "rgba.tga"}, {"tiles.png", "short.tga"},
        {"tiles.png", "text.tga"},    {"missing.png", "ok.tga"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VLTileMapAtlas::create(c.tiles, c.map, kTile, kTile), nullptr) << c.tiles << " " << c.map;
    }
    // A texture narrower than one tile has no item to show.
    EXPECT_EQ(VLTileMapAtlas::create("tiles.png", "ok.tga", 32, 32), nullptr);
    // The same two files load with the smaller tile size, so the refusal above came from the size
    // alone.
    EXPECT_NE(VLTileMapAtlas::create("tiles.png", "ok.tga", kTile, kTile), nullptr);
}

}  // namespace
}  // namespace vela
