#pragma once

#include "sprite_nodes/VLSpriteBatchNode.h"

#include <cstdint>
#include <string>

namespace vela {

class VLDictionary;
class VLSprite;
class VLString;
class VLTMXLayerInfo;
class VLTMXMapInfo;
class VLTMXTilesetInfo;
struct _vlCArray;

// One tile layer of a TMX map: a sprite batch node whose atlas holds one quad
// per non-empty cell, all cut from one tileset texture and drawn in one call.
//
// Tiles are quads, not nodes: the quads are built with one reused sprite,
// and `atlasIndexes` maps quad i to its cell index z = x + y * width, kept
// in ascending z so that a cell's quad is found by binary search. A sprite
// for a cell is made only when asked for (tileAt); it becomes a child whose
// tag is z and from then on drives that cell's quad. Tile coordinates count
// from the top-left cell.
//
// A layer without a tileset (no tiles, or GIDs no tileset holds) is built
// empty, without a texture of its own image; one without data holds no GID
// array either (reads give 0, writes are refused). A new tile is refused
// when the atlas already holds as many quads as one draw takes.
//
//     VLTMXLayer* ground = map->layerNamed("ground");
//     if (ground->tileGIDAt(vlp(3, 4)) == 0) { ground->setTileGID(7, vlp(3, 4)); }
class VLTMXLayer : public VLSpriteBatchNode {
public:
    VLTMXLayer();
    ~VLTMXLayer() override;

    // Autoreleased; null when the batch node cannot be set up.
    static VLTMXLayer* create(VLTMXTilesetInfo* tilesetInfo, VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo);
    bool initWithTilesetInfo(VLTMXTilesetInfo* tilesetInfo, VLTMXLayerInfo* layerInfo, VLTMXMapInfo* mapInfo);

    // Builds the quads of every non-empty cell.
    void setupTiles();
    // Frees the GIDs and the index table; afterwards the layer only draws.
    void releaseMap();

    // The GID at a cell, flag bits cleared; 0 for an empty cell.
    uint32_t tileGIDAt(const VLPoint& pos);
    // The sprite of a cell (made on first use), or null for an empty cell.
    VLSprite* tileAt(const VLPoint& pos);
    // Sets a cell's GID (0 empties it) and its flip flags.
    void setTileGID(uint32_t gid, const VLPoint& pos);
    void setTileGID(uint32_t gid, const VLPoint& pos, uint32_t flags);
    void removeTileAt(const VLPoint& pos);
    // The bottom-left corner of a cell, in points.
    VLPoint positionAt(const VLPoint& pos);
    VLString* propertyNamed(const char* name);

    // Children cannot be added to a tile layer; every addChild form ends here.
    using VLSpriteBatchNode::addChild;
    void addChild(VLNode* child, int zOrder, int tag) override;
    // Takes a tile sprite (and its cell) out of the layer.
    using VLSpriteBatchNode::removeChild;
    void removeChild(VLNode* child, bool cleanup) override;
    // Every tile sprite with its cell; the other tiles' quads stay.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const char* getLayerName() const { return layerName.c_str(); }
    void setLayerName(const char* name) { layerName = name ? name : ""; }

    virtual const VLSize& getLayerSize() { return layerSize; }
    virtual void setLayerSize(const VLSize& value) { layerSize = value; }
    virtual const VLSize& getMapTileSize() { return mapTileSize; }
    virtual void setMapTileSize(const VLSize& value) { mapTileSize = value; }
    // The GIDs with their flag bits, one per cell, row-major from the top row.
    virtual uint32_t* getTiles() { return tiles; }
    // Stores the pointer; the layer frees it.
    virtual void setTiles(uint32_t* value) { tiles = value; }
    virtual VLTMXTilesetInfo* getTileSet() { return tileSet; }
    virtual void setTileSet(VLTMXTilesetInfo* value);
    virtual uint32_t getLayerOrientation() { return layerOrientation; }
    virtual void setLayerOrientation(uint32_t value) { layerOrientation = value; }
    virtual VLDictionary* getProperties() { return properties; }
    virtual void setProperties(VLDictionary* value);

    // The quad index table (cell index of quad i), for inspection.
    _vlCArray* getAtlasIndexes() { return atlasIndexes; }

private:
    // The cell index of pos; false (logged) outside the layer or without GIDs.
    bool cellIndex(const VLPoint& pos, size_t* z);
    // The cell index of a position inside the layer.
    size_t cellNumber(const VLPoint& pos) const;
    VLPoint calculateLayerOffset(const VLPoint& offset);
    void parseInternalProperties();
    void appendTileForGID(uint32_t gid, const VLPoint& pos);
    void insertTileForGID(uint32_t gid, const VLPoint& pos);
    void updateTileForGID(uint32_t gid, const VLPoint& pos);
    // The tile rectangle in points.
    VLRect tileRectInPoints(uint32_t gid);
    VLSprite* reusedTileWithRect(const VLRect& rect);
    void setupTileSprite(VLSprite* sprite, const VLPoint& pos, uint32_t gid);
    VLPoint positionForIsoAt(const VLPoint& pos);
    VLPoint positionForOrthoAt(const VLPoint& pos);
    VLPoint positionForHexAt(const VLPoint& pos);
    int vertexZForPos(const VLPoint& pos);
    // The quad index of a cell that has one (binary search).
    unsigned int atlasIndexForExistantZ(size_t z);
    // Where a new quad for cell z goes: after every quad of a lower cell.
    unsigned int atlasIndexForNewZ(size_t z);
    // Moves the atlas index of every tile sprite at or after `from` by delta.
    void shiftChildAtlasIndexes(unsigned int from, int delta);

    std::string layerName;
    VLSize layerSize;
    VLSize mapTileSize;
    uint32_t* tiles = nullptr;
    VLTMXTilesetInfo* tileSet = nullptr;
    uint32_t layerOrientation = 0;
    VLDictionary* properties = nullptr;
    uint8_t opacity = 255;
    uint32_t minGID = 0;
    uint32_t maxGID = 0;
    int fixedVertexZ = 0;
    bool automaticVertexZ = false;
    VLSprite* spareTileSprite = nullptr;
    _vlCArray* atlasIndexes = nullptr;
    float scaleFactorAtInit = 1.0f;
};

}  // namespace vela
