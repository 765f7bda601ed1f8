#pragma once

#include "base_nodes/VLAtlasNode.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLDictionary;
struct sImageTGA;

// A rectangular tile map drawn in one batch from a 24-bit TGA image: each
// pixel is one cell whose red byte is the tile number in the tile texture
// (0 = empty; green and blue are carried along). Every non-empty cell owns
// one quad, numbered column by column from the left, bottom to top; only
// those cells can be changed later.
//
//     VLTileMapAtlas* map = VLTileMapAtlas::create("tiles.png", "level.tga", 16, 16);
//     map->setTile(vlc3(4, 0, 0), vlp(2, 3));
class VLTileMapAtlas : public VLAtlasNode {
public:
    VLTileMapAtlas();
    ~VLTileMapAtlas() override;

    // Autoreleased; null when the tile texture or the map cannot be loaded.
    static VLTileMapAtlas* create(const char* tile, const char* mapFile, int tileWidth, int tileHeight);
    // False (logged) for a missing map, one that is not a 24-bit TGA, or a
    // tile texture that cannot be loaded or holds no whole tile.
    bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

    // The cell at a position; black (and a log line) outside the map or after releaseMap.
    vlColor3B tileAt(const VLPoint& position);
    // Changes a non-empty cell and its quad; nothing for an empty cell.
    void setTile(const vlColor3B& tile, const VLPoint& position);
    // Frees the map image; the quads stay, tileAt and setTile no longer work.
    void releaseMap();

    virtual sImageTGA* getTGAInfo() { return tgaInfo; }
    // Stores the pointer only.
    virtual void setTGAInfo(sImageTGA* info) { tgaInfo = info; }

    void updateAtlasValues() override;

    // The quad of cell (x, y), or -1 for a cell without one.
    int atlasIndexAt(int x, int y) const;

private:
    bool loadTGAfile(const char* file);
    void calculateItemsToRender();
    // The cell's 3 bytes, or null outside the map or without one.
    unsigned char* cellAt(const VLPoint& position);
    void updateAtlasValueAt(const VLPoint& pos, const vlColor3B& value, unsigned int index);

    sImageTGA* tgaInfo = nullptr;
    VLDictionary* posToAtlasIndex = nullptr;
    int itemsToRender = 0;
};

}  // namespace vela
