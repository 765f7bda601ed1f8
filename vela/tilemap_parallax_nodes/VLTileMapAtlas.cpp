/*
 * Turns the red bytes of a map image into textured quads, one for each cell that is not empty.
 * Initialisation loads the image, counts those cells, passes the count to the base node and then
 * fills the quads, noting each quad's number in posToAtlasIndex under an "x,y" key. A later change
 * writes the image bytes first, then looks up the key and rewrites that single quad. The image and
 * the index are freed together, after which lookups and changes have nothing to work on.
 */
#include "tilemap_parallax_nodes/VLTileMapAtlas.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/image_support/VLTgaReader.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <cstdio>
#include <string>

namespace vela {

namespace {

// Builds the dictionary key of a cell. The comma keeps (1, 23) and (12, 3) apart, and two 32-bit
// integers with signs, comma and terminator need at most 24 of the 32 bytes.
std::string keyOf(int x, int y)
{
    char key[32];
    std::snprintf(key, sizeof key, "%d,%d", x, y);
    return key;
}

}  // namespace

VLTileMapAtlas::VLTileMapAtlas() = default;

VLTileMapAtlas::~VLTileMapAtlas()
{
    releaseMap();
}

VLTileMapAtlas* VLTileMapAtlas::create(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    auto* map = new VLTileMapAtlas();
    return vlAutoreleasedIfInit(map, map->initWithTileFile(tile, mapFile, tileWidth, tileHeight));
}

bool VLTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    VL_RETURN_FALSE_IF(tileWidth <= 0 || tileHeight <= 0, "empty tile %d x %d", tileWidth, tileHeight);
    if (!loadTGAfile(mapFile)) {
        return false;
    }
    // The count has to be known before the base init, which receives it as the number of quads.
    calculateItemsToRender();
    if (!VLAtlasNode::initWithTileFile(tile, static_cast<unsigned int>(tileWidth),
                                       static_cast<unsigned int>(tileHeight),
                                       static_cast<unsigned int>(itemsToRender))) {
        return false;
    }
    // updateAtlasValueAt divides by itemsPerRow, so a zero must stop the init before any quad is
    // filled.
    VL_RETURN_FALSE_IF(itemsPerRow == 0, "the tile texture %s is narrower than one tile", tile);
    // Must exist before the fill: updateAtlasValues returns at once without it.
    posToAtlasIndex = new VLDictionary();
    updateAtlasValues();
    setContentSize(
        VLSize(static_cast<float>(tgaInfo->width * itemWidth), static_cast<float>(tgaInfo->height * itemHeight)));
    return true;
}

bool VLTileMapAtlas::loadTGAfile(const char* file)
{
    VL_RETURN_FALSE_IF(!file, "no map file");
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(file);
    // Stored before the checks, so an image that is then refused is still freed by releaseMap from
    // the destructor.
    tgaInfo = tgaLoad(path.c_str());
    VL_RETURN_FALSE_IF(!tgaInfo || tgaInfo->status != TGA_OK || !tgaInfo->imageData, "cannot read the map %s",
                       path.c_str());
    // Cells are read 3 bytes each: anything but 24-bit pixels would be misread.
    VL_RETURN_FALSE_IF(tgaInfo->pixelDepth != 24, "the map %s has %d-bit pixels, not 24", path.c_str(),
                       tgaInfo->pixelDepth);
    VL_RETURN_FALSE_IF(tgaInfo->width <= 0 || tgaInfo->height <= 0, "the map %s is empty", path.c_str());
    return true;
}

void VLTileMapAtlas::calculateItemsToRender()
{
    itemsToRender = 0;
    const int cells = tgaInfo->width * tgaInfo->height;
    for (int i = 0; i < cells; ++i) {
        // Only the first byte of the three decides: a cell of 0, 9, 9 counts as empty.
        if (tgaInfo->imageData[i * 3] != 0) {
            ++itemsToRender;
        }
    }
}

void VLTileMapAtlas::releaseMap()
{
    tgaDestroy(tgaInfo);
    // Cleared so that the destructor does not hand the same image to tgaDestroy again after an
    // explicit call.
    tgaInfo = nullptr;
    vlReleaseNull(posToAtlasIndex);
}

unsigned char* VLTileMapAtlas::cellAt(const VLPoint& position)
{
    VL_RETURN_NULL_IF(!tgaInfo, "the map was released");
    // Written so that NaN fails the check.
    VL_RETURN_NULL_IF(
        !(position.x >= 0 && position.y >= 0 && position.x < tgaInfo->width && position.y < tgaInfo->height),
        "no cell (%g, %g)", position.x, position.y);
    // Fractions are cut off: in a map 10 cells wide, (2.7, 1.2) is cell 12, at byte 36. The result
    // points into the image itself, so writes through it change the map, and it is valid only
    // until releaseMap.
    const size_t index = static_cast<size_t>(position.x) + static_cast<size_t>(position.y) * tgaInfo->width;
    return tgaInfo->imageData + index * 3;
}

vlColor3B VLTileMapAtlas::tileAt(const VLPoint& position)
{
    const unsigned char* cell = cellAt(position);
    return cell ? vlc3(cell[0], cell[1], cell[2]) : vlc3(0, 0, 0);
}

int VLTileMapAtlas::atlasIndexAt(int x, int y) const
{
    const auto* index =
        posToAtlasIndex ? dynamic_cast<VLInteger*>(posToAtlasIndex->objectForKey(keyOf(x, y))) : nullptr;
    return index ? index->getValue() : -1;
}

void VLTileMapAtlas::setTile(const vlColor3B& tile, const VLPoint& position)
{
    unsigned char* cell = cellAt(position);
    // Only cells that had a tile when the map was built own a quad.
    if (!cell || cell[0] == 0) {
        return;
    }
    cell[0] = tile.r;
    cell[1] = tile.g;
    cell[2] = tile.b;
    // Cuts the position the same way as cellAt, so the key names the cell just written.
    const int index = atlasIndexAt(static_cast<int>(position.x), static_cast<int>(position.y));
    if (index >= 0) {
        updateAtlasValueAt(position, tile, static_cast<unsigned int>(index));
    }
}

void VLTileMapAtlas::updateAtlasValues()
{
    if (!tgaInfo || !posToAtlasIndex) {
        return;
    }
    int index = 0;
    for (int x = 0; x < tgaInfo->width; ++x) {
        // The bound on index keeps the fill within the number of quads counted at load. Empty
        // cells use up no number: if only (0, 1) and (1, 0) hold tiles, they get quads 0 and 1.
        for (int y = 0; y < tgaInfo->height && index < itemsToRender; ++y) {
            const vlColor3B value = tileAt(VLPoint(static_cast<float>(x), static_cast<float>(y)));
            if (value.r != 0) {
                updateAtlasValueAt(VLPoint(static_cast<float>(x), static_cast<float>(y)), value,
                                   static_cast<unsigned int>(index));
                posToAtlasIndex->setObject(VLInteger::create(index), keyOf(x, y));
                ++index;
            }
        }
    }
}

void VLTileMapAtlas::updateAtlasValueAt(const VLPoint& pos, const vlColor3B& value, unsigned int index)
{
    vlV3F_C4B_T2F_Quad& quad = textureAtlas->getQuads()[index];
    // With 8 tiles per row, number 19 is column 3 of row 2, and number 1 is the second tile of the
    // first row.
    const unsigned int tx = value.r % itemsPerRow;
    const unsigned int ty = value.r / itemsPerRow;
    VLTexture2D* texture = textureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // Tile sizes are scaled to pixels to match the texture's size. At scale 2, a 16-wide tile
    // covers 32 pixels, so column 3 of a 256-pixel texture runs from 0.375 to 0.5.
    const float itemWide = static_cast<float>(itemWidth) * vlContentScaleFactor();
    const float itemHigh = static_cast<float>(itemHeight) * vlContentScaleFactor();
    const float left = static_cast<float>(tx) * itemWide / textureWide;
    const float right = left + itemWide / textureWide;
    const float top = static_cast<float>(ty) * itemHigh / textureHigh;
    const float bottom = top + itemHigh / textureHigh;
    quad.tl.texCoords = {left, top};
    quad.tr.texCoords = {right, top};
    quad.bl.texCoords = {left, bottom};
    quad.br.texCoords = {right, bottom};

    const auto x = static_cast<float>(static_cast<int>(pos.x));
    const auto y = static_cast<float>(static_cast<int>(pos.y));
    const auto w = static_cast<float>(itemWidth);
    const auto h = static_cast<float>(itemHeight);
    // Here y grows upwards, unlike the texture rows: with 16 x 16 tiles, cell (2, 3) spans (32,
    // 48) to (48, 64).
    quad.bl.vertices = {x * w, y * h, 0};
    quad.br.vertices = {x * w + w, y * h, 0};
    quad.tl.vertices = {x * w, y * h + h, 0};
    quad.tr.vertices = {x * w + w, y * h + h, 0};

    const vlColor4B colour = {displayedColor.r, displayedColor.g, displayedColor.b, displayedOpacity};
    quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = colour;

    // The quad was written directly through getQuads, so the atlas has to be told that its data
    // changed.
    textureAtlas->setDirty(true);
    const unsigned int total = textureAtlas->getTotalQuads();
    // Grows the total just far enough to include this quad; rewriting an existing quad leaves it
    // alone.
    if (index + 1 > total) {
        textureAtlas->increaseTotalQuadsWith(index + 1 - total);
    }
}

}  // namespace vela
