#pragma once

#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "TMXFixtures.h"
#include "TextureDrawTest.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {

// The GL buffer of TextureDrawTest, a temporary resource root, and a 16 x 16
// tileset image "tiles.png" of four 8 x 8 tiles, GIDs 1 to 4 from the top
// left: red, green, blue, white, all opaque.
class TileMapGLTest : public TextureDrawTest {
protected:
    static constexpr int kTile = 8;

    void SetUp() override
    {
        TextureDrawTest::SetUp();
        writeTileset("tiles.png");
    }

    static constexpr uint8_t kColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

    void writeTileset(const std::string& name)
    {
        PngFixture image;
        image.width = 2 * kTile;
        image.height = 2 * kTile;
        image.colorType = PNG_COLOR_TYPE_RGBA;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* colour = kColours[(y / kTile) * 2 + x / kTile];
                image.rows.insert(image.rows.end(), {colour[0], colour[1], colour[2], 255});
            }
        }
        files.resource(name, encodePng(image));
    }

    // A map text using tiles.png with 8 x 8 map tiles unless told otherwise.
    static std::string map(const std::string& layers, int width, int height,
                           const std::string& orientation = "orthogonal", int tileWidth = kTile, int tileHeight = kTile)
    {
        return tmxMap(tmxTileset(1, kTile, kTile, "tiles.png", 2 * kTile, 2 * kTile) + layers, width, height, tileWidth,
                      tileHeight, orientation);
    }

    ScopedFileUtils files;
};

}  // namespace vela::test
